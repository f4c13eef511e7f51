#include "platform/terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/fd_io.h"
#include "platform/printer.h"
#include "platform/standard_output.h"

namespace torvel {
namespace {

// What must be undone at exit, kept where a signal handler can reach it.
struct found_state {
  int fd = -1;
  bool have_modes = false;
  termios modes{};
  volatile sig_atomic_t own_screen = 0;
  // A key read has the terminal in these modes; a resumed program puts them back.
  volatile sig_atomic_t in_key_read = 0;
  termios key_modes{};
  // The screen was left for a stop and is to be entered again on resuming.
  volatile sig_atomic_t left_for_stop = 0;
  // Entered again after a stop: the window and colours are still to be put back.
  volatile sig_atomic_t resumed = 0;
};
found_state found;

// A signal that ends the program while the printout or the end is being
// written waits for `signal_hold` to let go (see terminal.h).
volatile sig_atomic_t hold_depth = 0;
volatile sig_atomic_t held_signal = 0;

// Leaves the alternate screen: plain attributes, the full scrolling region,
// then the user's screen and cursor as saved on entry.
constexpr char leave_sequence[] = "\033[0m\033[r\033[?1049l";

void restore_modes() {
  if (found.have_modes) ::tcsetattr(found.fd, TCSANOW, &found.modes);
}

void unblock(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// SIGINT, SIGTERM, SIGHUP: the terminal as found, the printout and standard
// output's buffer handed on, then the signal's own ending, so that the exit
// status says the program was interrupted. Only async-signal-safe calls; the
// flush of standard output is sound only because no hold is in force: one
// that cut into a flush already under way would send its bytes twice.
void on_fatal_signal(int signal_number) {
  if (hold_depth > 0 && held_signal == 0) {
    held_signal = signal_number;
    return;
  }
  // A second signal while a write is stuck (a reader that takes nothing)
  // ends the program at once, leaving the buffers as they are.
  bool forced = hold_depth > 0;
  restore_terminal();
  if (!forced) {
    printer().hand_over_at_signal();
    flush_standard_output();
  }
  ::signal(signal_number, SIG_DFL);
  unblock(signal_number);
  ::raise(signal_number);
  ::_exit(128 + signal_number);  // only if the signal could not end us
}

// Back from a stop: the program's screen and, inside a key read, its modes.
void resume_after_stop() {
  if (found.left_for_stop) {
    found.left_for_stop = 0;
    write_all(found.fd, "\033[?1049h\033[H");
    found.own_screen = 1;
    found.resumed = 1;
  }
  if (found.in_key_read) ::tcsetattr(found.fd, TCSANOW, &found.key_modes);
}

void on_continue(int) {
  int saved_errno = errno;
  resume_after_stop();
  errno = saved_errno;
}

// Ctrl-Z: the user's terminal back before stopping, as the default action would stop.
void on_stop(int) {
  int saved_errno = errno;
  if (found.own_screen) found.left_for_stop = 1;
  restore_terminal();
  ::signal(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  // The kernel ignores this in a process group without a shell to resume it;
  // the program then simply goes on.
  ::raise(SIGTSTP);
  install_signal_handlers();
  resume_after_stop();
  errno = saved_errno;
}

// The PC palette order (blue before red) against the ANSI order.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string& out, int n) { out += std::to_string(n); }

// Milliseconds to wait for the rest of a key that sends several bytes.
constexpr int key_tail_wait = 30;

bool next_byte(int fd, unsigned char& byte, int wait) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t got = ::read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    return got == 1;
  }
}

}  // namespace

void install_signal_handlers() {
  auto install = [](int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // Reads and writes go on after a stop; poll reports EINTR regardless.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT}) sigaddset(&action.sa_mask, s);
    struct sigaction before {};
    ::sigaction(signal_number, nullptr, &before);
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    if (before.sa_handler == SIG_IGN) return;
    ::sigaction(signal_number, &action, nullptr);
  };
  for (int s : {SIGINT, SIGTERM, SIGHUP}) install(s, on_fatal_signal);
  if (found.fd >= 0) {
    install(SIGTSTP, on_stop);
    install(SIGCONT, on_continue);
  }
}

signal_hold::signal_hold() { hold_depth = hold_depth + 1; }

signal_hold::~signal_hold() {
  hold_depth = hold_depth - 1;
  if (hold_depth == 0 && held_signal != 0) {
    int signal_number = held_signal;
    held_signal = 0;
    ::raise(signal_number);
  }
}

void restore_terminal() {
  if (found.fd < 0) return;
  if (found.own_screen) {
    write_all(found.fd, leave_sequence);
    found.own_screen = 0;
  }
  restore_modes();
}

terminal_screen::terminal_screen(int fd) : fd_(fd) {
  found.fd = fd;
  found.have_modes = ::tcgetattr(fd, &found.modes) == 0;
  std::atexit(restore_terminal);
}

namespace {

// Set by SIGWINCH; the next screen operation measures the terminal again.
volatile sig_atomic_t window_resized = 0;

void on_window_change(int) { window_resized = 1; }

void watch_window_size() {
  struct sigaction action {};
  action.sa_handler = on_window_change;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace

void terminal_screen::emit() {
  write_all(fd_, out_);
  out_.clear();
}

bool terminal_screen::set_video_mode(int mode) {
  if (mode == -1) {
    restore_terminal();
    own_screen_ = false;
    return true;
  }
  if (mode != 14 && mode != 16 && mode != 18) return false;
  if (!own_screen_) {
    // The alternate screen starts empty and keeps the user's screen untouched.
    write_all(fd_, "\033[?1049h\033[H");
    own_screen_ = true;
    found.own_screen = 1;
    blank_ = true;
    watch_window_size();
    measure_terminal();
    row_ = top_;
    column_ = left_;
  }
  return true;
}

void terminal_screen::measure_terminal() {
  winsize size{};
  if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

// The window's rows shrink to the terminal's; its columns stay as set and
// are cut at the terminal's edge when drawn (see write_text).
void terminal_screen::fit_window() {
  top_ = std::min(asked_top_, rows_);
  bottom_ = std::max(top_, std::min(asked_bottom_, rows_));
  left_ = asked_left_;
  right_ = std::max(left_, asked_right_);
  row_ = std::clamp(row_, top_, bottom_);
  column_ = std::clamp(column_, left_, right_);
  out_ += "\033[";
  append_number(out_, top_);
  out_ += ';';
  append_number(out_, bottom_);
  out_ += 'r';
  cursor_row_ = 0;  // setting the margins homes the cursor
  emit();
}

void terminal_screen::follow_resize() {
  if (!window_resized || !own_screen_) return;
  window_resized = 0;
  measure_terminal();
  // A terminal may drop or clip the margins when it changes size.
  if (have_window_) fit_window();
  cursor_row_ = 0;
}

void terminal_screen::set_text_window(int top, int left, int bottom, int right) {
  window_resized = 0;
  measure_terminal();
  asked_top_ = top;
  asked_left_ = left;
  asked_bottom_ = bottom;
  asked_right_ = right;
  have_window_ = true;
  row_ = top;
  column_ = left;
  fit_window();
}

void terminal_screen::set_text_colour(int index) {
  index &= 15;
  out_ += "\033[";
  append_number(out_, (index >= 8 ? 90 : 30) + ansi_of_pc[index & 7]);
  out_ += 'm';
  emit();
}

void terminal_screen::set_background_colour(long palette) {
  int red = static_cast<int>(palette & 0x3f), green = static_cast<int>((palette >> 8) & 0x3f),
      blue = static_cast<int>((palette >> 16) & 0x3f);
  auto ega = [](int c) { return c == 0 || c == 42; };
  out_ += "\033[";
  if (ega(red) && ega(green) && ega(blue)) {
    append_number(out_, 40 + (red ? 1 : 0) + (green ? 2 : 0) + (blue ? 4 : 0));
  } else {
    out_ += "48;2;";
    append_number(out_, red * 255 / 63);
    out_ += ';';
    append_number(out_, green * 255 / 63);
    out_ += ';';
    append_number(out_, blue * 255 / 63);
  }
  out_ += 'm';
  emit();
  // On the PC the background is a palette entry and recolours the whole
  // screen at once; an empty screen is simply erased again in the new colour.
  if (own_screen_ && blank_) clear();
}

void terminal_screen::clear() {
  // Before the program's own screen is set up, clearing would wipe the
  // user's screen, which must look as it did when the program ends.
  if (!own_screen_) return;
  follow_resize();
  out_ += "\033[2J";
  row_ = top_;
  column_ = left_;
  cursor_row_ = 0;
  move_to(row_, column_);
  emit();
  blank_ = true;
}

void terminal_screen::set_text_position(int row, int column) {
  follow_resize();
  row_ = std::clamp(top_ + row - 1, top_, bottom_);
  column_ = std::clamp(left_ + column - 1, left_, right_);
}

void terminal_screen::move_to(int row, int column) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  out_ += "\033[";
  append_number(out_, row);
  out_ += ';';
  append_number(out_, column);
  out_ += 'H';
  cursor_row_ = row;
  cursor_column_ = column;
}

void terminal_screen::next_row() {
  column_ = left_;
  if (row_ < bottom_) {
    ++row_;
    return;
  }
  // Index at the bottom margin scrolls the window's rows alone.
  move_to(bottom_, left_);
  out_ += "\033D";
}

void terminal_screen::write_text(std::string_view text) {
  if (!own_screen_) {
    write_all(fd_, text);
    return;
  }
  follow_resize();
  cursor_row_ = 0;  // console output since the last call may have moved it
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      next_row();
      ++i;
      continue;
    }
    std::size_t length = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
    length = std::min(length, text.size() - i);
    if (column_ <= columns_) {
      move_to(row_, column_);
      out_.append(text.substr(i, length));
      blank_ = false;
      if (column_ < columns_) {
        ++cursor_column_;
      } else {
        cursor_row_ = 0;  // the terminal defers its wrap at its last column
      }
    }
    i += length;
    if (column_ < right_) {
      ++column_;
    } else {
      next_row();
    }
  }
  // Console output goes on right where the window text stopped (or at the
  // terminal's edge, when that lies in a column the terminal lacks).
  move_to(row_, std::min(column_, columns_));
  emit();
}

int terminal_keyboard::read_key() {
  termios raw{};
  bool switched = false;
  if (found.have_modes) {
    raw = found.modes;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    found.key_modes = raw;
    found.in_key_read = 1;
    // TCSANOW: keys typed ahead stay waiting for their turn.
    switched = ::tcsetattr(fd_, TCSANOW, &raw) == 0;
  }
  // End of file, an error (EIO once the terminal hung up) or a hang-up all
  // mean the terminal went away: `gone`, never a retry. Ctrl-D in these modes
  // is an ordinary key (byte 4).
  int key = keyboard::gone;
  unsigned char byte = 0;
  if (next_byte(fd_, byte, -1)) {
    key = byte;
    if (byte == 0x1b) {
      unsigned char next = 0;
      if (next_byte(fd_, next, key_tail_wait)) {
        key = keyboard::other;
        if (next == '[') {
          // A control sequence ends with a byte from @ to ~.
          while (next_byte(fd_, next, key_tail_wait) && !(next >= 0x40 && next <= 0x7e)) {
          }
        } else if (next == 'O') {
          next_byte(fd_, next, key_tail_wait);
        }
      }
    } else if (byte >= 0xc0) {
      int more = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
      unsigned char tail = 0;
      while (more-- > 0 && next_byte(fd_, tail, key_tail_wait)) {
      }
      key = keyboard::other;
    }
  }
  found.in_key_read = 0;
  if (switched) restore_modes();
  return key;
}

void plain_screen::write_text(std::string_view text) { write_all(STDERR_FILENO, text); }

namespace {

// The terminal's screen with a note of its window and colours, so that they
// can be put back when the program is resumed after a stop.
class resumable_screen final : public screen {
 public:
  explicit resumable_screen(int fd) : inner_(fd) {}
  bool set_video_mode(int mode) override {
    catch_up();
    return inner_.set_video_mode(mode);
  }
  void set_text_window(int top, int left, int bottom, int right) override {
    catch_up();
    window_[0] = top;
    window_[1] = left;
    window_[2] = bottom;
    window_[3] = right;
    inner_.set_text_window(top, left, bottom, right);
  }
  void set_text_colour(int index) override {
    catch_up();
    text_colour_ = index;
    inner_.set_text_colour(index);
  }
  void set_background_colour(long palette) override {
    catch_up();
    background_ = palette;
    inner_.set_background_colour(palette);
  }
  void clear() override {
    catch_up();
    inner_.clear();
  }
  void set_text_position(int row, int column) override {
    catch_up();
    inner_.set_text_position(row, column);
  }
  void write_text(std::string_view text) override {
    catch_up();
    inner_.write_text(text);
  }

 private:
  void catch_up() {
    if (!found.resumed) return;
    found.resumed = 0;
    if (window_[0] > 0) inner_.set_text_window(window_[0], window_[1], window_[2], window_[3]);
    if (background_ >= 0) inner_.set_background_colour(background_);
    if (text_colour_ >= 0) inner_.set_text_colour(text_colour_);
  }

  terminal_screen inner_;
  int window_[4] = {0, 0, 0, 0};
  int text_colour_ = -1;
  long background_ = -1;
};

class real_platform final : public platform {
 public:
  real_platform() {
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      screen_ = new resumable_screen(fd);
      keys_ = new terminal_keyboard(fd);
    } else {
      screen_ = new plain_screen;
      keys_ = new no_keyboard;
    }
    install_signal_handlers();
  }
  screen& display() override { return *screen_; }
  keyboard& keys() override { return *keys_; }

 private:
  screen* screen_;
  keyboard* keys_;
};

}  // namespace

platform& open_platform() {
  static real_platform the_platform;
  return the_platform;
}

}  // namespace torvel
