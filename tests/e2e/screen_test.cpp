// The screen as a person at a terminal sees it: the real binary on a
// pseudo-terminal, every byte it writes there drawn by libvterm, and the
// assertions made on the emulated cells.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/rod_tables.h"
#include "support/vterm_screen.h"

namespace torvel::testing {
namespace {

const std::string destination_prompt = "Output results of RANGE to   1 = Screen   2 = Printer  all others go to screen ";
const std::string destination_start = "Output results of RANGE to";
const std::string pause_text = "Please press any key to continue";
const std::string title = " T O R V E L     Ver 3.00  10/06/94";
const std::string notice_first = "    Please sent comments about the program or suggestions for updates.";

std::string times(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Cells `from` to `to` of a row, each blank or never-written cell a space.
std::string columns(const vterm_screen& screen, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    std::string c = screen.at(row, column).text;
    text += c.empty() ? " " : c;
  }
  return text;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The banner box's rows as they must stand on an 80-column screen. Rows 5 and
// 7 hold free text of the program's own; only their fixed parts are given,
// with '?' for each free column.
std::vector<std::string> box_rows() {
  const std::string across = times("\u2550", 78), side = "\u2551", blank = side + std::string(78, ' ') + side;
  return {
      "\u2554" + across + "\u2557",
      blank,
      side + std::string(22, ' ') + title + std::string(21, ' ') + side,
      blank,
      side + std::string(78, '?') + side,
      blank,
      side + std::string(39, ' ') + std::string(39, '?') + side,
      "\u255a" + across + "\u255d",
  };
}

// Splits UTF-8 text into one string per character (the box rows hold
// three-byte characters).
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// Checks that box row `box_row` (1 to 8) stands on screen row `row`, as far
// as the terminal's columns reach, in bright yellow on blue.
void expect_box_row(const vterm_screen& screen, int row, int box_row) {
  std::vector<std::string> want = characters(box_rows()[static_cast<std::size_t>(box_row - 1)]);
  ASSERT_EQ(want.size(), 80u);
  int shown = std::min(80, screen.columns());
  for (int column = 1; column <= shown; ++column) {
    cell got = screen.at(row, column);
    const std::string& expected = want[static_cast<std::size_t>(column - 1)];
    if (expected != "?") {
      std::string text = got.text.empty() ? " " : got.text;
      EXPECT_EQ(text, expected) << "box row " << box_row << " on screen row " << row << ", column " << column;
    }
    EXPECT_EQ(got.fg, bright_yellow) << "box row " << box_row << ", column " << column << ": "
                                    << describe(got.fg);
    EXPECT_EQ(got.bg, blue) << "box row " << box_row << ", column " << column << ": " << describe(got.bg);
  }
}

// Every cell of the screen on blue: the clearing filled what nothing wrote.
void expect_all_blue(const vterm_screen& screen) {
  EXPECT_EQ(cells_where(screen, [](int, int, const cell& c) { return c.bg != blue; }), "")
      << "cells not on blue";
}

// Every cell of rows `from` to `to` (and of the columns past `last_column`) blank.
void expect_blank(const vterm_screen& screen, int from, int to, int last_column = 1000) {
  EXPECT_EQ(cells_where(screen,
                        [&](int row, int column, const cell& c) {
                          bool outside = (row >= from && row <= to) || column > last_column;
                          return outside && !c.text.empty() && c.text != " ";
                        }),
            "")
      << "cells written where nothing belongs";
}

// The program at its first key read, the destination prompt, with the start-up
// screen fully drawn.
std::unique_ptr<screen_session> at_destination_prompt(std::string input, int rows = 24, int columns = 80,
                                                      std::string_view before = "") {
  session_options options;
  options.rows = static_cast<unsigned short>(rows);
  options.columns = static_cast<unsigned short>(columns);
  auto run = std::make_unique<screen_session>(std::move(input), options, before);
  run->wait_for_key_read_after(destination_start);
  return run;
}

// ---- Start-up -------------------------------------------------------------

TEST(start_up_screen, box_title_and_notice_in_their_rows_and_colours) {
  auto run = at_destination_prompt("");
  const vterm_screen& screen = run->screen();
  expect_blank(screen, 1, 1);
  for (int box_row = 1; box_row <= 8; ++box_row) expect_box_row(screen, box_row + 1, box_row);
  EXPECT_EQ(columns(screen, 4, 24, 58), title) << "the title from column 24";
  expect_blank(screen, 10, 10);

  EXPECT_EQ(trimmed(screen.row_text(11)), notice_first);
  for (int row = 11; row <= 14; ++row) {
    EXPECT_NE(trimmed(screen.row_text(row)), "") << "notice row " << row;
    for (int column = 1; column <= static_cast<int>(trimmed(screen.row_text(row)).size()); ++column)
      EXPECT_EQ(screen.at(row, column).fg, bright_white) << row << ":" << column;
  }
  // The disclaimer's blank lines, then the prompt (79 characters), with the
  // cursor after it in the last column.
  expect_blank(screen, 15, 19);
  EXPECT_EQ(screen.row_text(20), destination_prompt + " ");
  EXPECT_EQ(screen.at(20, 1).fg, bright_white);
  EXPECT_EQ(screen.cursor(), (position{20, 80}));
  expect_blank(screen, 21, 24);
  expect_all_blue(screen);
  run->type("1");
  run->finish();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// docs/behaviour.md shows this capture; it is taken here so that it cannot drift.
TEST(start_up_screen, matches_the_capture_shown_in_the_behaviour_notes) {
  auto run = at_destination_prompt("");
  std::string capture = run->screen().text();
  const std::string path = std::string(TORVEL_TEST_DATA) + "/startup_screen.txt";
  std::string kept = read_file(path);
  if (capture != kept) {
    std::ofstream("startup_screen.txt", std::ios::binary) << capture;
    ADD_FAILURE() << "the start-up screen differs from " << path
                  << "; the screen as drawn now is in startup_screen.txt of the test's working directory:\n"
                  << capture;
  }
  run->type("1");
  run->finish();
}

// ---- The pause --------------------------------------------------------------

struct after_calculation {
  std::string name;
  std::string input;
  std::string key;                  // the key pressed at the pause
  std::vector<std::string> lines;  // rows 2 onwards as they must stand
};

// The pause text on row 1 from column 22, the calculation's lines below it.
void expect_pause_over(const vterm_screen& screen, const after_calculation& c) {
  EXPECT_EQ(columns(screen, 1, 1, 21), std::string(21, ' ')) << c.name;
  EXPECT_EQ(columns(screen, 1, 22, 53), pause_text) << c.name;
  EXPECT_EQ(screen.at(1, 22).fg, bright_white) << c.name;
  EXPECT_EQ(screen.cursor(), (position{1, 54})) << c.name;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    int row = static_cast<int>(i) + 2;
    EXPECT_EQ(trimmed(screen.row_text(row)), c.lines[i]) << c.name << ", row " << row;
    EXPECT_EQ(screen.at(row, 1).fg, bright_white) << c.name << ", row " << row;
  }
  expect_blank(screen, static_cast<int>(c.lines.size()) + 2, screen.rows());
  expect_all_blue(screen);
}

const std::vector<after_calculation> calculations = {
    {"cubic inches", "3\n4 3.5 8\n", "q",
     {"Enter Bore Size in inches     ex.  4.325", "Enter Stroke in inches     ex.  3.750", "Enter Number of Cylinders",
      "351.859"}},
    {"bore stroke ratio", "9\n4 3.5\n", "z",
     {"Enter Bore Size in inches     ex.  4.325", "Enter Stroke in inches     ex.  3.750",
      "Bore Stroke ratio is 1.143:1."}},
    {"bad choice", "46\n", "#", {"Bad Choice Please try again"}},
};

TEST(pause, on_the_top_row_above_each_result_and_the_key_not_echoed) {
  std::string input;
  for (const after_calculation& c : calculations) input += c.input;
  auto run = at_destination_prompt(input);
  run->type("1");
  for (const after_calculation& c : calculations) {
    run->wait_for_key_read_after(pause_text);
    expect_pause_over(run->screen(), c);
    run->type(c.key);
  }
  session_output o = run->finish();
  EXPECT_EQ(o.exit_status, 0);
  // Between each pause and the clearing that follows its key, nothing is
  // drawn: an echo would stand there.
  std::size_t at = 0;
  for (const after_calculation& c : calculations) {
    at = o.tty.find(pause_text, at);
    ASSERT_NE(at, std::string::npos) << c.name;
    at += pause_text.size();
    std::size_t cleared = o.tty.find("\033[2J", at);
    ASSERT_NE(cleared, std::string::npos) << c.name;
    EXPECT_EQ(o.tty.substr(at, cleared - at).find(c.key), std::string::npos)
        << c.name << ": the key " << c.key << " was echoed";
  }
}

// ---- Answers typed on the terminal ------------------------------------------

// Standard input is the terminal, in the modes a shell left it: each key read
// must hand back its echo and line mode, so every answer typed afterwards
// shows as typed.
TEST(typed_answers, after_a_key_read_are_echoed) {
  const std::string menu_end = "95: Next Menu\r\n";
  const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325\r\n";
  session_options options;
  options.streams_on_terminal = true;
  options.input_on_terminal = true;
  session run("", options);
  run.type_keys("1");
  run.wait_for_terminal(menu_end);  // written once the key read has ended
  run.type_raw("3\r");
  run.wait_for_terminal(bore_prompt);
  run.type_raw("4 3.48 8\r");
  run.wait_for_terminal(pause_text);
  run.type_keys("x");
  run.wait_for_terminal(menu_end);
  run.type_raw("0\r");
  session_output o = run.finish();
  EXPECT_EQ(o.exit_status, 0);
  // The echo of each answer stands between the text that asked for it and
  // what the program wrote next.
  EXPECT_TRUE(in_order(o.tty, {menu_end, "3\r\n", bore_prompt, "4 3.48 8\r\n", "Enter Stroke in inches",
                               "349.849\r\n", pause_text, menu_end, "0\r\n"}))
      << o.tty;
}

// ---- Ctrl-Z and fg ------------------------------------------------------------

// The harness's program has no shell to stop it, so the kernel lets it run on
// at once: it gives the terminal back and takes it again, as after fg.
TEST(stop_and_resume, mid_calculation_prompt_back_result_kept) {
  const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325";
  session_options options;
  options.input_open = true;  // the answers come after the resume
  screen_session run("3\n", options);
  run.wait_for_key_read_after(destination_start);
  run.type("1");
  run.run().wait_for_terminal(bore_prompt);
  // Not only written but noted as the text waiting for its answer: the
  // program is past it, reading standard input.
  run.run().wait_for_input_wait();
  run.run().send_signal(SIGTSTP);
  run.run().wait_for_terminal("\033[?1049l");
  run.run().wait_for_terminal("\033[?1049h");
  run.run().send_signal(SIGCONT);
  run.run().wait_for_terminal(bore_prompt);  // the waiting prompt, shown again
  run.settle();
  EXPECT_EQ(trimmed(run.screen().row_text(2)), bore_prompt);
  expect_all_blue(run.screen());

  run.run().add_input("4 3.48 8\n0\n");
  run.run().end_input();
  run.wait_for_key_read_after(pause_text);
  // Nothing written after the resume is erased: the whole calculation stands
  // under the pause text, as without the stop.
  expect_pause_over(run.screen(), {"cubic inches after a stop", "", "",
                                   {bore_prompt, "Enter Stroke in inches     ex.  3.750", "Enter Number of Cylinders",
                                    "349.849"}});
  run.type("x");
  EXPECT_EQ(run.finish().exit_status, 0);
}

// Ctrl-Z while the next prompt is on its way out: the terminal's output,
// stopped as by Ctrl-S, holds the prompt's write up, the stop comes in the
// middle of it, and the screen drawn on resuming is the one with that prompt
// waiting, as after a stop at any other moment there: the prompt alone on
// the row below the blank top row, not the prompt before it with this one
// written after the redraw.
TEST(stop_and_resume, during_a_prompts_write_that_prompt_comes_back) {
  const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325";
  const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750";
  session_options options;
  options.input_open = true;  // each answer when the test is ready for its prompt
  screen_session run("3\n", options);
  run.wait_for_key_read_after(destination_start);
  run.type("1");
  run.run().wait_for_terminal(bore_prompt);
  run.run().wait_for_input_wait();
  run.run().stop_terminal_output();
  run.run().add_input("4\n");
  run.run().wait_until([&] { return run.run().program_blocked_writing(STDERR_FILENO); },
                       "the stroke prompt's write held up by the stopped terminal");
  // Pending before the output goes on, so the write finds it at once.
  run.run().send_signal(SIGTSTP);
  run.run().start_terminal_output();
  run.run().wait_for_terminal("\033[?1049l");
  run.run().wait_for_terminal("\033[?1049h");
  run.settle();
  EXPECT_EQ(trimmed(run.screen().row_text(1)), "");
  EXPECT_EQ(trimmed(run.screen().row_text(2)), stroke_prompt);
  expect_blank(run.screen(), 3, run.screen().rows());
  expect_all_blue(run.screen());

  run.run().add_input("3.48 8\n0\n");
  run.run().end_input();
  run.wait_for_key_read_after(pause_text);
  expect_pause_over(run.screen(), {"cubic inches after a stop during a prompt", "", "",
                                   {stroke_prompt, "Enter Number of Cylinders", "349.849"}});
  run.type("x");
  session_output o = run.finish();
  EXPECT_EQ(o.exit_status, 0);
  // Every prompt written once, the redraw aside.
  EXPECT_EQ(count_of(o.tty, bore_prompt), 1u);
  EXPECT_EQ(count_of(o.tty, stroke_prompt), 2u);
}

// ---- A job in the background -------------------------------------------------

// Started with `&`: the shell keeps the terminal, so the program draws
// nothing and changes no mode; it stops (as any background job that would set
// the terminal's modes) until fg, and then starts as usual.
TEST(background_job, started_with_ampersand_draws_nothing_until_fg) {
  session_options options;
  options.job_control = session_options::job::background;
  session run("3\n4 3.48 8\n0\n", options);
  run.wait_until([&] { return run.program_stopped(); }, "the job stopped in the background");
  run.catch_up();
  EXPECT_EQ(run.so_far().tty, "") << "drawn over the shell's prompt";
  run.job_to_foreground();
  run.wait_for_terminal(title);
  run.type_keys("1");
  run.wait_for_terminal(pause_text);
  run.type_keys("x");
  session_output o = run.finish();
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, "349.849\n");
}

// Ctrl-Z, then bg: the job goes on in the background but draws nothing, not
// even a prompt or a result on the terminal, while the shell has it; at the
// first thing it would draw it stops, and fg brings the screen back.
struct stopped_at {
  const char* name;
  std::string input, waiting_prompt;  // answered before Ctrl-Z, and the prompt waiting then
  std::string answers;                // given in the background
  std::string drawn_next;             // what the job stops before
  // The range tables' destination; with the printer, there is no lp to take
  // them and standard output is not the terminal, so that what the job stops
  // before is the printer's message.
  std::string destination_key = "1";
  std::string shown_last = pause_text;  // after fg, once the calculation is done
  std::string result = "349.849";       // on the terminal once; none with the printer
};

TEST(background_job, after_ctrl_z_and_bg_draws_nothing_until_fg) {
  const stopped_at cases[] = {
      {"at the bore prompt", "3\n", "Enter Bore Size in inches     ex.  4.325", "4 3.48 8\n0\n",
       "Enter Stroke in inches"},  // a prompt
      {"at the last prompt", "3\n4 3.48\n", "Enter Number of Cylinders", "8\n0\n", "349.849"},  // a result
      {"before the printer's message", "15\n5.7 6.2 0.1\n", "Enter Stroke in inches", "3.48\n0\n",
       "Printing failed: the print spooler lp was not found on PATH", "2", " 0: Exit this program"},
      // The screen cleared for the calculation chosen, before any text.
      {"at a menu", "", "95: Next Menu", "9\n4 3.48\n0\n", "Enter Bore Size", "1", pause_text,
       "Bore Stroke ratio is 1.149:1."},
  };
  for (const stopped_at& c : cases) {
    SCOPED_TRACE(c.name);
    const bool to_printer = c.destination_key == "2";
    session_options options;
    options.job_control = session_options::job::foreground;
    options.streams_on_terminal = !to_printer;
    options.error_on_terminal = to_printer;
    if (to_printer) options.path = "/nonexistent/torvel-no-lp";
    options.input_open = true;
    session run(c.input, options);
    run.type_keys(c.destination_key);
    run.wait_for_terminal(c.waiting_prompt);
    run.wait_until([&] { return run.program_waits(); }, "the job waiting for the answer");
    run.type_raw("\x1a");  // Ctrl-Z
    run.wait_until([&] { return run.program_stopped(); }, "the job stopped by Ctrl-Z");
    run.wait_for_terminal("\033[?1049l");  // the user's screen back
    run.shell_takes_terminal();
    run.catch_up();
    const std::size_t shell_owns_from = run.so_far().tty.size();

    run.job_to_background();
    run.wait_until([&] { return run.program_waits(); }, "the job going on in the background");
    run.add_input(c.answers);
    run.end_input();
    run.wait_until([&] { return run.program_stopped(); }, "the job stopped before drawing");
    run.catch_up();
    EXPECT_EQ(run.so_far().tty.substr(shell_owns_from), "") << "drawn while the shell has the terminal";

    run.job_to_foreground();
    run.wait_for_terminal(c.shown_last);
    if (!to_printer) run.type_keys("x");  // the pause; none with the printer
    session_output o = run.finish();
    EXPECT_EQ(o.exit_status, 0);
    if (to_printer) {
      EXPECT_EQ(count_of(o.tty, c.drawn_next), 1u);
      EXPECT_NE(o.out.find(rod_ratio_headers), std::string::npos) << "the printout on standard output: " << o.out;
    } else {
      EXPECT_EQ(count_of(o.tty, c.result), 1u);
    }
    // The screen back with the waiting prompt, then the calculation goes on.
    EXPECT_TRUE(in_order(o.tty.substr(shell_owns_from),
                         {"\033[?1049h", c.waiting_prompt, c.drawn_next, c.shown_last}))
        << o.tty.substr(shell_owns_from);
  }
}

// Ctrl-Z, bg, then fg while the job still waits for its answer on a pipe: a
// shell does not continue a running job, so no signal says the terminal is
// back; the screen is drawn again before the next prompt all the same.
TEST(background_job, brought_back_while_running_draws_its_screen_before_going_on) {
  const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325";
  session_options options;
  options.job_control = session_options::job::foreground;
  options.streams_on_terminal = true;
  options.input_open = true;
  session run("3\n", options);
  run.type_keys("1");
  run.wait_for_terminal(bore_prompt);
  run.wait_until([&] { return run.program_waits(); }, "the job waiting for the answer");
  run.type_raw("\x1a");  // Ctrl-Z
  run.wait_until([&] { return run.program_stopped(); }, "the job stopped by Ctrl-Z");
  run.wait_for_terminal("\033[?1049l");
  run.shell_takes_terminal();
  run.job_to_background();
  run.wait_until([&] { return run.program_waits(); }, "the job going on in the background");
  run.catch_up();
  const std::size_t shell_owns_from = run.so_far().tty.size();
  run.job_to_foreground();  // not continued: it was running
  run.add_input("4 3.48 8\n0\n");
  run.end_input();
  run.wait_for_terminal(pause_text);
  run.type_keys("x");
  session_output o = run.finish();
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_TRUE(in_order(o.tty.substr(shell_owns_from),
                       {"\033[?1049h", bore_prompt, "Enter Stroke in inches", "349.849", pause_text}))
      << o.tty.substr(shell_owns_from);
}

// `kill %1` on a stopped job (SIGTERM, then SIGCONT) ends it by the signal at
// once: stopped by Ctrl-Z at a prompt, it leaves the terminal the shell now
// has alone (setting its modes would only stop it again); stopped in the
// background before writing a result, it writes the result on its way out.
TEST(background_job, a_stopped_job_ended_by_kill_ends_at_once) {
  struct stopped_job {
    const char* name;
    std::string input, waiting_prompt;
    std::string answers_in_the_background;  // none: ended while stopped by Ctrl-Z
    std::string written_on_the_way_out;
  };
  const stopped_job cases[] = {
      {"stopped by Ctrl-Z", "3\n", "Enter Bore Size in inches     ex.  4.325", "", ""},
      {"stopped before a result", "3\n4 3.48\n", "Enter Number of Cylinders", "8\n", "349.849\r\n"},
  };
  for (const stopped_job& c : cases) {
    SCOPED_TRACE(c.name);
    session_options options;
    options.job_control = session_options::job::foreground;
    options.streams_on_terminal = true;
    options.input_open = true;
    options.limit = std::chrono::seconds(10);
    session run(c.input, options);
    run.type_keys("1");
    run.wait_for_terminal(c.waiting_prompt);
    run.wait_until([&] { return run.program_waits(); }, "the job waiting for the answer");
    run.type_raw("\x1a");  // Ctrl-Z
    run.wait_until([&] { return run.program_stopped(); }, "the job stopped by Ctrl-Z");
    run.wait_for_terminal("\033[?1049l");
    run.shell_takes_terminal();
    run.catch_up();
    const std::size_t shell_owns_from = run.so_far().tty.size();
    if (!c.answers_in_the_background.empty()) {
      run.job_to_background();
      run.wait_until([&] { return run.program_waits(); }, "the job going on in the background");
      run.add_input(c.answers_in_the_background);
      run.wait_until([&] { return run.program_stopped(); }, "the job stopped before drawing");
    }
    run.send_signal(SIGTERM);
    run.job_to_background();
    session_output o = run.finish();
    EXPECT_EQ(o.signal, SIGTERM);
    EXPECT_EQ(o.tty.substr(shell_owns_from), c.written_on_the_way_out);
  }
}

// ---- Output longer than the window ------------------------------------------

// Choice 15 over rod lengths 1 to 60: four prompts, two header lines and 60 rows.
const std::string sixty_rows = "15\n1 60 1 3.48\n";

std::string rod_row(int length) {
  float x = static_cast<float>(length);
  float ratio = x / 3.48f;
  char line[128];
  std::snprintf(line, sizeof line, "  %1.3f:1             %2.3f                     %2.4f", static_cast<double>(ratio),
                static_cast<double>(3.48f), static_cast<double>(x));
  return line;
}

// The table has scrolled inside the window's `window_rows` rows: the last
// row (60) stands on the row above the window's bottom, which is empty, each
// row above holds the previous length, and the pause overwrites columns 22 to
// 53 of the top row.
void expect_table_tail(const vterm_screen& screen, int window_rows) {
  for (int row = 1; row < window_rows; ++row) {
    std::string want = rod_row(60 - (window_rows - 1 - row));
    want.resize(std::max<std::size_t>(want.size(), 53), ' ');
    if (row == 1) want.replace(21, pause_text.size(), pause_text);
    EXPECT_EQ(trimmed(screen.row_text(row)), trimmed(want)) << "row " << row;
  }
  expect_blank(screen, window_rows, screen.rows(), 80);
  expect_all_blue(screen);
}

TEST(scrolling, a_long_table_scrolls_and_the_pause_overwrites_the_top_row) {
  auto run = at_destination_prompt(sixty_rows);
  run->type("1");
  run->wait_for_key_read_after(pause_text);
  expect_table_tail(run->screen(), 24);
  EXPECT_EQ(run->screen().cursor(), (position{1, 54}));
  run->type(" ");
  EXPECT_EQ(run->finish().exit_status, 0);
}

// ---- The terminal as it was found ---------------------------------------------

struct ending {
  std::string name;
  int rows, columns;
  std::string input;
};

void PrintTo(const ending& e, std::ostream* out) { *out << e.name; }

class restores_the_terminal : public ::testing::TestWithParam<ending> {};

// Known text in several colours on every row, the cursor left in the middle
// and a green pen, as another program might leave the terminal.
std::string earlier_screen(int rows) {
  std::string text = "\033[H\033[2J";
  for (int row = 1; row <= rows; ++row) {
    text += "\033[" + std::to_string(row) + ";1H";
    text += row % 3 == 0 ? "\033[33;41m" : "\033[0m";
    text += "earlier output, row " + std::to_string(row) + " | the user's own text";
  }
  text += "\033[0m\033[7;12H\033[32m";
  return text;
}

TEST_P(restores_the_terminal, as_found) {
  const ending& e = GetParam();
  std::string before = earlier_screen(e.rows);
  vterm_screen found(e.rows, e.columns);
  found.feed(before);
  vterm_screen::snapshot was = found.take();
  std::string row_2 = found.row_text(2);

  auto run = at_destination_prompt(e.input, e.rows, e.columns, before);
  run->type("1 ");
  EXPECT_EQ(run->finish().exit_status, 0);
  vterm_screen& screen = run->screen();
  EXPECT_EQ(cells_where(screen,
                        [&](int row, int column, const cell& c) {
                          return c != was.cells[static_cast<std::size_t>((row - 1) * e.columns + column - 1)];
                        }),
            "")
      << "cells that differ from the screen before the program";
  EXPECT_EQ(screen.cursor(), was.cursor);
  // The pen as it was: new text comes out green on the default background.
  screen.feed("Z");
  EXPECT_EQ(screen.at(7, 12).text, "Z");
  EXPECT_EQ(screen.at(7, 12).fg, palette(2));
  EXPECT_EQ(screen.at(7, 12).bg, default_colour);
  // The whole screen scrolls again: a line feed on the last row moves row 2 up.
  screen.feed("\033[" + std::to_string(e.rows) + ";1H\n");
  EXPECT_EQ(screen.row_text(1), row_2);
}

INSTANTIATE_TEST_SUITE_P(endings, restores_the_terminal,
                         ::testing::Values(ending{"choice_0", 24, 80, "3\n4 3.5 8\n0\n"},
                                           ending{"end_of_input", 24, 80, "3\n4 3.5 8\n"},
                                           ending{"choice_0_on_a_larger_terminal", 30, 100, "3\n4 3.5 8\n0\n"},
                                           ending{"end_of_input_on_a_smaller_terminal", 20, 60, "3\n4 3.5 8\n"}),
                         [](const auto& row) { return row.param.name; });

// ---- Terminals of other sizes ------------------------------------------------

// 60 by 20: the window's rows shrink to the terminal's and it scrolls within
// them; its columns keep their places, cut at the terminal's edge, so the box
// rows stay whole rows and nothing spills onto the next row.
TEST(small_terminal, keeps_every_row_in_its_place_cut_at_the_right_edge) {
  auto run = at_destination_prompt("3\n4 3.5 8\n" + sixty_rows, 20, 60);
  {
    const vterm_screen& screen = run->screen();
    expect_blank(screen, 1, 1);
    for (int box_row = 1; box_row <= 8; ++box_row) expect_box_row(screen, box_row + 1, box_row);
    EXPECT_EQ(columns(screen, 4, 24, 58), title);
    expect_blank(screen, 10, 10);
    EXPECT_EQ(screen.row_text(11), notice_first.substr(0, 60));
    expect_blank(screen, 15, 19);
    EXPECT_EQ(screen.row_text(20), destination_prompt.substr(0, 60));
    EXPECT_EQ(screen.cursor(), (position{20, 60})) << "the cursor stops at the terminal's edge";
    expect_all_blue(screen);
  }
  run->type("1");
  run->wait_for_key_read_after(pause_text);
  expect_pause_over(run->screen(), calculations[0]);
  run->type(" ");
  run->wait_for_key_read_after(pause_text);
  expect_table_tail(run->screen(), 20);
  run->type(" ");
  EXPECT_EQ(run->finish().exit_status, 0);
}

struct resizes {
  std::string name;
  std::vector<position> sizes;  // {rows, columns}, one for each table after the first pause
};

void PrintTo(const resizes& r, std::ostream* out) { *out << r.name; }

class resized_during_the_run : public ::testing::TestWithParam<resizes> {};

// Each resize comes while the program waits at a pause; the screen drawn
// after it fits the new size: the table scrolls inside the window's rows
// (all 24 when the terminal has them), nothing stands below or right of the
// window, and the whole terminal is blue.
TEST_P(resized_during_the_run, next_screen_fits) {
  const resizes& r = GetParam();
  std::string input = calculations[0].input;
  for (std::size_t i = 0; i < r.sizes.size(); ++i) input += sixty_rows;
  auto run = at_destination_prompt(input);
  run->type("1");
  run->wait_for_key_read_after(pause_text);
  expect_pause_over(run->screen(), calculations[0]);
  for (const position& size : r.sizes) {
    SCOPED_TRACE(std::to_string(size.column) + "x" + std::to_string(size.row));
    run->resize(size.row, size.column);
    run->type(" ");
    run->wait_for_key_read_after(pause_text);
    ASSERT_EQ(run->screen().rows(), size.row);
    expect_table_tail(run->screen(), std::min(24, size.row));
  }
  run->type(" ");
  EXPECT_EQ(run->finish().exit_status, 0);
  // Left as found: the scrolling region is the whole terminal again.
  vterm_screen& screen = run->screen();
  screen.feed("\033[H\033[2Jfirst\r\nsecond\033[" + std::to_string(screen.rows()) + ";1H\n");
  EXPECT_EQ(trimmed(screen.row_text(1)), "second");
}

INSTANTIATE_TEST_SUITE_P(sizes, resized_during_the_run,
                         ::testing::Values(resizes{"larger_and_back", {{30, 100}, {24, 80}}},
                                           resizes{"smaller_and_back", {{20, 60}, {24, 80}}}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace torvel::testing
