/*
 * Turns raw terminal bytes into a grid of cells that tests can query, and ties that grid to a
 * running session. Bytes reach libvterm through feed, and at is the one place cells are read back,
 * so the text, snapshot and search helpers share its 1-based coordinates and bounds check.
 * screen_session feeds its emulator lazily: output gathers in the session and is drawn when
 * screen() is called, directly or through settle, resize or finish. A reference kept from an
 * earlier screen() call shows newer output only after one of these runs again.
 */
#include "support/vterm_screen.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <vterm.h>

namespace torvel::testing {
namespace {

// Picks the sequence length from the size of the code point, then spreads its bits six at a time
// over the continuation bytes. For example, 0x2500 takes the three-byte branch and gives e2 94 80.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

colour colour_of(const VTermColor& c, bool foreground) {
  // The default test must come first: libvterm marks a default colour with a flag on top of an
  // indexed or RGB value, so the later tests would report it as an ordinary colour.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return default_colour;
  if (VTERM_COLOR_IS_INDEXED(&c)) return palette(c.indexed.idx);
  return {colour::kind::rgb, 0, c.rgb.red, c.rgb.green, c.rgb.blue};
}

}  // namespace

std::string describe(const colour& c) {
  switch (c.type) {
    case colour::kind::default_colour:
      return "default";
    case colour::kind::indexed:
      return "index " + std::to_string(c.index);
    case colour::kind::rgb:
      return "rgb " + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
  }
  return "?";
}

vterm_screen::vterm_screen(int rows, int columns)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_)) {
  vterm_set_utf8(vt_, 1);
  // The program draws in the alternate screen and must leave the user's intact.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// The screen belongs to the VTerm and is freed with it, so screen_ needs no release of its own.
vterm_screen::~vterm_screen() { vterm_free(vt_); }

void vterm_screen::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void vterm_screen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
}

cell vterm_screen::at(int row, int column) const {
  cell result;
  VTermScreenCell c{};
  // Callers count from 1 and libvterm from 0. A position off the screen records a test failure
  // without stopping the test, and the caller gets an empty cell in default colours.
  if (row < 1 || row > rows_ || column < 1 || column > columns_ ||
      !vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c)) {
    ADD_FAILURE() << "no cell at " << row << ":" << column << " on a " << columns_ << "x" << rows_ << " screen";
    return result;
  }
  // A cell may hold a base character followed by combining ones; the list ends at a zero or when
  // the array is full.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) append_utf8(result.text, c.chars[i]);
  result.fg = colour_of(c.fg, true);
  result.bg = colour_of(c.bg, false);
  return result;
}

position vterm_screen::cursor() const {
  VTermPos p{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
  return {p.row + 1, p.col + 1};
}

std::string vterm_screen::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    cell c = at(row, column);
    text += c.text.empty() ? " " : c.text;
  }
  return text;
}

std::string vterm_screen::text() const {
  std::string all;
  for (int row = 1; row <= rows_; ++row) {
    std::string line = row_text(row);
    // On an all-blank row the search returns npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    all += line;
    all += '\n';
  }
  return all;
}

vterm_screen::snapshot vterm_screen::take() const {
  snapshot s;
  // Cells are stored row by row, so row r, column c sits at index (r - 1) * columns_ + (c - 1).
  for (int row = 1; row <= rows_; ++row)
    for (int column = 1; column <= columns_; ++column) s.cells.push_back(at(row, column));
  s.cursor = cursor();
  return s;
}

std::string cells_where(const vterm_screen& screen, const std::function<bool(int, int, const cell&)>& pick,
                        std::size_t limit) {
  std::string found;
  std::size_t count = 0;
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      cell c = screen.at(row, column);
      if (!pick(row, column, c)) continue;
      // Matches past the limit are still counted for the closing line: 15 matches with a limit of
      // 12 list 12 cells and then "... 3 more".
      if (++count > limit) continue;
      found += std::to_string(row) + ":" + std::to_string(column) + " '" + c.text + "' fg " + describe(c.fg) +
               " bg " + describe(c.bg) + "\n";
    }
  }
  if (count > limit) found += "... " + std::to_string(count - limit) + " more\n";
  return found;
}

session_options screen_session::on_terminal(session_options options) {
  options.terminal = true;
  options.streams_on_terminal = true;
  return options;
}

screen_session::screen_session(std::string input, session_options options, std::string_view before)
    : screen_(options.rows, options.columns), run_(std::move(input), on_terminal(options)) {
  // These bytes bypass drawn_, which counts session output only, so the program's first byte is
  // still drawn.
  screen_.feed(before);
}

vterm_screen& screen_session::screen() {
  const std::string& tty = run_.so_far().tty;
  // Only the tail not yet drawn is fed, since repeating bytes would move the cursor and scroll
  // again. With 100 bytes drawn and 130 held, the last 30 go in.
  if (drawn_ < tty.size()) {
    screen_.feed(std::string_view(tty).substr(drawn_));
    drawn_ = tty.size();
  }
  return screen_;
}

void screen_session::wait_for_key_read_after(std::string_view text) {
  run_.wait_for_terminal(text);
  // Whatever follows the text before the read (the cursor placed after it)
  // must be drawn too: the key read starts only once all of it is written.
  run_.type_keys("");
  settle();
}

void screen_session::settle() {
  run_.wait_for_input_wait();
  screen();
}

void screen_session::resize(int rows, int columns) {
  // Output already received was laid out for the old size, so it is drawn before either side
  // changes.
  screen();
  run_.resize(static_cast<unsigned short>(rows), static_cast<unsigned short>(columns));
  screen_.resize(rows, columns);
}

session_output screen_session::finish() {
  session_output out = run_.finish();
  // Drawn after the session has finished, so that the screen also shows the program's last output.
  screen();
  return out;
}

}  // namespace torvel::testing
