#include <torvel/platform/terminal.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <torvel/platform/fd_io.h>
#include <torvel/platform/signals.h>

namespace torvel {
namespace {

// What must be undone at exit and redrawn after a stop, kept where a signal
// handler can reach it.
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
  // Counts the times the program was continued after a stop.
  volatile sig_atomic_t continued = 0;
  // The scrolling region and colours as last set, as control sequences.
  char looks[96] = {};
  volatile sig_atomic_t looks_length = 0;
  // The text waiting for an answer, and where it stands: window text at its
  // row and column, or console text (row 0) below the blank top row.
  bool console_on_terminal = false;
  char waiting[4096] = {};
  volatile sig_atomic_t waiting_length = 0;
  int waiting_row = 0, waiting_column = 0;
};
found_state found;

// Leaves the alternate screen: plain attributes, the full scrolling region,
// then the user's screen and cursor as saved on entry.
constexpr char leave_sequence[] = "\033[0m\033[r\033[?1049l";

// Not from the background: the shell that has the terminal keeps its own
// modes, and setting them would stop a job that is on its way out.
void restore_modes() {
  if (found.have_modes && !in_background(found.fd)) ::tcsetattr(found.fd, TCSANOW, &found.modes);
}

// A bell or blank lines alone are no text to show again.
bool shows_something(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return true;
  return false;
}

// Keeps what fits of the end of `text`, for the redraw after a stop.
void note_waiting(std::string_view text, int row, int column) {
  if (!shows_something(text)) return;
  found.waiting_length = 0;  // a redraw meanwhile shows nothing rather than half
  if (text.size() > sizeof found.waiting) text = text.substr(text.size() - sizeof found.waiting);
  text.copy(found.waiting, text.size());
  found.waiting_row = row;
  found.waiting_column = column;
  found.waiting_length = static_cast<sig_atomic_t>(text.size());
}

void append_decimal(char* out, std::size_t& at, std::size_t capacity, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && count < 11);
  while (count > 0 && at < capacity) out[at++] = digits[--count];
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

bool in_background(int fd) {
  pid_t owner = ::tcgetpgrp(fd);
  return owner > 0 && owner != ::getpgrp();
}

namespace {

// As for the kernel, which lets a background job use its terminal when
// SIGTTOU would not stop it.
bool stop_for_terminal_takes_effect() {
  struct sigaction action {};
  sigset_t blocked;
  if (::sigaction(SIGTTOU, nullptr, &action) != 0 || ::sigprocmask(SIG_BLOCK, nullptr, &blocked) != 0) return false;
  return action.sa_handler == SIG_DFL && sigismember(&blocked, SIGTTOU) != 1;
}

}  // namespace

void wait_until_foreground(int fd) {
  // A signal that is ending the program is not kept waiting for fg.
  while (in_background(fd) && ending_deadline_ms() == LLONG_MAX) {
    if (!stop_for_terminal_takes_effect()) return;
    sig_atomic_t before = found.continued;
    // The whole job stops here, as the kernel would stop it, until continued.
    ::kill(0, SIGTTOU);
    // Not stopped: the kernel discards stop signals to a job that no shell
    // could bring back (an orphaned process group), so it goes on.
    if (found.continued == before) return;
  }
  // A job that ran on in the background is brought to the foreground without
  // being continued (there is no stop to end): its screen comes back now.
  if (found.left_for_stop) take_terminal_after_stop();
}

void restore_terminal() {
  if (found.fd < 0) return;
  if (found.own_screen) {
    write_all(found.fd, leave_sequence);
    found.own_screen = 0;
  }
  restore_modes();
}

bool have_terminal() { return found.fd >= 0; }

void leave_terminal_for_stop() {
  if (found.own_screen) found.left_for_stop = 1;
  restore_terminal();
}

// The screen as the program keeps it: entered again, cleared in its colours,
// the waiting text back in its place. Async-signal-safe.
void take_terminal_after_stop() {
  found.continued = found.continued + 1;
  // Continued in the background (bg): the shell keeps the terminal, and the
  // screen comes back when the job is brought to the foreground.
  if (found.fd < 0 || in_background(found.fd)) return;
  if (found.left_for_stop) {
    found.left_for_stop = 0;
    found.own_screen = 1;  // before the enter sequence goes out, as on entering
    char out[sizeof found.looks + 64];
    std::size_t at = 0;
    auto add = [&](std::string_view piece) {
      std::size_t n = std::min(piece.size(), sizeof out - at);
      piece.copy(out + at, n);
      at += n;
    };
    add("\033[?1049h");
    add(std::string_view(found.looks, static_cast<std::size_t>(found.looks_length)));
    add("\033[2J\033[");
    // Console text stood below the blank row written after each clear.
    append_decimal(out, at, sizeof out, found.waiting_row > 0 ? found.waiting_row : 2);
    add(";");
    append_decimal(out, at, sizeof out, found.waiting_row > 0 ? found.waiting_column : 1);
    add("H");
    write_all(found.fd, std::string_view(out, at));
    write_all(found.fd, std::string_view(found.waiting, static_cast<std::size_t>(found.waiting_length)));
  }
  if (found.in_key_read) ::tcsetattr(found.fd, TCSANOW, &found.key_modes);
}

terminal_screen::terminal_screen(int fd) : fd_(fd) {
  found.fd = fd;
  found.have_modes = ::tcgetattr(fd, &found.modes) == 0;
  // Console text is shown again after a stop only where it showed before.
  found.console_on_terminal = ::isatty(STDERR_FILENO) == 1;
}

terminal_screen::~terminal_screen() {
  restore_terminal();
  found.fd = -1;
}

// The scrolling region and colours as the terminal has them now, for the
// redraw after a stop.
void terminal_screen::note_looks() {
  std::string looks = "\033[" + std::to_string(top_) + ";" + std::to_string(bottom_) + "r";
  if (text_colour_ >= 0) looks += text_colour_sequence_;
  if (!background_sequence_.empty()) looks += background_sequence_;
  found.looks_length = 0;
  std::size_t n = std::min(looks.size(), sizeof found.looks);
  looks.copy(found.looks, n);
  found.looks_length = static_cast<sig_atomic_t>(n);
}

void terminal_screen::note_console_text(std::string_view text) {
  if (found.console_on_terminal) note_waiting(text, 0, 0);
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
  wait_until_foreground(fd_);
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
    // Not while a signal is held: a job stopped here must still end by one.
    wait_until_foreground(fd_);
    {
      // Noted as ours before a byte of it goes out, and a signal that would
      // end the program waits until all of it has: the screen is then always
      // given back.
      signal_hold hold;
      found.own_screen = 1;
      output_write writing;
      // The alternate screen starts empty and keeps the user's screen untouched.
      write_all(fd_, "\033[?1049h\033[H");
    }
    own_screen_ = true;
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
  note_looks();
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
  text_colour_ = index;
  text_colour_sequence_ = "\033[" + std::to_string((index >= 8 ? 90 : 30) + ansi_of_pc[index & 7]) + "m";
  out_ += text_colour_sequence_;
  emit();
  note_looks();
}

void terminal_screen::set_background_colour(long palette) {
  int red = static_cast<int>(palette & 0x3f), green = static_cast<int>((palette >> 8) & 0x3f),
      blue = static_cast<int>((palette >> 16) & 0x3f);
  auto ega = [](int c) { return c == 0 || c == 42; };
  std::size_t from = out_.size();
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
  background_sequence_ = out_.substr(from);
  emit();
  note_looks();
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
    wait_until_foreground(fd_);
    write_all(fd_, text);
    return;
  }
  follow_resize();
  // A stop waits until the text noted here has gone out: a redraw on resuming
  // between the two would be followed by the same text again (a row scrolled
  // twice). The wait for the foreground comes first, as it needs SIGCONT.
  wait_until_foreground(fd_);
  stop_hold stops;
  note_waiting(text, row_, column_);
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

}  // namespace torvel
