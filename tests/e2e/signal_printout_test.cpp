// A short table for the printer, and then a signal that ends the program at
// the next menu: the table went to the spooler when it ended (or, with no
// spooler to take it, to standard output with a message), and the signal
// neither loses it nor hands it over a second time; the program ends by that
// signal. (A printout still being gathered when a signal comes is handed over
// at the signal: see the signal tests in the middle of a long table.)
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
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

TEST_P(printout_at_signal, arrives_whole) {
  const signal_case& c = GetParam();
  std::unique_ptr<scratch_directory> no_lp;  // an empty directory as the whole PATH
  std::unique_ptr<fake_printer> stand_in;
  std::unique_ptr<cups_scheduler> cups;
  session_options options;
  switch (c.kind) {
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
      ASSERT_TRUE(cups->running()) << cups->problem();
      options.environment = cups->client_environment();
      break;
  }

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

}  // namespace
}  // namespace torvel::testing
