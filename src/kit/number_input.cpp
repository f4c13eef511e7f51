#include <torvel/kit/number_input.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <torvel/platform/fd_io.h>
#include <torvel/kit/services.h>

namespace torvel {
namespace {

constexpr std::size_t read_chunk = 64 * 1024;

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }

void skip_space(char_source& in) {
  while (is_space(in.peek())) in.advance(1);
}

}  // namespace

char_source::char_source(int fd) : fd_(fd) {}

char_source::char_source(std::string text) : fd_(-1), buffer_(std::move(text)), ended_(true) {}

bool char_source::fill(std::size_t needed) {
  while (buffer_.size() - position_ < needed) {
    if (ended_) return false;
    if (position_ >= read_chunk || (position_ > 0 && position_ == buffer_.size())) {
      buffer_.erase(0, position_);  // keep only what is still unread
      dropped_ += position_;
      position_ = 0;
    }
    std::size_t old_size = buffer_.size();
    buffer_.resize(old_size + read_chunk);
    ssize_t got = read_some(fd_, buffer_.data() + old_size, read_chunk);
    buffer_.resize(old_size + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got <= 0) ended_ = true;  // end of input, or input that can no longer be read
  }
  return true;
}

int char_source::peek_past_buffer(std::size_t ahead) {
  if (!fill(ahead + 1)) return -1;
  return static_cast<unsigned char>(buffer_[position_ + ahead]);
}

void char_source::discard_line() {
  for (;;) {
    std::size_t end = buffer_.find('\n', position_);
    if (end != std::string::npos) {
      position_ = end + 1;
      return;
    }
    position_ = buffer_.size();
    if (!fill(1)) return;
  }
}

namespace {

// Decimal text to double is exact in its rounding when it is given the first
// 800 significant digits and whether any digit after them is not zero: a
// value halfway between two doubles, or a double itself, never has more than
// 768, so no such boundary can lie between the number and its first 800
// digits with a 1 after them. So a number of any length is read in bounded
// memory.
constexpr std::size_t kept_digits = 800;

// Past this the exponent decides nothing more: it is kept there, so that no
// typed exponent can overflow.
constexpr long long exponent_bound = 1'000'000'000'000'000LL;

long long bounded(long long value) { return std::clamp(value, -exponent_bound, exponent_bound); }

// The significant digits of a decimal number as they are read, one at a time.
class decimal_digits {
 public:
  // `fraction`: the digit stands after the point.
  void take(int digit, bool fraction) {
    if (length_ == 0 && digit == 0) {
      // Leading zeros say only where the point stands.
      if (fraction) point_ = bounded(point_ - 1);
      return;
    }
    if (!fraction) point_ = bounded(point_ + 1);
    if (length_ < kept_digits) {
      digits_[length_++] = static_cast<char>('0' + digit);
    } else if (digit != 0) {
      beyond_ = true;
    }
  }

  // The number as "0.DDD...e<point + exponent>", for strtod.
  double value(bool negative, long long exponent) const {
    char text[kept_digits + 32];
    std::size_t at = 0;
    if (negative) text[at++] = '-';
    text[at++] = '0';
    if (length_ > 0) {
      text[at++] = '.';
      std::copy(digits_, digits_ + length_, text + at);
      at += length_;
      // Stands for every digit after the kept ones, when one is not zero.
      if (beyond_) text[at++] = '1';
      std::snprintf(text + at, sizeof text - at, "e%lld", bounded(point_ + exponent));
    } else {
      text[at] = '\0';
    }
    return std::strtod(text, nullptr);
  }

 private:
  char digits_[kept_digits];
  std::size_t length_ = 0;
  long long point_ = 0;  // where the point stands, counted from before the first significant digit
  bool beyond_ = false;
};

}  // namespace

bool scan_float(char_source& in, stored& into) {
  skip_space(in);
  // Nothing is taken unless a digit comes, at most two characters on.
  std::size_t first = is_sign(in.peek(0)) ? 1 : 0;
  bool any_digit = is_digit(in.peek(first)) || (in.peek(first) == '.' && is_digit(in.peek(first + 1)));
  if (!any_digit) return false;
  bool negative = in.peek(0) == '-';
  in.advance(first);
  decimal_digits digits;
  int c;
  for (; is_digit(c = in.peek()); in.advance(1)) digits.take(c - '0', false);
  if (c == '.') {
    in.advance(1);
    for (; is_digit(c = in.peek()); in.advance(1)) digits.take(c - '0', true);
  }
  long long exponent = 0;
  int e = in.peek();
  if (e == 'e' || e == 'E') {
    // An exponent needs a digit of its own; without one the e stays unread.
    std::size_t sign = is_sign(in.peek(1)) ? 1 : 0;
    if (is_digit(in.peek(1 + sign))) {
      bool exponent_negative = in.peek(1) == '-';
      in.advance(1 + sign);
      while (is_digit(in.peek())) {
        exponent = std::min(exponent * 10 + (in.peek() - '0'), exponent_bound);
        in.advance(1);
      }
      if (exponent_negative) exponent = -exponent;
    }
  }
  // Decimal text to double, then one more rounding to single precision.
  into = static_cast<float>(digits.value(negative, exponent));
  return true;
}

choice_read scan_choice(char_source& in, short& into) {
  skip_space(in);
  if (in.at_end()) return choice_read::end_of_input;
  std::size_t length = 0;
  bool negative = false;
  if (is_sign(in.peek(0))) {
    negative = in.peek(0) == '-';
    length = 1;
  }
  int value = 0;
  bool any_digit = false;
  while (length < 2 && is_digit(in.peek(length))) {
    value = value * 10 + (in.peek(length) - '0');
    any_digit = true;
    ++length;
  }
  if (!any_digit) return choice_read::no_number;
  in.advance(length);
  into = static_cast<short>(negative ? -value : value);
  return choice_read::number;
}

std::size_t scan_whole_float(std::string_view text, stored& into) {
  if (text.empty() || is_space(static_cast<unsigned char>(text.front()))) return 0;
  char_source in{std::string(text)};
  if (!scan_float(in, into)) return 0;
  std::size_t left = 0;
  while (in.peek(left) >= 0) ++left;
  return text.size() - left;
}

bool read_number(char_source& in, stored& into) {
  if (scan_float(in, into)) return true;
  in.discard_line();
  return false;
}

char_source& standard_input() { return services().input; }

}  // namespace torvel
