// The chart's PNG writer: what it writes decodes, through cairo's own PNG
// reader, to the very pixels it was given, and its zlib stream inflates
// whole, checksum and all, whatever the image holds (flat colour, noise,
// runs of every length about deflate's longest copy, colours a byte apart,
// pixels that differ only in the byte cairo leaves unused, rows wider than
// the checksum's modulus) and however many bands its rows are cut in.
#include <torvel/chart/png_writer.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "chart/drawn.h"

namespace torvel::charts {
namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct reading {
  const std::string* bytes;
  std::size_t at = 0;
};

cairo_status_t take(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<reading*>(closure);
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The PNG's data chunks inflated by zlib, which checks the stream's end and
// its checksum; "" when it does not inflate to its end.
std::string inflated(const std::string& png) {
  std::string stream;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = big_endian(png, at);
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
    at += 12 + length;
  }
  std::string out(1 << 16, '\0');
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return "";
  z.next_in = reinterpret_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  int status = Z_OK;
  std::size_t used = 0;
  while (status == Z_OK) {
    if (used == out.size()) out.resize(2 * out.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    z.avail_out = static_cast<uInt>(out.size() - used);
    status = inflate(&z, Z_NO_FLUSH);
    used = out.size() - z.avail_out;
  }
  bool whole = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole ? out.substr(0, used) : "";
}

// A pixel as cairo keeps it; the top byte is not part of the colour.
using painter = std::function<std::uint32_t(int x, int y)>;

struct image_case {
  const char* name;
  int width, height;
  painter paint;
};

TEST(png_writer, decodes_to_the_pixels_it_was_given) {
  std::mt19937 random(3);
  auto noise = [&random](int, int) { return static_cast<std::uint32_t>(random()); };
  auto squares = [](int x, int y) { return (x / 50 + y / 30) % 2 ? 0xffffffu : 0x1f77b4u; };
  // Row y is grey from the left for y pixels (runs of 3y bytes, and of 3y
  // zeros below them), the rest white: every run length about 258.
  auto runs = [](int x, int y) { return x < y ? 0x808080u : 0xffffffu; };
  // Colours that differ from white in one of their bytes, or in none; in
  // every other band of rows with whatever top byte.
  auto one_byte_apart = [&random](int, int y) {
    constexpr std::uint32_t colours[] = {0xffffff, 0xfffffe, 0xfffeff, 0xfeffff};
    std::uint32_t top = y / 8 % 2 ? static_cast<std::uint32_t>(random()) << 24 : 0;
    return top | colours[random() % 4];
  };
  const image_case cases[] = {
      {"one pixel", 1, 1, squares},
      {"a few pixels", 7, 3, squares},
      {"a chart's size, flat", 1600, 1000, squares},
      {"a chart's size, noise", 1600, 1000, noise},
      {"odd sizes, noise", 333, 401, noise},
      {"runs of every length", 700, 700, runs},
      {"colours a byte apart, unused bytes apart", 331, 97, one_byte_apart},
      {"rows wider than the checksum's modulus", 30000, 3, squares},
  };
  for (const image_case& c : cases) {
    testing::image image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, c.width, c.height));
    unsigned char* data = cairo_image_surface_get_data(image.get());
    int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        std::uint32_t pixel = c.paint(x, y);
        std::memcpy(data + y * stride + 4 * x, &pixel, 4);
      }
    cairo_surface_mark_dirty(image.get());
    std::string png;
    ASSERT_TRUE(write_png(image.get(), append, &png)) << c.name;
    EXPECT_EQ(inflated(png).size(), static_cast<std::size_t>(c.height) * (1 + 3 * c.width)) << c.name;
    reading r{&png};
    testing::image back(cairo_image_surface_create_from_png_stream(take, &r));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS) << c.name;
    ASSERT_EQ(cairo_image_surface_get_width(back.get()), c.width);
    ASSERT_EQ(cairo_image_surface_get_height(back.get()), c.height);
    const unsigned char* read = cairo_image_surface_get_data(back.get());
    int read_stride = cairo_image_surface_get_stride(back.get());
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        std::uint32_t a, b;
        std::memcpy(&a, data + y * stride + 4 * x, 4);
        std::memcpy(&b, read + y * read_stride + 4 * x, 4);
        if ((a & 0xffffff) != (b & 0xffffff)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// A chart is mostly flat colour, with lines and letters: its file takes at
// most twice the room zlib's fastest level takes the same rows in (runs
// cost it next to nothing; a smoothed edge's bytes, written one by one in
// the fixed codes, cost it more than zlib).
TEST(png_writer, a_chart_takes_at_most_twice_the_room_zlib_would) {
  testing::image image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1600, 1000));
  cairo_t* cr = cairo_create(image.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.122, 0.467, 0.706);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 100, 900);
  cairo_curve_to(cr, 600, 100, 1000, 800, 1500, 150);
  cairo_stroke(cr);
  cairo_set_font_size(cr, 30);
  cairo_move_to(cr, 200, 60);
  cairo_show_text(cr, "Road speed over engine speed, 0123456789");
  cairo_destroy(cr);
  std::string png;
  ASSERT_TRUE(write_png(image.get(), append, &png));
  // The rows unfiltered, at zlib's fastest level.
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  int stride = cairo_image_surface_get_stride(image.get());
  std::string rows;
  for (int y = 0; y < 1000; ++y) {
    rows += '\0';
    for (int x = 0; x < 1600; ++x)
      for (int shift : {16, 8, 0}) {
        std::uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + 4 * x, 4);
        rows += static_cast<char>(pixel >> shift);
      }
  }
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string by_zlib(size, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(by_zlib.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                      static_cast<uLong>(rows.size()), 1),
            Z_OK);
  EXPECT_LT(png.size(), 2 * size);
}

TEST(png_writer, a_write_that_fails_is_a_failed_png) {
  testing::image image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16));
  auto refuse = [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_WRITE_ERROR; };
  EXPECT_FALSE(write_png(image.get(), refuse, nullptr));
  testing::image alpha(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16));
  std::string png;
  EXPECT_FALSE(write_png(alpha.get(), append, &png));
}

}  // namespace
}  // namespace torvel::charts
