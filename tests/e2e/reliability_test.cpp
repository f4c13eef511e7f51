// Whatever is typed, piped in or done to its terminal, the program ends
// cleanly: signals, a terminal that goes away, hostile input.
#include <atomic>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <pty.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "e2e/rod_tables.h"
#include "support/ending_signals.h"
#include "support/fake_printer.h"
#include "support/sanitized.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string bore_prompt = "Enter Bore Size in inches     ex.  4.325\n";
const std::string cylinders_prompt = "Enter Number of Cylinders \n";
const std::string pause_text = "Please press any key to continue";
const std::string enter_screen = "\033[?1049h";
const std::string leave_screen = "\033[0m\033[r\033[?1049l";

// A long table: rod lengths from 1 in steps of 0.001 until the step no longer
// moves the length, millions of rows.
const std::string long_table = "15\n1 1000000 0.001 3.48\n";

// The modes the session's terminal starts in, as the kernel keeps them,
// which is how the program finds its own.
termios fresh_modes() {
  int master = -1, slave = -1;
  termios modes = shell_modes();
  if (::openpty(&master, &slave, nullptr, &modes, nullptr) == 0) {
    ::tcgetattr(slave, &modes);
    ::close(slave);
    ::close(master);
  }
  return modes;
}

void expect_same_modes(const termios& found, const termios& left) {
  EXPECT_EQ(found.c_iflag, left.c_iflag);
  EXPECT_EQ(found.c_oflag, left.c_oflag);
  EXPECT_EQ(found.c_cflag, left.c_cflag);
  EXPECT_EQ(found.c_lflag, left.c_lflag) << "ICANON/ECHO not put back?";
  for (std::size_t i = 0; i < NCCS; ++i) EXPECT_EQ(found.c_cc[i], left.c_cc[i]) << "c_cc[" << i << "]";
}

// A session whose terminal outlives the program, so that its modes can be
// read once the program has ended.
struct watched_session {
  explicit watched_session(std::string input, session_options options = {})
      : s(std::move(input), options), terminal(::dup(s.master())) {}
  ~watched_session() {
    if (terminal >= 0) ::close(terminal);
  }
  termios modes_left() const {
    termios modes{};
    EXPECT_EQ(::tcgetattr(terminal, &modes), 0);
    return modes;
  }
  session s;
  int terminal;
};

// The terminal as found: the modes, and the screen left last (plain
// attributes, full scrolling region, the user's screen and cursor).
void expect_terminal_restored(const watched_session& w, const session_output& out) {
  expect_same_modes(fresh_modes(), w.modes_left());
  ASSERT_GE(out.tty.size(), leave_screen.size());
  EXPECT_EQ(out.tty.substr(out.tty.size() - leave_screen.size()), leave_screen);
  EXPECT_LT(out.tty.rfind(enter_screen), out.tty.rfind(leave_screen));
}

// A table cut short by a signal: its header lines and whole rows only.
void expect_whole_rows(const std::string& table, std::size_t at_least) {
  static const std::regex row(R"(  \d+\.\d{3}:1 +3\.480 +\d+\.\d{4})");
  static const std::regex starts_with_a_figure(R"(^\s*\d)");
  std::istringstream lines(table);
  std::string line;
  std::size_t rows = 0;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(table.back(), '\n');  // no row is ever cut short
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!std::regex_search(all[i], starts_with_a_figure)) continue;  // header lines
    EXPECT_TRUE(std::regex_match(all[i], row)) << "line " << i << " of " << all.size() << ": " << all[i];
    ++rows;
  }
  EXPECT_GE(rows, at_least);
}

// ---- Signals ------------------------------------------------------------

class ending_signal : public ::testing::TestWithParam<named_signal> {};
class crash_signal : public ::testing::TestWithParam<named_signal> {};

// A prompt is waiting on standard input: a megabyte of blanks keeps the
// program reading while the answer has not come.
void end_at_a_prompt(int signal_number, session_options options = {}) {
  watched_session w("3\n" + std::string(1 << 20, ' ') + "\n4 3.48 8\n0\n", options);
  w.s.type_keys("1");
  w.s.wait_for_error(bore_prompt);
  w.s.send_signal(signal_number);
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, signal_number);
  EXPECT_EQ(out.exit_status, -1);
  EXPECT_EQ(out.out, "");  // no result from an answer that never came
  expect_terminal_restored(w, out);
}

TEST_P(ending_signal, at_a_prompt_gives_the_terminal_back) { end_at_a_prompt(GetParam().number); }

// The crash signals too: the terminal is given back before their default action.
void end_at_a_key_read(int signal_number) {
  watched_session w("3\n4 3.48 8\n0\n");
  w.s.type_keys("1");
  w.s.wait_for_terminal(pause_text);
  w.s.type_keys("");  // now sitting in the pause's key read
  w.s.send_signal(signal_number);
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, signal_number);
  EXPECT_EQ(out.out, "349.849\n");
  expect_terminal_restored(w, out);
}

TEST_P(ending_signal, at_a_key_read_gives_the_modes_back) { end_at_a_key_read(GetParam().number); }
TEST_P(crash_signal, at_a_key_read_gives_the_modes_back) { end_at_a_key_read(GetParam().number); }

INSTANTIATE_TEST_SUITE_P(signals, ending_signal, ::testing::ValuesIn(ending_signals()),
                         [](const auto& row) { return row.param.name; });
INSTANTIATE_TEST_SUITE_P(signals, crash_signal, ::testing::ValuesIn(crash_signals()),
                         [](const auto& row) { return row.param.name; });

// Started with every signal it takes blocked, as a program may leave them to
// what it runs: they are let through, and still end the program.
TEST(signals, blocked_when_the_program_starts_still_end_it) {
  session_options options;
  for (const named_signal& s : ending_signals()) options.blocked_signals.push_back(s.number);
  for (int s : {SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD}) options.blocked_signals.push_back(s);
  end_at_a_prompt(SIGTERM, options);
}

TEST(signals, at_the_destination_prompt_restore_the_terminal) {
  watched_session w("0\n");
  w.s.type_keys("");
  w.s.send_signal(SIGINT);
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, SIGINT);
  expect_terminal_restored(w, out);
}

bool still_running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_field, name, state;
  stat >> pid_field >> name >> state;
  return stat && state != "Z";
}

// Where the kernel has the process waiting: "pipe_write" (or, in newer
// kernels, "anon_pipe_write") while a write to a full pipe holds it.
std::string wait_channel(pid_t pid) {
  std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
  std::string channel;
  std::getline(wchan, channel);
  return channel;
}

bool held_in_a_pipe_write(pid_t pid) { return wait_channel(pid).ends_with("pipe_write"); }

// True while the signal has been sent to the process and not yet taken.
bool signal_pending(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("SigPnd:") && !line.starts_with("ShdPnd:")) continue;
    unsigned long long mask = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
    if (mask & (1ULL << (signal_number - 1))) return true;
  }
  return false;
}

// Looks at the process, without reading any of its output, until `done()`
// holds; false if it does not within `limit`.
template <class Done>
bool watch_until(Done done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The entering sequence waits in its write (the terminal's output is stopped,
// as by Ctrl-S) when SIGTERM comes: the sequence is finished, and the screen
// it entered given back, before the program ends.
TEST(signals, while_the_screen_is_entered_the_screen_is_still_given_back) {
  session_options options;
  options.terminal_output_stopped = true;
  watched_session w("0\n", options);
  const pid_t pid = w.s.pid();
  // Blocked in a write to the stopped terminal, the first the program makes.
  ASSERT_TRUE(watch_until([&] { return wait_channel(pid) == "wait_woken"; }, 20s))
      << "never held in the write to the terminal: " << wait_channel(pid);
  w.s.send_signal(SIGTERM);
  ASSERT_TRUE(watch_until([&] { return !signal_pending(pid, SIGTERM); }, 20s)) << "the signal was never taken";
  w.s.start_terminal_output();
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, SIGTERM);
  EXPECT_TRUE(out.tty.starts_with(enter_screen)) << out.tty;
  expect_terminal_restored(w, out);
}

// ---- A signal in the middle of a long table ---------------------------------

enum class rows_to { screen, spooler, no_spooler };

struct mid_table_case {
  const char* name;
  rows_to where;
  int signal_number;
};

class signal_mid_table : public ::testing::TestWithParam<mid_table_case> {};

// The rows written so far are kept, whole: on standard output, handed to lp,
// or, with no lp to take them, on standard output. Each case waits for the
// rows to be under way: the tenth row on the screen, or the first full
// printer buffer at lp or failed over to standard output.
TEST_P(signal_mid_table, keeps_the_rows_written_so_far) {
  const mid_table_case& c = GetParam();
  fake_printer lp;
  session_options options;
  if (c.where == rows_to::spooler) options.path = lp.path();
  if (c.where == rows_to::no_spooler) options.path = "/nonexistent";
  watched_session w(long_table + "0\n", options);
  w.s.type_keys(c.where == rows_to::screen ? "1" : "2");
  w.s.wait_for_error("Enter Stroke");
  switch (c.where) {
    case rows_to::screen: w.s.wait_for_output("3.480                     1.0090\n"); break;
    case rows_to::spooler: w.s.wait_until([&] { return lp.printing(); }, "a printout at lp"); break;
    case rows_to::no_spooler: w.s.wait_for_error("Printing failed: "); break;
  }
  w.s.send_signal(c.signal_number);
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, c.signal_number);
  if (c.where == rows_to::spooler) {
    EXPECT_EQ(out.out, "");
    std::string job = lp.printout();
    ASSERT_FALSE(job.empty());
    expect_whole_rows(job, 10);
  } else {
    ASSERT_FALSE(out.out.empty());
    expect_whole_rows(out.out, 10);
  }
  expect_terminal_restored(w, out);
}

INSTANTIATE_TEST_SUITE_P(reliability, signal_mid_table,
                         ::testing::Values(mid_table_case{"on_the_screen", rows_to::screen, SIGINT},
                                           mid_table_case{"to_the_spooler", rows_to::spooler, SIGTERM},
                                           mid_table_case{"with_no_spooler", rows_to::no_spooler, SIGINT}),
                         [](const auto& row) { return std::string(row.param.name); });

// Nothing reads standard output while the table fills it: the program waits
// in a write that a first signal does not cut into; a second one ends it.
TEST(signals, a_second_signal_ends_a_write_that_nothing_takes) {
  watched_session w(long_table + "0\n");
  w.s.type_keys("1");
  w.s.wait_for_error("Enter Stroke");
  const pid_t pid = w.s.pid();
  ASSERT_TRUE(watch_until([&] { return held_in_a_pipe_write(pid); }, 10s))
      << "never held in a write to standard output: " << wait_channel(pid);
  w.s.send_signal(SIGINT);
  // Taken, and then either back in the write or gone.
  ASSERT_TRUE(watch_until(
      [&] { return !signal_pending(pid, SIGINT) && (held_in_a_pipe_write(pid) || !still_running(pid)); },
      10s))
      << "where it waits: " << wait_channel(pid);
  EXPECT_TRUE(still_running(pid)) << "the first signal ended the program";
  w.s.send_signal(SIGINT);
  EXPECT_TRUE(watch_until([&] { return !still_running(pid); }, 5s)) << "the second signal did not end the write";
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, SIGINT);
  expect_terminal_restored(w, out);
}

// The harness's program runs in a process group of its own with no shell to
// resume it, where the kernel does not carry out the stop itself; what shows
// is the terminal handed back and then taken up again.
TEST(signals, ctrl_z_hands_the_terminal_back_and_the_session_goes_on) {
  watched_session w("3\n4 3.48 8\n0\n");
  w.s.type_keys("1");
  w.s.wait_for_terminal(pause_text);
  w.s.type_keys("");
  std::size_t before = w.s.so_far().tty.size();
  w.s.send_signal(SIGTSTP);
  w.s.wait_for_terminal(leave_screen);
  w.s.wait_for_terminal(enter_screen);
  w.s.send_signal(SIGCONT);
  w.s.type_keys("x");  // the key read has its raw modes back
  session_output out = w.s.finish();
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.signal, 0);
  EXPECT_EQ(out.out, "349.849\n");
  EXPECT_TRUE(in_order(out.tty.substr(before), {leave_screen, enter_screen}));
  expect_terminal_restored(w, out);
}

// Two seconds of Ctrl-Z from four senders, with no shell to stop the
// program: each is taken in turn, none inside another, and the session goes
// on. A small stack soon shows a handler that nests.
TEST(signals, a_storm_of_ctrl_z_is_taken_one_at_a_time) {
  session_options options;
  options.stack_limit = 64 << 10;
  watched_session w("3\n4 3.48 8\n0\n", options);
  w.s.type_keys("1");
  w.s.wait_for_terminal(pause_text);
  w.s.type_keys("");
  const pid_t pid = w.s.pid();
  // The screen each one redraws is taken in meanwhile, so that the program
  // never waits on a full terminal.
  // Sent through a pidfd, which never reaches another process once ours is gone.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  ASSERT_GE(process, 0) << std::strerror(errno);
  std::atomic<bool> storming{true};
  std::vector<std::thread> storm;
  for (int t = 0; t < 4; ++t)
    storm.emplace_back([&] {
      while (storming) ::syscall(SYS_pidfd_send_signal, process, SIGTSTP, nullptr, 0);
    });
  auto until = std::chrono::steady_clock::now() + 2s;
  w.s.wait_until([&] { return std::chrono::steady_clock::now() > until || !still_running(pid); }, "the storm");
  storming = false;
  for (std::thread& sender : storm) sender.join();
  ::close(process);
  w.s.wait_until([&] { return !signal_pending(pid, SIGTSTP) || !still_running(pid); }, "the storm taken");
  w.s.send_signal(SIGCONT);
  w.s.type_keys("x");
  session_output out = w.s.finish();
  EXPECT_EQ(out.signal, 0) << strsignal(out.signal);
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.out, "349.849\n");
  expect_terminal_restored(w, out);
}

// True when a limit on the program's memory (its address space, its stack)
// says nothing of its own needs: the sanitizers reserve terabytes of shadow
// memory and add frames of their own, an emulator lays out its guest's
// address space and stack itself.
bool memory_limit_meaningless() { return sanitized() || std::getenv("TORVEL_TEST_COMMAND") != nullptr; }

// Under `ulimit -s 16` the printer's path runs out of stack in about half the
// runs, as where the stack starts varies from run to run: the SIGSEGV for the
// overflow has no room on the stack that failed, and without a stack of the
// handlers' own the kernel ends the program with the alternate screen up.
// Each run ends well or by SIGSEGV, and either way gives the terminal back.
TEST(signals, a_crash_for_a_stack_run_out_gives_the_terminal_back) {
  if (memory_limit_meaningless()) GTEST_SKIP() << "no stack limit of the program's own under a sanitizer or an emulator";
  int crashed = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    fake_printer printer;
    session_options options;
    options.path = printer.path();
    options.stack_limit = 16 << 10;
    watched_session w("15\n5.5 5.8 0.1 3.5\n0\n", options);
    w.s.type_keys("2");
    session_output out = w.s.finish();
    if (out.signal == 0) {
      EXPECT_EQ(out.exit_status, 0);
      EXPECT_NE(printer.printout().find("  1.657:1             3.500                     5.8000\n"), std::string::npos);
    } else {
      EXPECT_EQ(out.signal, SIGSEGV) << strsignal(out.signal);
      ++crashed;
    }
    expect_terminal_restored(w, out);
  }
  // Should the program come to need less stack, the runs show nothing of the handlers.
  if (crashed == 0) GTEST_SKIP() << "no run ran out of stack under ulimit -s 16";
}

// ---- A signal while the printout is handed to lp ------------------------------

// A directory for the program's PATH with a stand-in lp and an lpstat that
// finds the print system ready.
struct stand_in_lp {
  explicit stand_in_lp(std::string_view lp_script) {
    char pattern[] = "/tmp/torvel-stand-in-lp-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir = pattern;
    write("lp", lp_script);
    write("lpstat", fake_printer::ready_lpstat);
  }
  ~stand_in_lp() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  void write(const std::string& name, std::string_view text) const {
    std::ofstream(dir + "/" + name) << text;
    ::chmod((dir + "/" + name).c_str(), 0755);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string path() const { return dir + ":/usr/bin:/bin"; }
  std::string dir;
};

// An lp that never answers and leaves a child of its own behind; it says on
// the terminal when it has started, with its process id (its group's).
const std::string hanging_lp = "#!/bin/sh\necho \"spooling $$.\" >/dev/tty\nsleep 600\necho never\n";

struct hand_over_case {
  const char* name;
  std::vector<int> signals;  // sent one after the other; none: the terminal hangs up
  int ends_by;               // the first the program takes (pending signals come lowest first)
};

class signal_in_hand_over : public ::testing::TestWithParam<hand_over_case> {};

// lp gets at most 5 s once a signal has come, whatever follows; then the
// table goes to standard output, lp's whole group is ended, and the program
// ends by the first signal.
TEST_P(signal_in_hand_over, rows_on_stdout_in_6s) {
  const hand_over_case& c = GetParam();
  stand_in_lp lp(hanging_lp);
  session_options options;
  options.path = lp.path();
  session s(rod_ratio_table_input + "0\n", options);
  s.type_keys("2");
  s.wait_for_terminal("spooling ");
  s.wait_for_terminal(".");
  const std::string& tty = s.so_far().tty;
  std::size_t at = tty.rfind("spooling ");
  pid_t group = static_cast<pid_t>(std::stol(tty.substr(at + 9)));
  ASSERT_TRUE(process_group_alive(group));
  auto started = std::chrono::steady_clock::now();
  if (c.signals.empty()) s.hang_up();
  for (int signal_number : c.signals) s.send_signal(signal_number);
  session_output out = s.finish();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 6s);
  EXPECT_EQ(out.signal, c.ends_by);
  EXPECT_EQ(out.out, rod_ratio_table);
  EXPECT_NE(out.err.find("Printing failed: the print spooler lp did not answer within "), std::string::npos) << out.err;
  EXPECT_NE(out.err.find("The printout went to standard output instead.\n"), std::string::npos) << out.err;
  EXPECT_TRUE(process_group_ends_soon(group)) << "lp's child is still running";
}

INSTANTIATE_TEST_SUITE_P(reliability, signal_in_hand_over,
                         ::testing::Values(hand_over_case{"one_signal", {SIGTERM}, SIGTERM},
                                           hand_over_case{"two_signals", {SIGINT, SIGTERM}, SIGINT},
                                           hand_over_case{"ctrl_c_three_times", {SIGINT, SIGINT, SIGINT}, SIGINT},
                                           hand_over_case{"terminal_hang_up", {}, SIGHUP}),
                         [](const auto& row) { return std::string(row.param.name); });

struct inheritance_case {
  const char* name;
  bool stray_descriptor;
  bool without_close_range;
};

class lp_descriptors : public ::testing::TestWithParam<inheritance_case> {};

// lp gets the job and nothing else of ours: not the terminal, not a pipe, not
// a descriptor the program was started with, even where the kernel has no
// close_range.
TEST_P(lp_descriptors, standard_three_only) {
  const inheritance_case& c = GetParam();
  if (c.without_close_range && !close_range_can_be_refused()) GTEST_SKIP() << "no seccomp filter to refuse close_range";
  stand_in_lp lp("");
  lp.write("lp", "#!/bin/sh\nls -l /proc/$$/fd > '" + lp.dir + "/fds'\ncat > '" + lp.dir + "/printout'\n");
  session_options options;
  options.path = lp.path();
  options.stray_descriptor = c.stray_descriptor;
  options.without_close_range = c.without_close_range;
  session_output out = run_session(rod_ratio_table_input + "0\n", "2", options);
  EXPECT_EQ(out.exit_status, 0) << out.err;
  EXPECT_EQ(lp.read("printout"), rod_ratio_table);
  std::istringstream fds(lp.read("fds"));
  std::string line, all;
  std::vector<std::string> numbers;
  while (std::getline(fds, line)) {
    all += line + "\n";
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"( (\d+) -> )"))) numbers.push_back(m[1]);
  }
  ASSERT_FALSE(numbers.empty()) << "lp listed no descriptors";
  // The shell running the stand-in keeps its script open on a descriptor of
  // its own (10 and up); below that, only 0, 1 and 2 may be open.
  for (const std::string& n : numbers)
    EXPECT_TRUE(n == "0" || n == "1" || n == "2" || std::stoi(n) >= 10) << all;
  EXPECT_EQ(all.find("/dev/pts"), std::string::npos) << all;
  EXPECT_EQ(all.find("/dev/tty"), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(lp, lp_descriptors,
                         ::testing::Values(inheritance_case{"as_started", false, false},
                                           inheritance_case{"stray_descriptor", true, false},
                                           inheritance_case{"stray_no_close_range", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Under a low limit of open files the printout is printed, or it comes to
// standard output with a message that names what failed: never a message
// whose cause reads "Success", and never a table lost.
TEST(printing_descriptors, low_open_file_limit_names_cause) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime opens pipes of its own to check memory, and
  // takes any failure to open one for a fault of the program.
  GTEST_SKIP() << "not under the sanitizers";
#endif
  bool printed_at_some_limit = false;
  for (unsigned limit = 4; limit <= 16; ++limit) {
    SCOPED_TRACE("ulimit -n " + std::to_string(limit));
    stand_in_lp lp("#!/bin/sh\ncat > \"$(dirname \"$0\")/printout\"\n");
    session_options options;
    options.path = lp.path();
    options.open_files = limit;
    session_output out = run_session(rod_ratio_table_input + "0\n", "2", options);
    EXPECT_EQ(out.exit_status, 0) << out.err;
    EXPECT_EQ(out.err.find("(Success)"), std::string::npos) << out.err;
    std::string printout = lp.read("printout");
    if (printout.empty()) {
      EXPECT_EQ(out.out, rod_ratio_table) << "the table is lost";
      EXPECT_NE(out.err.find("Printing failed: the print spooler lp "), std::string::npos) << out.err;
    } else {
      EXPECT_EQ(printout, rod_ratio_table);
      EXPECT_EQ(out.out, "");
      printed_at_some_limit = true;
    }
  }
  EXPECT_TRUE(printed_at_some_limit) << "the table was printed under none of the limits";
}

// Started with SIGCHLD ignored, as some shells and daemons leave it: lp's
// exit is still read, so a printed job is printed only, once.
TEST(printing_descriptors, sigchld_ignored_at_start_still_hears_lp_finish) {
  fake_printer lp;
  session_options options;
  options.path = lp.path();
  options.ignored_signals = {SIGCHLD};
  session_output out = run_session(rod_ratio_table_input + "0\n", "2", options);
  EXPECT_EQ(out.exit_status, 0) << out.err;
  EXPECT_EQ(out.out, "");
  EXPECT_EQ(out.err.find("Printing failed"), std::string::npos) << out.err;
  EXPECT_EQ(lp.printout(), rod_ratio_table);
}

// ---- Standard output that cannot be written -----------------------------------

struct output_fault {
  const char* name;
  session_options::output where;
  bool terminal;
  std::string input;
  std::string keys;                      // typed at the first key read, when there is a terminal
  std::vector<std::string> err_in_order;  // pieces of standard error, in this order
  std::string err_absent = "";           // what standard error must not hold, if anything
  rlim_t file_size_limit = RLIM_INFINITY;  // `ulimit -f`, in bytes
};

const std::string full_message = "Writing results failed: No space left on device.\n";
const std::string closed_message = "Writing results failed: Bad file descriptor.\n";
const std::string too_large_message = "Writing results failed: File too large.\n";
const std::string two_calculations = "3\n4 3.48 8\n3\n4 3 8\n0\n";

class unwritable_output : public ::testing::TestWithParam<output_fault> {};

// Said once on standard error with the cause, the session goes on, and the
// exit status is 1. Results never go anywhere else, such as the terminal.
TEST_P(unwritable_output, said_once_status_1) {
  const output_fault& c = GetParam();
  session_options options;
  options.terminal = c.terminal;
  options.standard_output = c.where;
  options.file_size_limit = c.file_size_limit;
  options.path = "/nonexistent";  // no lp: a printout must fall back on standard output
  session_output out = run_session(c.input, c.keys, options);
  EXPECT_EQ(out.exit_status, 1) << out.err.substr(0, 3000);
  EXPECT_EQ(out.signal, 0);
  EXPECT_EQ(count_of(out.err, "Writing results failed: "), 1u) << out.err.substr(0, 3000);
  std::vector<std::string_view> pieces(c.err_in_order.begin(), c.err_in_order.end());
  std::size_t at = 0;
  for (std::string_view piece : pieces) {
    std::size_t found = out.err.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "missing in order: " << piece << "\n" << out.err.substr(0, 3000);
    at = found + piece.size();
  }
  if (!c.err_absent.empty()) {
    EXPECT_EQ(out.err.find(c.err_absent), std::string::npos) << c.err_absent;
  }
  EXPECT_EQ(out.tty.find("349.849"), std::string::npos) << "a result reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    reliability, unwritable_output,
    ::testing::Values(
        // The message, then the next calculation's prompts: the session went on.
        output_fault{"full_without_a_terminal", session_options::output::full, false, two_calculations, "",
                     {full_message, bore_prompt, cylinders_prompt}},
        output_fault{"closed_without_a_terminal", session_options::output::closed, false, two_calculations, "",
                     {closed_message, bore_prompt, cylinders_prompt}},
        output_fault{"full_on_a_terminal", session_options::output::full, true, two_calculations, "1xy",
                     {full_message, bore_prompt, cylinders_prompt}},
        output_fault{"closed_on_a_terminal", session_options::output::closed, true, two_calculations, "1xy",
                     {closed_message, bore_prompt, cylinders_prompt}},
        // Past `ulimit -f`: the write fails as on a full disk, rather than
        // the kernel's signal ending the program.
        output_fault{"past_the_file_size_limit", session_options::output::file, true, two_calculations, "1xy",
                     {too_large_message, bore_prompt, cylinders_prompt}, "", 4},
        // Millions of rows would follow: the table stops at the failure
        // instead of running on to its own end.
        output_fault{"a_long_table_stops", session_options::output::full, false, long_table + "3\n4 3.48 8\n0\n", "",
                     {full_message, bore_prompt}, "Table ended"},
        output_fault{"printout_fallback_lost", session_options::output::full, true,
                     rod_ratio_table_input + "0\n", "2",
                     {full_message, "Printing failed: the print spooler lp was not found on PATH. The printout is "
                                    "lost: standard output could not take it either (No space left on device).\n"},
                     "went to standard output"},
        // The same with the printer: once a job could go neither to lp nor
        // to standard output, the table stops instead of making millions of
        // rows that nothing can take.
        output_fault{"a_long_printout_stops", session_options::output::full, true,
                     long_table + "3\n4 3.48 8\n0\n", "2",
                     {full_message, "Printing failed: the print spooler lp was not found on PATH. The printout is "
                                    "lost: standard output could not take it either (No space left on device).\n",
                      bore_prompt},
                     "Table ended"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Descriptors closed at start ---------------------------------------------

// The terminal never becomes standard input: with standard input closed the
// first menu finds the end of input and the program ends, whatever is typed
// on the terminal.
TEST(descriptors, closed_standard_input_ends_at_the_first_menu_and_keys_stay_keys) {
  session_options options;
  options.input_closed = true;
  options.limit = 10s;
  session s("", options);
  s.type_keys("1");
  s.type_raw("3\n");  // would be read as choice 3 if the terminal were standard input
  session_output out = s.finish();
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.err.find(bore_prompt), std::string::npos) << out.err;
}

// ---- Descriptors left non-blocking ---------------------------------------------

// Another program that shares standard input or output may leave it
// non-blocking. A read that finds nothing yet waits for the answer, instead
// of taking it for the end of input.
TEST(descriptors, nonblocking_standard_input_waits_for_each_answer) {
  session_options options;
  options.terminal = false;
  options.input_open = true;
  options.input_nonblocking = true;
  session s("", options);
  auto waits_or_ended = [&] { return s.program_waits() || s.so_far().exit_status >= 0; };
  s.wait_for_error("95: Next Menu\n");
  s.wait_until(waits_or_ended, "the program waiting at the menu");
  s.add_input("3\n");
  s.wait_for_error(bore_prompt);
  s.wait_until(waits_or_ended, "the program waiting at the bore prompt");
  s.add_input("4 3.48 8\n0\n");
  s.end_input();
  session_output out = s.finish();
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.out, "349.849\n");
  EXPECT_TRUE(in_order(out.err, {bore_prompt, cylinders_prompt, "95: Next Menu\n"})) << out.err;
}

// A reader slower than the table: standard output fills, and the program
// waits for room instead of losing the rest with "Resource temporarily
// unavailable".
TEST(descriptors, a_slow_reader_of_nonblocking_output_gets_the_whole_table) {
  session_options options;
  options.terminal = false;
  options.output_nonblocking = true;
  options.output_read_later = true;
  session s("15\n1 10000 1 3.48\n0\n", options);
  s.wait_until([&] { return (s.program_waits() && s.output_unread() > 0) || s.so_far().exit_status >= 0; },
               "standard output full");
  s.read_output();
  session_output out = s.finish();
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.err.find("Writing results failed"), std::string::npos) << out.err.substr(out.err.size() - 500);
  EXPECT_EQ(count_of(out.out, "\n"), 2u + 10000u);
  EXPECT_TRUE(out.out.starts_with(rod_ratio_headers));
  EXPECT_TRUE(out.out.ends_with("  2873.563:1             3.480                     10000.0000\n"))
      << out.out.substr(out.out.size() - 200);
}

// ---- A terminal that goes away --------------------------------------------

struct going_away {
  const char* where;
  std::string input;
  std::string first_keys;       // typed before the terminal goes
  std::string terminal_shows;   // terminal text that shows the program is there, if any
  std::string output_shows;     // standard output that shows it, if any
  std::string out_piece;        // standard output it must have written before, if any
};

class terminal_goes_away : public ::testing::TestWithParam<going_away> {};

TEST_P(terminal_goes_away, ends_promptly) {
  const going_away& c = GetParam();
  session_options options;
  options.limit = 10s;
  session s(c.input, options);
  if (!c.first_keys.empty()) s.type_keys(c.first_keys);
  // Shown only past the key read that took the first keys, so the next key
  // read waited for is the one the terminal goes away in.
  if (!c.terminal_shows.empty()) s.wait_for_terminal(c.terminal_shows);
  if (!c.output_shows.empty()) s.wait_for_output(c.output_shows);
  s.type_keys("");
  s.hang_up();
  auto started = std::chrono::steady_clock::now();
  session_output out = s.finish();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  // The hang-up signal ends it; where that is ignored, the lost keyboard does.
  EXPECT_TRUE(out.signal == SIGHUP || out.exit_status == 1) << out.signal << " " << out.exit_status;
  EXPECT_EQ(count_of(out.err, "\a"), 0u);  // no bell rung for keys that cannot come
  EXPECT_NE(out.out.find(c.out_piece), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    reliability, terminal_goes_away,
    ::testing::Values(going_away{"destination", "0\n", "", "", "", ""},
                      going_away{"pause", "3\n4 3.48 8\n0\n", "1", pause_text, "", "349.849\n"},
                      going_away{"valve_lift_port_key", "36\n3.5 6000 4 2\n0\n", "1", "",
                                 "Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n", ""}),
    [](const auto& row) { return std::string(row.param.where); });

TEST(terminal, ctrl_d_at_a_key_prompt_is_an_ordinary_key) {
  session s("0\n");
  s.type_keys("\x04");
  s.type_keys("1");
  session_output out = s.finish();
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(count_of(out.err, "\a"), 1u);  // one bell for the wrong key, then '1' is taken
}

// ---- Hostile input ----------------------------------------------------------

// No inf or nan, as a word, in anything the program wrote.
bool shows_inf_or_nan(const std::string& text) {
  static const std::regex word(R"((^|[^A-Za-z])(inf|nan|INF|NAN|Inf|NaN)([^A-Za-z]|$))");
  return std::regex_search(text, word);
}

struct hostile_case {
  const char* name;
  std::string input;
  std::string out;           // standard output, exactly
  std::string err_piece;     // a piece standard error must hold, if any
};

class hostile_input : public ::testing::TestWithParam<hostile_case> {};

TEST_P(hostile_input, is_defined) {
  const hostile_case& c = GetParam();
  session_output out = without_terminal(c.input);
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(out.signal, 0);
  EXPECT_EQ(out.out, c.out);
  if (!c.err_piece.empty()) {
    EXPECT_NE(out.err.find(c.err_piece), std::string::npos) << out.err.substr(0, 2000);
  }
  EXPECT_FALSE(shows_inf_or_nan(out.out));
  EXPECT_FALSE(shows_inf_or_nan(out.err));
}

const std::string beyond = "No result: a figure is beyond the range of single precision.";
const std::string bad_choice = "Bad Choice Please try again";

// Choice 3 prints (bore / 2)^2 x 3.1416 x cylinders x stroke with "%4.3f";
// "3\n4 3.48 8\n" gives 349.849. Each case runs it first, so an answer without
// a number shows the earlier figure kept.
const std::string first = "3\n4 3.48 8\n";
const std::string first_out = "349.849\n";

INSTANTIATE_TEST_SUITE_P(
    reliability, hostile_input,
    ::testing::Values(
        hostile_case{"bore_1e39_is_beyond_single", "3\n1e39 3.48 8\n0\n", "", beyond},
        hostile_case{"bore_minus_1e39_is_beyond_single", "3\n-1e39 3.48 8\n0\n", "", beyond},
        hostile_case{"bore_1e_minus_50_is_0", "3\n1e-50 3.48 8\n0\n", "0.000\n", ""},
        hostile_case{"stroke_minus_0_prints_minus_0", "3\n4 -0 8\n0\n", "-0.000\n", ""},
        // The bore is 0; "x10" holds no number and the rest of its line goes.
        hostile_case{"hexadecimal_reads_0_and_drops_the_rest", first + "3\n0x10 9 9\n8\n0\n",
                     first_out + "0.000\n", ""},
        hostile_case{"inf_is_no_number", first + "3\ninf 9 9\n3.48 8\n0\n", first_out + first_out, ""},
        hostile_case{"nan_is_no_number", first + "3\nnan 9 9\n3.48 8\n0\n", first_out + first_out, ""},
        hostile_case{"point_exponent_is_no_number", first + "3\n.e1 9 9\n3.48 8\n0\n", first_out + first_out, ""},
        // The bore is 1; ",5" answers the stroke with no number and its line goes.
        hostile_case{"decimal_comma_takes_the_whole_part", first + "3\n1,5 9 9\n8\n0\n",
                     first_out + "21.866\n", ""},
        hostile_case{"dangling_exponent_takes_the_number", first + "3\n2e 9 9\n8\n0\n",
                     first_out + "87.462\n", ""},
        hostile_case{"nul_bytes_are_no_number", "\0\0\n"s + first + "3\n\0 9 9\n3.48 8\n0\n"s,
                     first_out + first_out, bad_choice},
        hostile_case{"invalid_utf8_is_no_number", "\xff\xfe\xc3\n" + first + "3\n\xc3\x28 9 9\n3.48 8\n0\n",
                     first_out + first_out, bad_choice},
        hostile_case{"control_characters_are_no_number", "\x1b[2J\x03\x07\n" + first + "3\n\x1b[A\x04 9 9\n3.48 8\n0\n",
                     first_out + first_out, bad_choice},
        hostile_case{"menu_minus_0_ends", "-0\n" + first, "", ""},
        hostile_case{"menu_00_ends", "00\n" + first, "", ""},
        hostile_case{"menu_plus_5_is_choice_5", "+5\n3.48 350 8\n0\n", "Needed Bore is 4.0009 inches\n", ""},
        // 99 twice: no such choice.
        hostile_case{"menu_9999_is_two_bad_choices", "9999\n" + first + "0\n", first_out, bad_choice},
        hostile_case{"megabyte_line_of_letters_at_a_menu", std::string(1 << 20, 'z') + "\n" + first + "0\n",
                     first_out, bad_choice},
        hostile_case{"megabyte_line_of_letters_at_a_prompt", first + "3\n" + std::string(1 << 20, 'z') + "\n3.48 8\n0\n",
                     first_out + first_out, ""},
        hostile_case{"megabyte_number_is_beyond_single", "3\n" + std::string(1 << 20, '9') + " 3.48 8\n0\n", "",
                     beyond},
        hostile_case{"megabyte_of_blanks_before_an_answer", "3\n" + std::string(1 << 20, ' ') + "4 3.48 8\n0\n",
                     first_out, ""},
        hostile_case{"input_ends_inside_a_calculation", first + "3\n5", first_out + "546.638\n", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Memory that runs out ------------------------------------------------------

// A number of 100 MB typed at a prompt, under `ulimit -v 64M`: read in memory
// that does not grow with it, so that the printout gathered before it still
// reaches lp when the session ends.
TEST(memory, a_100_mb_number_under_a_64_mb_limit_keeps_the_printout) {
  if (memory_limit_meaningless()) GTEST_SKIP() << "no address-space limit under a sanitizer or an emulator";
  fake_printer lp;
  session_options options;
  options.path = lp.path();
  options.address_space_limit = 64 << 20;
  options.limit = 120s;
  session_output out =
      run_session(rod_ratio_table_input + "3\n" + std::string(100 << 20, '9') + " 3.48 8\n0\n", "2", options);
  EXPECT_EQ(out.signal, 0) << strsignal(out.signal) << "\n" << out.err.substr(0, 2000);
  EXPECT_EQ(out.exit_status, 0) << out.err.substr(0, 2000);
  EXPECT_NE(out.err.find(beyond), std::string::npos) << out.err.substr(0, 2000);
  EXPECT_EQ(out.out, "");
  EXPECT_EQ(lp.printout(), rod_ratio_table);
}

TEST(hostile_input, hundreds_of_calculations_in_one_session) {
  std::string input, expected;
  for (int i = 0; i < 400; ++i) {
    input += "3\n4 3.48 8\n95\n72\n14.7\n96\n";
    expected += "349.849\n";
  }
  input += "0\n";
  session_output out = without_terminal(input);
  EXPECT_EQ(out.exit_status, 0);
  EXPECT_EQ(count_of(out.out, "349.849\n"), 400u);
  EXPECT_FALSE(shows_inf_or_nan(out.out));
}

}  // namespace
}  // namespace torvel::testing

