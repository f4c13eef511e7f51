// The controlling terminal as screen and keyboard, driven with ECMA-48/VT100
// control sequences; and the plain stand-ins used when there is no terminal.
#pragma once

#include <string>
#include <termios.h>

#include <torvel/platform/platform.h>

namespace torvel {

// The text window on a terminal. The window keeps its own text position,
// wraps at its right edge at once (a terminal would defer the wrap) and
// scrolls only its own rows.
//
// Any terminal size: the window's rows shrink to the terminal's (it scrolls
// within the rows there are), while its columns keep their full width so that
// every row lands where it would on a full-size screen and the banner box is
// never torn; columns past the terminal's right edge are simply not drawn.
// A resize (SIGWINCH) is taken up by the next screen operation.
class terminal_screen final : public screen {
 public:
  explicit terminal_screen(int fd);
  ~terminal_screen() override;

  bool set_video_mode(int mode) override;
  void set_text_window(int top, int left, int bottom, int right) override;
  void set_text_colour(int index) override;
  void set_background_colour(long palette) override;
  void clear() override;
  void set_text_position(int row, int column) override;
  void write_text(std::string_view text) override;
  void note_console_text(std::string_view text) override;

 private:
  void move_to(int row, int column);
  void next_row();
  void emit();
  void measure_terminal();
  void fit_window();
  void follow_resize();
  void note_looks();

  int fd_;
  bool own_screen_ = false;  // in the alternate screen
  bool blank_ = true;        // nothing written since the screen was last cleared
  bool have_window_ = false;  // a text window has been set
  int asked_top_ = 1, asked_left_ = 1, asked_bottom_ = 24, asked_right_ = 80;  // as set
  int rows_ = 24, columns_ = 80;  // the terminal's size
  int top_ = 1, left_ = 1, bottom_ = 24, right_ = 80;  // the window fitted to the terminal
  int row_ = 1, column_ = 1;
  int cursor_row_ = 0, cursor_column_ = 0;  // where the terminal's cursor is; 0 when unknown
  int text_colour_ = -1;
  std::string text_colour_sequence_, background_sequence_;  // as last sent
  std::string out_;
};

class terminal_keyboard final : public keyboard {
 public:
  explicit terminal_keyboard(int fd) : fd_(fd) {}
  bool present() const override { return true; }
  int read_key() override;

 private:
  int fd_;
};

// No terminal: window text is plain text on standard error and no video mode
// can be set.
class plain_screen final : public screen {
 public:
  bool set_video_mode(int mode) override { return mode == -1; }
  void set_text_window(int, int, int, int) override {}
  void set_text_colour(int) override {}
  void set_background_colour(long) override {}
  void clear() override {}
  void set_text_position(int, int) override {}
  void write_text(std::string_view text) override;
};

class no_keyboard final : public keyboard {
 public:
  bool present() const override { return false; }
  int read_key() override { return gone; }
};

// True while another process group has `fd`, the controlling terminal, in
// the foreground: a shell after `&` or `bg`.
bool in_background(int fd);
// Called before anything is drawn on `fd`. Nothing is drawn and no mode
// changed from the background: there the job stops with SIGTTOU, as the
// kernel stops a background job that sets the terminal's modes, until it is
// brought to the foreground; a signal that ends the program ends the wait.
// At once for a descriptor that is not the controlling terminal. In the
// foreground again after a stop, the screen is drawn again first.
// Async-signal-safe.
void wait_until_foreground(int fd);

// Puts the terminal back as it was found: modes, screen, colours, scrolling
// region and cursor. Safe to call from a signal handler and more than once.
void restore_terminal();

// True once a terminal screen has been made (Ctrl-Z then has a screen to give back).
bool have_terminal();

// Ctrl-Z and fg, from their signal handlers: the user's screen back before the
// stop; on resuming, the program's screen with its window and colours, and
// the text that was waiting for an answer (the last prompt, menu or pause
// text) shown again, so that what follows lands on a screen that is complete.
void leave_terminal_for_stop();
void take_terminal_after_stop();

}  // namespace torvel
