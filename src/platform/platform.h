// What the shell needs of the machine: the display, the keyboard and the printer.
#pragma once

#include <string_view>

namespace torvel {

// A PC-style text-window screen.
class screen {
 public:
  virtual ~screen() = default;
  // Modes 14, 16 and 18; -1 is the mode found at start. False when refused.
  virtual bool set_video_mode(int mode) = 0;
  virtual void set_text_window(int top, int left, int bottom, int right) = 0;
  // An index of the 16-colour palette.
  virtual void set_text_colour(int index) = 0;
  // Six bits a component, laid out as 0x00BBGGRR.
  virtual void set_background_colour(long palette) = 0;
  virtual void clear() = 0;
  virtual void set_text_position(int row, int column) = 0;
  virtual void write_text(std::string_view text) = 0;
};

// Keys read at once and without echo, apart from standard input.
class keyboard {
 public:
  static constexpr int gone = -1;       // the terminal went away
  static constexpr int other = 0x100;   // a key that sends several bytes
  virtual ~keyboard() = default;
  // False when there is no keyboard at all (no terminal).
  virtual bool present() const = 0;
  // One key: its byte, `other` for an arrow, function or non-ASCII key, or `gone`.
  virtual int read_key() = 0;
};

class platform {
 public:
  virtual ~platform() = default;
  virtual screen& display() = 0;
  virtual keyboard& keys() = 0;
};

// The real machine: the controlling terminal when there is one.
platform& open_platform();

}  // namespace torvel
