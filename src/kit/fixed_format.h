// The printf formats that stored values are printed with, compiled when the
// program is built.
//
// A format is literal text, "%%" and conversions "%W.Pf": an optional field
// width and an optional precision (6 when left out), at most two digits each,
// no flags. Anything else is refused while compiling. A conversion prints the
// double it is given exactly as printf does: the correctly rounded digits of
// its exact binary value (ties to even, a sign on negative zero), worked out
// in whole numbers for the values a calculation prints and by std::to_chars
// with fixed precision for the rest; the field is padded on the left with
// spaces, and a longer number simply overflows its field.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace torvel {

// The formatter's own workings, which a library user does not call.
namespace detail {

// The 128-bit product of a digit count and a significand. `__extension__`
// lets -Wpedantic builds take the type, which ISO C++ lacks.
__extension__ typedef unsigned __int128 uint128;

// A conversion prints at most a sign, the 309 digits of the largest double,
// a point and its precision.
constexpr std::size_t widest_number(int precision) { return 311 + static_cast<std::size_t>(precision); }

struct piece {
  unsigned short literal_start = 0;
  unsigned short literal_length = 0;
  signed char width = -1;      // the conversion after the literal; -1 for none
  signed char precision = -1;  // -1 when no conversion follows the literal
};

constexpr std::size_t max_pieces = 12;

struct parsed {
  std::array<piece, max_pieces> pieces{};
  std::size_t piece_count = 0;
  std::size_t conversions = 0;
  const char* fault = nullptr;  // why the format is refused; null when it is not
};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reached only when a format is refused while it is being compiled: not a
// constant expression, so the build stops here.
inline void refused_format(const char* why) { (void)why; }

// Records why the format is refused. While the format is being compiled
// (`compiling`) it stops the build: each call passes its reason as a literal,
// so the compiler's message shows the reason beside the format's own call.
constexpr void refuse(parsed& p, const char* why, bool compiling) {
  p.fault = why;
  if (compiling) refused_format(why);
}

constexpr parsed parse(std::string_view text, bool compiling) {
  parsed p;
  if (text.size() > 0xFFFF) {
    refuse(p, "the format is too long", compiling);
    return p;
  }
  std::size_t start = 0;
  std::size_t i = 0;
  auto close_piece = [&](std::size_t literal_end, int width, int precision) {
    if (p.piece_count == max_pieces) {
      refuse(p, "the format has too many pieces", compiling);
      return;
    }
    piece& out = p.pieces[p.piece_count++];
    out.literal_start = static_cast<unsigned short>(start);
    out.literal_length = static_cast<unsigned short>(literal_end - start);
    out.width = static_cast<signed char>(width);
    out.precision = static_cast<signed char>(precision);
  };
  while (i < text.size() && p.fault == nullptr) {
    if (text[i] != '%') {
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      // The literal keeps the first '%'; the second is skipped.
      close_piece(i + 1, -1, -1);
      i += 2;
      start = i;
      continue;
    }
    std::size_t j = i + 1;
    if (j < text.size() && std::string_view("-+ #0").find(text[j]) != std::string_view::npos) {
      refuse(p, "a conversion has a flag", compiling);
      break;
    }
    int width = 0;
    int digits = 0;
    while (j < text.size() && is_digit(text[j])) {
      width = width * 10 + (text[j] - '0');
      ++j;
      ++digits;
    }
    if (digits > 2) {
      refuse(p, "a field width has more than two digits", compiling);
      break;
    }
    int precision = 6;
    if (j < text.size() && text[j] == '.') {
      ++j;
      precision = 0;
      digits = 0;
      while (j < text.size() && is_digit(text[j])) {
        precision = precision * 10 + (text[j] - '0');
        ++j;
        ++digits;
      }
      if (digits > 2) {
        refuse(p, "a precision has more than two digits", compiling);
        break;
      }
    }
    if (j >= text.size() || text[j] != 'f') {
      refuse(p, "a conversion other than %f or %%", compiling);
      break;
    }
    close_piece(i, width, precision);
    ++p.conversions;
    i = j + 1;
    start = i;
  }
  if (p.fault == nullptr && start < text.size()) close_piece(text.size(), -1, -1);
  return p;
}

// The format `text` for `values` values, with why it is refused (null when it
// is not); refusing stops the build when `compiling`.
constexpr parsed checked(std::string_view text, std::size_t values, bool compiling) {
  parsed p = parse(text, compiling);
  if (p.fault == nullptr && p.conversions != values)
    refuse(p, "the format's conversions do not match the values given", compiling);
  return p;
}

// Why `text` cannot be a fixed format for `values` values; null when it can.
constexpr const char* fault(std::string_view text, std::size_t values) {
  return checked(text, values, false).fault;
}

// The digits of `value` rounded to `precision` decimals, exactly, when that
// is done in whole numbers: value = m * 2^e with m below 2^53, so
// m * 10^precision fits in 128 bits, and a right shift with round-half-even
// on the bits shifted out is printf's own rounding of the binary value.
// Null when the value is too large for it (beyond 2^63, or a rounded number
// of more than 19 digits) or not finite; to_chars does those.
inline char* put_fixed_whole(char* out, double value, int precision) {
  if (precision > 9) return nullptr;
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  int field = static_cast<int>((bits >> 52) & 0x7FF);
  if (field == 0x7FF) return nullptr;
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = field == 0 ? -1074 : field - 1075;
  if (field != 0) m |= std::uint64_t{1} << 52;
  static constexpr std::uint64_t powers[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                               1000000000};
  uint128 scaled = static_cast<uint128>(m) * powers[precision];
  uint128 q;
  if (e >= 0) {
    if (e > 10) return nullptr;
    q = scaled << e;
  } else if (-e >= 90) {
    q = 0;  // below a quarter of the last printed digit's unit: rounds to 0
  } else {
    int k = -e;
    q = scaled >> k;
    uint128 rest = scaled - (q << k);
    uint128 half = static_cast<uint128>(1) << (k - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  if (q >= static_cast<uint128>(10000000000000000000ull)) return nullptr;
  std::uint64_t n = static_cast<std::uint64_t>(q);
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count <= precision) digits[count++] = '0';
  if ((bits >> 63) != 0) *out++ = '-';
  for (int i = count - 1; i >= precision; --i) *out++ = digits[i];
  if (precision > 0) {
    *out++ = '.';
    for (int i = precision - 1; i >= 0; --i) *out++ = digits[i];
  }
  return out;
}

// The digits of a "%.Pf" conversion of `value` at `out`, which has room for
// widest_number(precision) bytes: the conversion without its field.
inline char* put_fixed_digits(char* out, double value, int precision) {
  char* end = put_fixed_whole(out, value, precision);
  if (end == nullptr)
    end = std::to_chars(out, out + widest_number(precision), value, std::chars_format::fixed, precision).ptr;
  return end;
}

// One "%W.Pf" conversion of `value` at `out`, which has room for
// max(width, widest_number(precision)) bytes.
inline char* put_fixed(char* out, double value, int width, int precision) {
  char* end = put_fixed_digits(out, value, precision);
  std::ptrdiff_t length = end - out;
  if (length < width) {
    std::ptrdiff_t pad = width - length;
    std::memmove(out + pad, out, static_cast<std::size_t>(length));
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    end = out + width;
  }
  return end;
}

}  // namespace detail

// A format for `Values` values, compiled from a string literal: a call with a
// format outside the supported set, or with the wrong number of values, does
// not compile.
template <std::size_t Values>
class fixed_format {
 public:
  consteval fixed_format(const char* text) : text_(text) {
    detail::parsed p = detail::checked(text, Values, true);
    pieces_ = p.pieces;
    piece_count_ = p.piece_count;
    for (std::size_t i = 0; i < piece_count_; ++i) {
      const auto& piece = pieces_[i];
      most_ += piece.literal_length;
      if (piece.precision >= 0)
        most_ += std::max<std::size_t>(static_cast<std::size_t>(piece.width),
                                       detail::widest_number(piece.precision));
    }
  }

  // The most bytes one line of this format can take.
  constexpr std::size_t most() const { return most_; }

  // Writes the line at `out`, which has room for `most()` bytes, and returns its end.
  char* format(char* out, const double* values) const {
    for (std::size_t i = 0; i < piece_count_; ++i) {
      const auto& piece = pieces_[i];
      std::memcpy(out, text_ + piece.literal_start, piece.literal_length);
      out += piece.literal_length;
      if (piece.precision >= 0) out = detail::put_fixed(out, *values++, piece.width, piece.precision);
    }
    return out;
  }

  // The line appended to `text`.
  void append_to(std::string& text, const double* values) const {
    std::size_t before = text.size();
    text.resize(before + most_);
    char* end = format(text.data() + before, values);
    text.resize(static_cast<std::size_t>(end - text.data()));
  }

 private:
  const char* text_;
  std::array<detail::piece, detail::max_pieces> pieces_{};
  std::size_t piece_count_ = 0;
  std::size_t most_ = 0;
};

}  // namespace torvel
