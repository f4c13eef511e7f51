// The chart's PNG writer: what it writes decodes, through cairo's own PNG
// reader, to the very pixels it was given, whatever the image's size and
// so however its rows are cut in bands.
#include <torvel/chart/png_writer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

TEST(png_writer, decodes_to_the_pixels_it_was_given) {
  std::mt19937 random(3);
  // One band, four bands of equal and of unequal rows, flat colour and noise.
  for (auto [width, height] : {std::pair{1, 1}, {7, 3}, {1600, 1000}, {333, 401}}) {
    for (bool noise : {false, true}) {
      testing::image image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
      unsigned char* data = cairo_image_surface_get_data(image.get());
      int stride = cairo_image_surface_get_stride(image.get());
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          std::uint32_t pixel = noise ? random() & 0xffffff : (x / 50 + y / 30) % 2 ? 0xffffff : 0x1f77b4;
          std::memcpy(data + y * stride + 4 * x, &pixel, 4);
        }
      cairo_surface_mark_dirty(image.get());
      std::string png;
      ASSERT_TRUE(write_png(image.get(), append, &png));
      reading r{&png};
      testing::image back(cairo_image_surface_create_from_png_stream(take, &r));
      ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS) << width << "x" << height;
      ASSERT_EQ(cairo_image_surface_get_width(back.get()), width);
      ASSERT_EQ(cairo_image_surface_get_height(back.get()), height);
      const unsigned char* read = cairo_image_surface_get_data(back.get());
      int read_stride = cairo_image_surface_get_stride(back.get());
      int wrong = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          std::uint32_t a, b;
          std::memcpy(&a, data + y * stride + 4 * x, 4);
          std::memcpy(&b, read + y * read_stride + 4 * x, 4);
          if ((a & 0xffffff) != (b & 0xffffff)) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << width << "x" << height << (noise ? ", noise" : ", flat");
    }
  }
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
