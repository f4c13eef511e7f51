// Text from outside the program (a command's words, a file name, a value as
// typed) made fit for a message line: shown as it is where printable, so
// that nothing in it can break the line or act on the terminal. A control
// character is in caret notation, as `cat -v` shows it (a line end as ^J, ESC
// as ^[, BEL as ^G), a tab is a blank, and a byte that is not part of a
// printable UTF-8 character (C1 controls, which some terminals obey, and
// stray bytes) is ?.
//
// Allocates nothing: the printer's messages are made with it at a signal.
#pragma once

#include <cstddef>
#include <string_view>

namespace torvel {

class printable_text {
 public:
  // Takes one byte; `add(std::string_view)` gets what stands for it, at once
  // or once the UTF-8 character it begins is whole.
  template <class Add>
  void take(char c, Add&& add) {
    auto byte = static_cast<unsigned char>(c);
    if (pending_ > 0) {
      if ((byte & 0xC0) == 0x80) {
        sequence_[length_++] = c;
        if (--pending_ == 0) end_sequence(add);
        return;
      }
      give_up(add);
    }
    if (byte == '\t') {
      add(std::string_view(" "));
    } else if (byte < 0x20 || byte == 0x7F) {
      const char caret[2] = {'^', static_cast<char>(byte ^ 0x40)};
      add(std::string_view(caret, 2));
    } else if (byte < 0x80) {
      add(std::string_view(&c, 1));
    } else if (byte >= 0xC2 && byte <= 0xF4) {
      sequence_[0] = c;
      length_ = 1;
      pending_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    } else {
      add(std::string_view("?"));
    }
  }

  // Ends a character left unfinished, as ?, before text of another kind
  // follows or the text ends.
  template <class Add>
  void finish(Add&& add) {
    if (pending_ > 0) give_up(add);
  }

  // All of `text`, ended.
  template <class Add>
  void take_all(std::string_view text, Add&& add) {
    for (char c : text) take(c, add);
    finish(add);
  }

 private:
  // A whole UTF-8 sequence: kept unless it encodes a C1 control.
  template <class Add>
  void end_sequence(Add& add) {
    auto lead = static_cast<unsigned char>(sequence_[0]);
    auto next = static_cast<unsigned char>(sequence_[1]);
    bool c1_control = lead == 0xC2 && next < 0xA0;
    add(c1_control ? std::string_view("?") : std::string_view(sequence_, length_));
    length_ = 0;
  }
  template <class Add>
  void give_up(Add& add) {
    add(std::string_view("?"));
    pending_ = 0;
    length_ = 0;
  }

  // A UTF-8 character under way: its bytes so far, and how many are to come.
  char sequence_[4] = {};
  std::size_t length_ = 0;
  int pending_ = 0;
};

}  // namespace torvel
