// A short table for the printer, and then a signal that ends the program at
// the next menu: the table went to the spooler when it ended (or, with no
// spooler to take it, to standard output with a message), and the signal
// neither loses it nor hands it over a second time; the program ends by that
// signal. And a short printout still being gathered when a signal comes, in
// the middle of its table: it is handed over at the signal, the same ways.
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/cups_fixture.h"
#include "support/ending_signals.h"
#include "support/fake_printer.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750\n";
const std::string menu_end = "95: Next Menu\n";
const std::string failure_tail = ". The printout went to standard output instead.\n";

// Choice 15 from 5.5 to 5.8 by 0.1 with a stroke of 3.5: far below a job's
// 16 MiB, so only the end of the table hands it on.
const std::string short_table_input = "15\n5.5 5.8 0.1 3.5\n";
const std::string short_table =
    "Rod Stroke            Stroke                     Rod\n"
    "   Ratio                                        Length\n"
    "  1.571:1             3.500                     5.5000\n"
    "  1.600:1             3.500                     5.6000\n"
    "  1.629:1             3.500                     5.7000\n"
    "  1.657:1             3.500                     5.8000\n";

// Blanks the menu goes on reading: the input neither ends nor answers while
// the signal is on its way.
const std::string blanks(1 << 20, ' ');

enum class spooler { missing, stand_in, cups };

struct signal_case {
  std::string name;
  int signal_number;
  spooler kind;
};

void PrintTo(const signal_case& c, std::ostream* os) { *os << c.name; }

// Every ending signal with no lp to take the printout; the three a user sends
// most, to lp; SIGTERM to a real scheduler.
std::vector<signal_case> signal_cases() {
  std::vector<signal_case> cases;
  for (const named_signal& s : ending_signals()) cases.push_back({s.name + "_without_lp", s.number, spooler::missing});
  for (const named_signal& s : ending_signals())
    if (s.number == SIGTERM || s.number == SIGINT || s.number == SIGHUP)
      cases.push_back({s.name + "_to_the_stand_in_lp", s.number, spooler::stand_in});
  cases.push_back({"sigterm_to_a_cups_scheduler", SIGTERM, spooler::cups});
  return cases;
}

class printout_at_signal : public ::testing::TestWithParam<signal_case> {};

// The spooler of a case, set up for the program.
struct spooler_for_case {
  explicit spooler_for_case(spooler kind) {
    switch (kind) {
      case spooler::missing:
        no_lp = std::make_unique<scratch_directory>("no-lp");
        options.path = no_lp->path();
        break;
      case spooler::stand_in:
        stand_in = std::make_unique<fake_printer>();
        options.path = stand_in->path();
        break;
      case spooler::cups:
        cups = std::make_unique<cups_scheduler>();
        options.environment = cups->client_environment();
        break;
    }
  }
  std::unique_ptr<scratch_directory> no_lp;  // an empty directory as the whole PATH
  std::unique_ptr<fake_printer> stand_in;
  std::unique_ptr<cups_scheduler> cups;
  session_options options;
};

TEST_P(printout_at_signal, arrives_whole) {
  const signal_case& c = GetParam();
  spooler_for_case set_up(c.kind);
  if (set_up.cups) {
    ASSERT_TRUE(set_up.cups->running()) << set_up.cups->problem();
  }
  const session_options& options = set_up.options;
  const auto& stand_in = set_up.stand_in;
  const auto& cups = set_up.cups;

  session s(short_table_input + blanks, options);
  s.type_keys("2");
  s.wait_for_error(stroke_prompt);
  s.wait_for_error(menu_end);  // the table is done and the menu waits for a choice
  s.send_signal(c.signal_number);
  session_output o = s.finish();

  EXPECT_EQ(o.signal, c.signal_number) << strsignal(o.signal);
  EXPECT_EQ(o.exit_status, -1);
  if (c.kind == spooler::missing) {
    EXPECT_EQ(o.out, short_table);
    EXPECT_EQ(count_of(o.err, "Printing failed: "), 1u) << o.err;
    std::size_t message = o.err.rfind("Printing failed: ");
    ASSERT_NE(message, std::string::npos);
    std::string line = o.err.substr(message, o.err.find('\n', message) + 1 - message);
    EXPECT_TRUE(line.ends_with(failure_tail)) << "one line: " << line;
    EXPECT_TRUE(in_order(o.err, {stroke_prompt, "Printing failed: ", menu_end}))
        << "said when the table ended, before the next menu: " << o.err;
    return;
  }
  EXPECT_EQ(o.out, "") << "the rows went to the spooler, not to standard output";
  EXPECT_EQ(o.err.find("Printing failed"), std::string::npos) << o.err;
  if (stand_in) {
    EXPECT_EQ(stand_in->printout(), short_table);
  } else {
    std::vector<std::string> jobs = cups->printed_jobs();
    ASSERT_EQ(jobs.size(), 1u) << cups->error_log();
    EXPECT_EQ(jobs[0], short_table);
  }
}

INSTANTIATE_TEST_SUITE_P(printing, printout_at_signal, ::testing::ValuesIn(signal_cases()),
                         [](const ::testing::TestParamInfo<signal_case>& row) { return row.param.name; });

// Choice 15 with a stroke of 1e-38: the ratios from a rod of 3.5 up are beyond
// single precision, so after five rows for the printer each row is left out
// with a line on the console, thousands of them. Nothing reads standard
// error, so the program is soon held in a write to it, in the middle of its
// table, with the five rows gathered.
const std::string held_table_input = "15\n3.0 300 0.1 1e-38\n";
const std::string held_table_rows =
    "Rod Stroke            Stroke                     Rod\n"
    "   Ratio                                        Length\n"
    "  300000020832185179429474418228396556288.000:1             0.000                     3.0000\n"
    "  310000019498350391711956523107951312896.000:1             0.000                     3.1000\n"
    "  319999997882106000342768204040254783488.000:1             0.000                     3.2000\n"
    "  329999996548271212625250308919809540096.000:1             0.000                     3.3000\n"
    "  339999974932026821256061989852113010688.000:1             0.000                     3.4000\n";

// True while the process waits in a write to a full pipe ("pipe_write", or
// "anon_pipe_write" in newer kernels).
bool held_in_a_pipe_write(pid_t pid) {
  std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
  std::string channel;
  std::getline(wchan, channel);
  return channel.ends_with("pipe_write");
}

class printout_in_mid_table : public ::testing::TestWithParam<signal_case> {};

TEST_P(printout_in_mid_table, arrives_whole) {
  const signal_case& c = GetParam();
  spooler_for_case set_up(c.kind);
  if (set_up.cups) {
    ASSERT_TRUE(set_up.cups->running()) << set_up.cups->problem();
  }
  session s(held_table_input, set_up.options);
  s.type_keys("2");
  // Only looked at from here on, never read, until the signal has come.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!held_in_a_pipe_write(s.pid())) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never held in a write to standard error";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  s.send_signal(c.signal_number);
  session_output o = s.finish();

  EXPECT_EQ(o.signal, c.signal_number) << strsignal(o.signal);
  EXPECT_TRUE(in_order(o.err, {stroke_prompt, "Row for 3.5 left out: "})) << o.err.substr(0, 3000);
  if (c.kind == spooler::missing) {
    EXPECT_EQ(o.out, held_table_rows);
    EXPECT_EQ(count_of(o.err, "Printing failed: "), 1u);
    EXPECT_TRUE(o.err.ends_with("Printing failed: the print spooler lp was not found on PATH" + failure_tail))
        << o.err.substr(o.err.size() - std::min<std::size_t>(o.err.size(), 300));
    return;
  }
  EXPECT_EQ(o.out, "") << "the rows went to the spooler, not to standard output";
  EXPECT_EQ(o.err.find("Printing failed"), std::string::npos);
  const std::string title = "Calculate Rod Stroke ratio over Rod length Range";
  if (set_up.stand_in) {
    EXPECT_EQ(set_up.stand_in->printout(), held_table_rows);
    EXPECT_EQ(set_up.stand_in->arguments(), "-t " + title + "\n");
  } else {
    std::vector<std::string> jobs = set_up.cups->printed_jobs();
    ASSERT_EQ(jobs.size(), 1u) << set_up.cups->error_log();
    EXPECT_EQ(jobs[0], held_table_rows);
    EXPECT_EQ(set_up.cups->printed_titles(), std::vector<std::string>{title});
  }
}

// One signal a case: without lp, to the stand-in and to a real scheduler.
INSTANTIATE_TEST_SUITE_P(printing, printout_in_mid_table,
                         ::testing::Values(signal_case{"sigterm_without_lp", SIGTERM, spooler::missing},
                                           signal_case{"sigint_to_the_stand_in_lp", SIGINT, spooler::stand_in},
                                           signal_case{"sighup_to_a_cups_scheduler", SIGHUP, spooler::cups}),
                         [](const ::testing::TestParamInfo<signal_case>& row) { return row.param.name; });

}  // namespace
}  // namespace torvel::testing
