// What the shell needs of the machine: the display, the keyboard, the printer
// and the signals.
#pragma once

#include <string>
#include <string_view>

#include <torvel/platform/out_stream.h>
#include <torvel/platform/signals.h>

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
  // Text the console stream has just written, for a screen that has to show
  // it again (after a stop and resume).
  virtual void note_console_text(std::string_view) {}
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

// Range tables on their way to the printer.
class printer_port : public out_stream {
 public:
  // Hands over whatever is buffered and waits for the print system's answer;
  // what it cannot take goes to the fallback, with a message.
  virtual void finish() = 0;
  // The same when a signal ends the program: async-signal-safe, no allocation.
  virtual void hand_over_at_signal() noexcept = 0;
  // The title of the jobs that follow (lp -t): the calculation's name, set
  // as it starts.
  virtual void title_jobs(std::string_view title) = 0;
  // The end of each calculation, right after its table's last row: hands
  // over what the table left as one job and waits for the answer to every
  // job it made, so that the table is at the printer now and no job outlives
  // the calculation unanswered.
  virtual void settle() = 0;
  // Empty when there is a default destination that accepts jobs; otherwise why not.
  virtual std::string readiness() = 0;
  // Where a printout goes that cannot be printed: standard output.
  virtual void set_fallback(out_stream& fallback) = 0;
};

class platform {
 public:
  virtual ~platform() = default;
  virtual screen& display() = 0;
  virtual keyboard& keys() = 0;
  virtual printer_port& printer() = 0;
  // Takes the signals that end, stop and resume the program, if this machine
  // has them to take; `h` runs when one ends it.
  virtual void take_signals(hand_over&) {}
};

// The real machine: the controlling terminal when there is one, lp, and the
// process's signals. Also opens /dev/null on any of descriptors 0, 1 and 2
// found closed, so that nothing else ever takes their place.
platform& open_platform();

}  // namespace torvel
