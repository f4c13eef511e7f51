// A PNG written from a chart's image: the signature, the header, one data
// chunk holding the zlib stream of the filtered rows, and the end.
#include <torvel/chart/png_writer.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace torvel::charts {

namespace {

// A band of rows, filtered (the filter byte 0, then red, green and blue)
// and deflated as a part of the stream: every band but the last ends on a
// byte boundary with an empty stored block, which joins it to the next.
struct band {
  int first_row = 0, rows = 0;
  bool last = false;
  std::vector<unsigned char> deflated;
  uLong checksum = 0;  // adler32 of the filtered rows
  uLong length = 0;
  bool ok = false;
};

// Row by row through one row's buffer, so that a band costs the memory of
// a row and of what it deflates to, not of its filtered rows.
void compress(cairo_surface_t* image, band& b) {
  int width = cairo_image_surface_get_width(image), stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  std::vector<unsigned char> filtered(1 + 3 * static_cast<std::size_t>(width));
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  b.deflated.resize(1 << 16);
  z.next_out = b.deflated.data();
  z.avail_out = static_cast<uInt>(b.deflated.size());
  b.checksum = adler32(0, nullptr, 0);
  auto room = [&] {
    std::size_t used = b.deflated.size() - z.avail_out;
    b.deflated.resize(2 * b.deflated.size());
    z.next_out = b.deflated.data() + used;
    z.avail_out = static_cast<uInt>(b.deflated.size() - used);
  };
  bool ok = true;
  for (int y = b.first_row; y < b.first_row + b.rows && ok; ++y) {
    // cairo keeps a pixel as one 32-bit word, 0x00RRGGBB, in the machine's byte order.
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    unsigned char* out = filtered.data();
    *out++ = 0;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + 4 * x, sizeof pixel);
      out[0] = static_cast<unsigned char>(pixel >> 16);
      out[1] = static_cast<unsigned char>(pixel >> 8);
      out[2] = static_cast<unsigned char>(pixel);
      out += 3;
    }
    b.checksum = adler32(b.checksum, filtered.data(), static_cast<uInt>(filtered.size()));
    b.length += static_cast<uLong>(filtered.size());
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    while (ok && z.avail_in > 0) {
      if (z.avail_out == 0) room();
      ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
    }
  }
  int status = Z_OK;
  while (ok) {
    if (z.avail_out == 0) room();
    status = deflate(&z, b.last ? Z_FINISH : Z_SYNC_FLUSH);
    // Done when the stream ended, or, flushed, with room left over.
    if (status == Z_STREAM_END || (!b.last && status == Z_OK && z.avail_out > 0)) break;
    ok = status == Z_OK || status == Z_BUF_ERROR;
  }
  b.ok = ok;
  b.deflated.resize(b.deflated.size() - z.avail_out);
  deflateEnd(&z);
}

// A band that runs out of memory is a failed PNG, never an exception
// leaving its thread.
void compress_band(cairo_surface_t* image, band& b) noexcept {
  try {
    compress(image, b);
  } catch (const std::bad_alloc&) {
    b.ok = false;
  }
}

void put_u32(std::vector<unsigned char>& to, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) to.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: its length, its type and data, and the CRC of both.
std::vector<unsigned char> chunk(std::string_view type, const std::vector<unsigned char>& data) {
  std::vector<unsigned char> out;
  out.reserve(data.size() + 12);
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(crc32(0, nullptr, 0), out.data() + 4, static_cast<uInt>(out.size() - 4));
  put_u32(out, static_cast<std::uint32_t>(crc));
  return out;
}

}  // namespace

bool write_png(cairo_surface_t* image, cairo_write_func_t write, void* closure) {
  cairo_surface_flush(image);
  int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24 || width <= 0 || height <= 0) return false;

  // A band is worth a thread from about a hundred rows of a chart's width.
  unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  int count = std::clamp(height / 100, 1, static_cast<int>(cores));
  std::vector<band> bands(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    band& b = bands[static_cast<std::size_t>(i)];
    b.first_row = height * i / count;
    b.rows = height * (i + 1) / count - b.first_row;
    b.last = i + 1 == count;
  }
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < bands.size(); ++i) {
    try {
      helpers.emplace_back(compress_band, image, std::ref(bands[i]));
    } catch (const std::system_error&) {
      compress_band(image, bands[i]);  // no thread to be had: here, in turn
    }
  }
  compress_band(image, bands[0]);
  for (std::thread& t : helpers) t.join();

  std::vector<unsigned char> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters by row, no interlace
  std::vector<unsigned char> stream = {0x78, 0x01};  // deflate in a 32 KiB window, the fastest level
  uLong checksum = adler32(0, nullptr, 0);
  for (const band& b : bands) {
    if (!b.ok) return false;
    stream.insert(stream.end(), b.deflated.begin(), b.deflated.end());
    checksum = adler32_combine(checksum, b.checksum, static_cast<z_off_t>(b.length));
  }
  put_u32(stream, static_cast<std::uint32_t>(checksum));

  static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (const std::vector<unsigned char>& part :
       {std::vector<unsigned char>(std::begin(signature), std::end(signature)), chunk("IHDR", header),
        chunk("IDAT", stream), chunk("IEND", {})})
    if (write(closure, part.data(), static_cast<unsigned int>(part.size())) != CAIRO_STATUS_SUCCESS) return false;
  return true;
}

}  // namespace torvel::charts
