// What a person at a terminal sees: the bytes the program writes to its
// terminal drawn by a real terminal emulator (libvterm), read back cell by cell.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/session.h"

struct VTerm;
struct VTermScreen;

namespace torvel::testing {

// A cell colour as the emulator holds it: the terminal's default, an index of
// the 256-colour palette (SGR 30-37/40-47 give 0-7, SGR 90-97/100-107 give
// 8-15), or a direct colour.
struct colour {
  enum class kind { default_colour, indexed, rgb };
  kind type = kind::default_colour;
  int index = 0;  // for `indexed`
  int red = 0, green = 0, blue = 0;  // for `rgb`
  bool operator==(const colour&) const = default;
};

inline constexpr colour default_colour{};
constexpr colour palette(int index) { return {colour::kind::indexed, index}; }

// The palette entries the program draws with.
inline constexpr colour blue = palette(4);
inline constexpr colour bright_yellow = palette(11);
inline constexpr colour bright_white = palette(15);

std::string describe(const colour& c);

struct cell {
  std::string text;  // the character as UTF-8; "" for a cell never written
  colour fg, bg;
  bool operator==(const cell&) const = default;
};

// Rows and columns count from 1, as the program's text window does.
struct position {
  int row = 1, column = 1;
  bool operator==(const position&) const = default;
};

class vterm_screen {
 public:
  vterm_screen(int rows, int columns);
  ~vterm_screen();
  vterm_screen(const vterm_screen&) = delete;
  vterm_screen& operator=(const vterm_screen&) = delete;

  // Draws bytes as the terminal would receive them.
  void feed(std::string_view bytes);
  // The terminal window changes size (contents kept as the emulator keeps them).
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  cell at(int row, int column) const;
  position cursor() const;

  // One row's characters, blanks and never-written cells as spaces, full width.
  std::string row_text(int row) const;
  // The whole screen as text: every row, its trailing blanks dropped, and a line end.
  std::string text() const;

  // Every cell and the cursor, for comparing two moments of the screen.
  struct snapshot {
    std::vector<cell> cells;
    position cursor;
    bool operator==(const snapshot&) const = default;
  };
  snapshot take() const;

 private:
  int rows_, columns_;
  VTerm* vt_;
  VTermScreen* screen_;
};

// The cells (row, column) of the screen for which `pick` is true, listed
// "row:column 'c' fg bg" one a line, at most `limit` of them; "" when none.
std::string cells_where(const vterm_screen& screen, const std::function<bool(int, int, const cell&)>& pick,
                        std::size_t limit = 12);

// A session whose terminal is the emulator: standard output and standard
// error go to the terminal, as for a person at it; standard input is piped.
// `before` is drawn first, standing for whatever the terminal showed before
// the program started.
class screen_session {
 public:
  explicit screen_session(std::string input, session_options options = {}, std::string_view before = "");

  // Draws what the program has written so far and returns the screen.
  vterm_screen& screen();
  session& run() { return run_; }

  // Waits until the terminal output holds `text` (past the previous match)
  // and the program then sits in a key read, and draws everything so far.
  void wait_for_key_read_after(std::string_view text);
  // Takes in and draws what the program writes until it waits for input or
  // a key, having written all that comes before.
  void settle();
  // Types keys at once (the program need not be reading yet; keys wait their turn).
  void type(std::string_view keys) { run_.type_raw(keys); }
  // Resizes the terminal and the emulator together, after drawing all that
  // came before at the old size.
  void resize(int rows, int columns);
  session_output finish();

 private:
  static session_options on_terminal(session_options options);

  vterm_screen screen_;
  session run_;
  std::size_t drawn_ = 0;
};

}  // namespace torvel::testing
