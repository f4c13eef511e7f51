// Number input: our own "%f" and "%2d" readers over standard input.
//
// The C library's scanf is not used: it also takes inf, nan and hexadecimal
// forms, and it cannot leave more than one character unread, so "3.5e" would
// lose its "e". These readers look ahead as far as they need and take only
// the characters that form the number.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include <torvel/kit/numeric.h>

namespace torvel {

// Characters with unlimited look-ahead, read lazily from a file descriptor or
// served from a fixed text.
class char_source {
 public:
  explicit char_source(int fd);
  explicit char_source(std::string text);

  // The character `ahead` places past the read position, or -1 past the end.
  int peek(std::size_t ahead = 0) {
    // Nearly always in the buffer already: a read costs no call then.
    if (ahead < buffer_.size() - position_) return static_cast<unsigned char>(buffer_[position_ + ahead]);
    return peek_past_buffer(ahead);
  }
  void advance(std::size_t count) { position_ = std::min(position_ + count, buffer_.size()); }
  // Drops everything up to and including the next line end.
  void discard_line();
  bool at_end() { return peek() < 0; }
  // How many characters have been read past since the start.
  std::size_t consumed() const { return dropped_ + position_; }

 private:
  bool fill(std::size_t needed);
  int peek_past_buffer(std::size_t ahead);

  int fd_;
  std::string buffer_;
  std::size_t position_ = 0;
  std::size_t dropped_ = 0;  // read past and no longer in the buffer
  bool ended_ = false;
};

// "%f": skips white space, takes the longest decimal number (sign, digits
// with at most one point, and an exponent after at least one digit) and
// stores it, converted to double and then rounded to single precision.
// Returns false, storing nothing, when no digit was taken; the character that
// stopped the conversion stays unread.
bool scan_float(char_source& in, stored& into);

enum class choice_read { number, no_number, end_of_input };

// "%2d": skips white space and takes at most two characters, a sign counting
// as one, that form a decimal integer. Whatever follows stays unread.
choice_read scan_choice(char_source& in, short& into);

// The answer to one prompt: "%f", and when the answer holds no number the rest
// of its line is discarded so that later reads see fresh input.
bool read_number(char_source& in, stored& into);

// A value given whole, as on a command line, read as "%f" reads an answer:
// stores it and returns how many characters the number took, which is the
// text's size when nothing follows it; 0, having stored nothing, when the
// text does not begin with a number. White space before it is not skipped.
std::size_t scan_whole_float(std::string_view text, stored& into);

// Standard input, shared by every prompt and menu.
char_source& standard_input();

}  // namespace torvel
