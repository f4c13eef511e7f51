#include "kit/number_input.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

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
      position_ = 0;
    }
    std::size_t old_size = buffer_.size();
    buffer_.resize(old_size + read_chunk);
    ssize_t got = ::read(fd_, buffer_.data() + old_size, read_chunk);
    if (got < 0 && errno == EINTR) {
      buffer_.resize(old_size);
      continue;
    }
    buffer_.resize(old_size + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got <= 0) ended_ = true;  // end of input, or input that can no longer be read
  }
  return true;
}

int char_source::peek(std::size_t ahead) {
  if (!fill(ahead + 1)) return -1;
  return static_cast<unsigned char>(buffer_[position_ + ahead]);
}

void char_source::advance(std::size_t count) {
  position_ += count;
  if (position_ > buffer_.size()) position_ = buffer_.size();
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

bool scan_float(char_source& in, stored& into) {
  skip_space(in);
  std::size_t length = 0;
  if (is_sign(in.peek(length))) ++length;
  std::size_t digits = 0;
  while (is_digit(in.peek(length))) ++length, ++digits;
  if (in.peek(length) == '.') {
    ++length;
    while (is_digit(in.peek(length))) ++length, ++digits;
  }
  if (digits == 0) return false;
  int e = in.peek(length);
  if (e == 'e' || e == 'E') {
    std::size_t end = length + 1;
    if (is_sign(in.peek(end))) ++end;
    if (is_digit(in.peek(end))) {
      while (is_digit(in.peek(end))) ++end;
      length = end;
    }
  }
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(in.peek(i)));
  in.advance(length);
  // Decimal text to double, then one more rounding to single precision.
  double value = std::strtod(text.c_str(), nullptr);
  into = static_cast<float>(value);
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

char_source& standard_input() {
  // Process-wide like descriptor 0 itself: what has been read ahead from it
  // belongs to every reader, the menus' and the prompts' alike.
  static char_source in(STDIN_FILENO);
  return in;
}

}  // namespace torvel
