// A PNG written from a chart's image: the signature, the header, one data
// chunk holding the zlib stream of the filtered rows, and the end.
//
// The stream is made here, not by zlib's deflate. Each row is given as its
// difference from the row above (PNG's "up" filter), so that in a chart,
// flat colour with a few lines and letters across it, nearly every byte is
// zero; the bytes are written in one deflate block of the fixed codes, each
// run of a byte as repeats of the byte before it (deflate's copies from one
// byte back). Pixels the same as those above are found two at a time, or
// sixty-four, and never made into filtered bytes at all. The rows are cut in
// bands, one for each of up to four cores, each a block of its own. On the
// 1600 x 1000 chart of a 100,000-row table zlib's fastest level took 9 ms
// on one core (3 to 6 ms on four threads); this takes about 1.2 ms on one
// and 0.6 ms on four, and the file is a fifth larger (119 KB against 98 KB):
// a smoothed edge's bytes, each written in the fixed codes, cost more than
// in the codes zlib makes for them.
#include <torvel/chart/png_writer.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace torvel::charts {

namespace {

// A code of `bits` bits, in the order deflate writes them: a Huffman code's
// bits are written from its highest, so they are reversed here once.
struct code {
  std::uint32_t value = 0;
  unsigned bits = 0;
};

constexpr std::uint32_t reversed(std::uint32_t v, unsigned bits) {
  std::uint32_t r = 0;
  for (unsigned i = 0; i < bits; ++i) r |= ((v >> i) & 1u) << (bits - 1 - i);
  return r;
}

// The fixed literal and length codes (RFC 1951, 3.2.6).
constexpr code fixed_code(unsigned symbol) {
  if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {reversed(symbol - 256, 7), 7};
  return {reversed(0xc0 + symbol - 280, 8), 8};
}

constexpr std::array<code, 256> literal_codes = [] {
  std::array<code, 256> codes{};
  for (unsigned v = 0; v < 256; ++v) codes[v] = fixed_code(v);
  return codes;
}();

// A copy of `length` bytes (3 to 258) from one byte back: the length's
// code, its extra bits, then distance code 0 in five bits.
constexpr unsigned shortest_copy = 3, longest_copy = 258;
constexpr std::array<code, longest_copy + 1> copy_codes = [] {
  std::array<code, longest_copy + 1> codes{};
  // Each length code's first length and extra bits, 257 to 285.
  constexpr unsigned first[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr unsigned extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  for (unsigned length = shortest_copy; length <= longest_copy; ++length) {
    unsigned k = 28;
    while (first[k] > length) --k;
    code c = fixed_code(257 + k);
    c.value |= (length - first[k]) << c.bits;
    c.bits += extra[k] + 5;  // distance code 0 is five zero bits
    codes[length] = c;
  }
  return codes;
}();

constexpr std::uint32_t adler_base = 65521;

// The filtered rows as one block of the fixed codes, written at the end of
// `out`: each byte that repeats the one before is held back and written
// with its run as copies. The bits are gathered in locals while a call
// lasts, since every byte stored to the stream could otherwise be another
// of the writer's own fields to the compiler.
class run_deflater {
 public:
  // `last`: the stream's last block, else one that others follow.
  run_deflater(std::vector<unsigned char>& out, bool last) : out_(out), last_block_(last) {
    bits b = open(1);
    b.put({last ? 3u : 2u, 3});  // the block's first bit says whether it is the last; of the fixed codes
    close(b);
  }
  void bytes(const unsigned char* from, std::size_t n) {
    adler_ = adler32(adler_, from, static_cast<uInt>(n));
    bits b = open(n);
    int last = last_;
    std::size_t held = held_;
    for (const unsigned char* end = from + n; from != end; ++from) {
      if (*from == last) {
        ++held;
        continue;
      }
      write_held(b, held, last);
      b.put(literal_codes[*from]);
      last = *from;
    }
    last_ = last;
    held_ = held;
    close(b);
  }
  void zeros(std::size_t n) {
    if (n == 0) return;
    // a stays, and b goes up by a at each zero.
    uLong a = adler_ & 0xffff, b_sum = adler_ >> 16;
    adler_ = (b_sum + n % adler_base * a) % adler_base << 16 | a;
    if (last_ != 0) {
      bits b = open(1);
      write_held(b, held_, last_);
      b.put(literal_codes[0]);
      last_ = 0;
      --n;
      close(b);
    }
    held_ += n;
  }
  // The end of the block; the checksum of every byte.
  // A block that others follow is brought to a byte's end by an empty
  // stored block, as zlib's flush does, so that the next begins on a byte.
  uLong finish() {
    bits b = open(1);
    write_held(b, held_, last_);
    b.put(fixed_code(256));
    if (!last_block_) b.put({0, 3});
    close(b);
    // The last bits, the byte they end in filled with zeros.
    for (; count_ > 0; count_ = count_ > 8 ? count_ - 8 : 0) {
      out_.push_back(static_cast<unsigned char>(pending_));
      pending_ >>= 8;
    }
    if (!last_block_) out_.insert(out_.end(), {0x00, 0x00, 0xff, 0xff});  // its length, 0, and the length's complement
    return adler_;
  }

 private:
  struct bits {
    unsigned char* to;
    std::uint64_t pending;
    unsigned count;
    void put(code c) {
      pending |= static_cast<std::uint64_t>(c.value) << count;
      count += c.bits;
      if (count >= 32) {
        unsigned char word[4];
        for (int i = 0; i < 4; ++i) word[i] = static_cast<unsigned char>(pending >> (8 * i));
        std::memcpy(to, word, 4);
        to += 4;
        pending >>= 32;
        count -= 32;
      }
    }
  };

  // Room for what `n` more bytes can come to: each at most a literal's nine
  // bits, and the run held before them copies of at most eighteen for 258.
  bits open(std::size_t n) {
    used_ = out_.size();
    out_.resize(used_ + (9 * (n + 2) + 18 * (held_ / longest_copy + 1)) / 8 + 16);
    return {out_.data() + used_, pending_, count_};
  }
  void close(const bits& b) {
    out_.resize(static_cast<std::size_t>(b.to - out_.data()));
    pending_ = b.pending;
    count_ = b.count;
  }
  static void write_held(bits& b, std::size_t& held, int last) {
    for (; held >= shortest_copy; held -= std::min<std::size_t>(held, longest_copy))
      b.put(copy_codes[std::min<std::size_t>(held, longest_copy)]);
    for (; held > 0; --held) b.put(literal_codes[static_cast<unsigned char>(last)]);
  }

  std::vector<unsigned char>& out_;
  bool last_block_;
  std::size_t used_ = 0;
  std::uint64_t pending_ = 0;
  unsigned count_ = 0;
  int last_ = -1;  // the byte before, none at first
  std::size_t held_ = 0;
  uLong adler_ = adler32(0, nullptr, 0);
};

// cairo keeps a pixel as one 32-bit word, 0x00RRGGBB, in the machine's
// byte order; the top byte is not part of it.
constexpr std::uint32_t colour_bits = 0x00ffffff;
constexpr std::uint64_t two_colours = 0x00ffffff00ffffffull;

// The row's filtered bytes: the filter's byte, then each pixel's red, green
// and blue less those of the pixel above. `differing` has room for a row's.
void deflate_row(run_deflater& out, const unsigned char* row, const unsigned char* above, int width,
                 unsigned char* differing) {
  static constexpr unsigned char up = 2;
  out.bytes(&up, 1);
  int x = 0;
  while (x < width) {
    int same_from = x;
    // Long stretches at the speed of memory, where the unused bytes agree too.
    constexpr int stretch = 64;
    while (x + stretch <= width && std::memcmp(row + 4 * x, above + 4 * x, 4 * stretch) == 0) x += stretch;
    for (; x + 2 <= width; x += 2) {
      std::uint64_t a, b;
      std::memcpy(&a, row + 4 * x, 8);
      std::memcpy(&b, above + 4 * x, 8);
      if (((a ^ b) & two_colours) != 0) break;
    }
    for (; x < width; ++x) {
      std::uint32_t a, b;
      std::memcpy(&a, row + 4 * x, 4);
      std::memcpy(&b, above + 4 * x, 4);
      if (((a ^ b) & colour_bits) != 0) break;
    }
    out.zeros(3 * static_cast<std::size_t>(x - same_from));
    unsigned char* filtered = differing;
    for (; x < width; ++x) {
      std::uint32_t a, b;
      std::memcpy(&a, row + 4 * x, 4);
      std::memcpy(&b, above + 4 * x, 4);
      if (((a ^ b) & colour_bits) == 0) break;
      for (int shift : {16, 8, 0}) *filtered++ = static_cast<unsigned char>((a >> shift) - (b >> shift));
    }
    out.bytes(differing, static_cast<std::size_t>(filtered - differing));
  }
}

void put_u32(std::vector<unsigned char>& to, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) to.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: its length, its type and data, and the CRC of both.
bool write_chunk(std::string_view type, const std::vector<unsigned char>& data, cairo_write_func_t write,
                 void* closure) {
  std::vector<unsigned char> head;
  put_u32(head, static_cast<std::uint32_t>(data.size()));
  head.insert(head.end(), type.begin(), type.end());
  uLong crc = crc32(crc32(0, nullptr, 0), head.data() + 4, 4);
  // zlib takes no data as asking for the first value: an empty chunk's CRC is its type's.
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  std::vector<unsigned char> tail;
  put_u32(tail, static_cast<std::uint32_t>(crc));
  for (const std::vector<unsigned char>* part : std::array<const std::vector<unsigned char>*, 3>{&head, &data, &tail})
    if (!part->empty() &&
        write(closure, part->data(), static_cast<unsigned int>(part->size())) != CAIRO_STATUS_SUCCESS)
      return false;
  return true;
}

// A band of rows deflated as a block of its own: the image is cut in a
// band for each of a few cores, each deflated on its own thread, and their
// blocks joined into the stream the PNG holds.
struct band {
  int first_row = 0, rows = 0;
  bool last = false;
  std::vector<unsigned char> deflated;
  uLong checksum = 0;  // adler32 of its filtered rows
  uLong length = 0;
  bool ok = false;
};

void deflate_band(cairo_surface_t* image, band& b) noexcept {
  try {
    int width = cairo_image_surface_get_width(image), stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Above the first row the filter takes a row of zeros.
    std::vector<unsigned char> zeros(4 * static_cast<std::size_t>(width), 0);
    std::vector<unsigned char> differing(3 * static_cast<std::size_t>(width));
    b.deflated.reserve(1 << 16);
    run_deflater deflater(b.deflated, b.last);
    for (int y = b.first_row; y < b.first_row + b.rows; ++y) {
      const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
      deflate_row(deflater, row, y == 0 ? zeros.data() : row - stride, width, differing.data());
    }
    b.checksum = deflater.finish();
    b.length = static_cast<uLong>(b.rows) * (1 + 3 * static_cast<uLong>(width));
    b.ok = true;
  } catch (const std::bad_alloc&) {
    b.ok = false;  // a failed PNG, never an exception leaving its thread
  }
}

bool write_png_of(cairo_surface_t* image, cairo_write_func_t write, void* closure) {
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
      helpers.emplace_back(deflate_band, image, std::ref(bands[i]));
    } catch (const std::system_error&) {
      deflate_band(image, bands[i]);  // no thread to be had: here, in turn
    }
  }
  deflate_band(image, bands[0]);
  for (std::thread& t : helpers) t.join();

  std::vector<unsigned char> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters by row, no interlace
  std::size_t size = 6;
  for (const band& b : bands) size += b.deflated.size();
  std::vector<unsigned char> stream = {0x78, 0x01};  // deflate in a 32 KiB window, the fastest level
  stream.reserve(size);
  uLong checksum = adler32(0, nullptr, 0);
  for (const band& b : bands) {
    if (!b.ok) return false;
    stream.insert(stream.end(), b.deflated.begin(), b.deflated.end());
    checksum = adler32_combine(checksum, b.checksum, static_cast<z_off_t>(b.length));
  }
  put_u32(stream, static_cast<std::uint32_t>(checksum));

  static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return write(closure, signature, sizeof signature) == CAIRO_STATUS_SUCCESS &&
         write_chunk("IHDR", header, write, closure) && write_chunk("IDAT", stream, write, closure) &&
         write_chunk("IEND", {}, write, closure);
}

}  // namespace

bool write_png(cairo_surface_t* image, cairo_write_func_t write, void* closure) {
  // Out of memory is a failed PNG, never an exception through cairo's caller.
  try {
    return write_png_of(image, write, closure);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace torvel::charts
