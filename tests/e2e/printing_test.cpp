// Range tables on the printer: through a real CUPS scheduler byte for byte, and
// every way the printing system can fail without a table being lost or the
// program being held.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/rod_tables.h"
#include "support/cups_fixture.h"
#include "support/fake_printer.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

using namespace std::chrono_literals;

const std::string stroke_prompt = "Enter Stroke in inches     ex.  3.750\n";
const std::string pause_text = "Please press any key to continue";
const std::string failure_tail = ". The printout went to standard output instead.\n";
const std::string warning_tail =
    ". Range tables will come to standard output instead if it is still not ready when they are sent.\n";

// Choice 3 with bore 4, stroke 3, 8 cylinders.
const std::string cubic_inches_input = "3\n4 3 8\n";
const std::string cubic_inches_result = "301.594\n";

// The key 2 at the destination prompt sends range tables to the printer.
constexpr const char* printer_key = "2";

TEST(printing, tables_reach_a_real_printer_byte_for_byte_and_nothing_else_does) {
  cups_scheduler cups;
  ASSERT_TRUE(cups.running()) << cups.problem();
  session_options options;
  options.environment = cups.client_environment();

  session_output o =
      run_session(rod_ratio_table_input + rod_length_table_input + cubic_inches_input + "0\n", printer_key, options);

  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, cubic_inches_result) << "only the single result reaches standard output";
  EXPECT_TRUE(in_order(o.err, {"Enter Shortest Rod Length\n", "Enter Longest Rod Length\n",
                               "Show Ratio every .xxx inches\n", stroke_prompt, "Enter Smallest Rod Stroke ratio\n",
                               "Enter Largest Rod Stroke ratio\n", "Show Rod Length every .xxx inches\n",
                               stroke_prompt, "Enter Bore Size in inches     ex.  4.325\n"}))
      << o.err;
  EXPECT_EQ(o.err.find("Printing failed"), std::string::npos) << o.err;
  for (const std::string* stream : {&o.err, &o.tty})
    EXPECT_EQ(stream->find("Rod Stroke            Stroke"), std::string::npos) << "a table line left the printer";
  EXPECT_EQ(count_of(o.tty, pause_text), 0u) << "no pause when tables go to the printer";

  // Each table is a job of its own, titled with its calculation.
  std::vector<std::string> jobs = cups.printed_jobs();
  ASSERT_EQ(jobs.size(), 2u) << cups.error_log();
  EXPECT_EQ(jobs[0], rod_ratio_table);
  EXPECT_EQ(jobs[1], rod_length_table);
  EXPECT_EQ(cups.printed_titles(),
            (std::vector<std::string>{"Calculate Rod Stroke ratio over Rod length Range",
                                      "Calculate Rod Length needed for given stroke and rod stroke ratio Range"}));
}

// ---- Failures of the printing system ---------------------------------------

struct failure_case {
  const char* name;
  bool needs_scheduler;
  // Sets up the failure and gives the program's options.
  std::function<session_options(cups_scheduler*, const scratch_directory&)> arrange;
  std::string cause;  // what the console message must say ({scratch}: the scratch directory)
  // What the warning at the destination key must say; empty: the print
  // system looked ready, so there is none.
  std::string warning;
  std::chrono::seconds longest = 10s;  // the failure must not hold the program longer
  std::chrono::milliseconds shortest = 0ms;  // and a patience must really be waited out
};

void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }

// A stand-in lp beside an lpstat that finds the print system ready, so that
// only lp itself fails (or beside the lpstat given).
session_options with_lp(const scratch_directory& scratch, std::string_view script,
                        std::string_view lpstat = fake_printer::ready_lpstat) {
  scratch.write_file("bin/lp", script, 0755);
  scratch.write_file("bin/lpstat", lpstat, 0755);
  session_options options;
  options.path = scratch.path() + "/bin:/usr/bin:/bin";
  return options;
}

const failure_case failure_cases[] = {
    {"no_lp_on_path", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       session_options options;
       options.path = scratch.path();  // an empty directory
       return options;
     },
     "Printing failed: the print spooler lp was not found on PATH",
     "Printer not ready: the print system's lpstat was not found on PATH"},
    {"no_default_destination", true,
     [](cups_scheduler* cups, const scratch_directory&) {
       session_options options;
       options.environment = cups->environment_without_default();
       return options;
     },
     "Printing failed: the print spooler lp refused the job, exit status 1 (lp: Error - No default destination.)",
     "Printer not ready: there is no default destination"},
    {"queue_rejects_jobs", true,
     [](cups_scheduler* cups, const scratch_directory&) {
       cups->reject_jobs();
       session_options options;
       options.environment = cups->client_environment();
       return options;
     },
     "Printing failed: the print spooler lp refused the job, exit status 1 (lp: Destination \"torvel-test\" is "
     "not accepting jobs.)",
     "Printer not ready: the default destination torvel-test does not accept jobs"},
    {"no_scheduler_behind_the_destination", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       session_options options;
       options.environment = {"CUPS_SERVER=" + scratch.path() + "/no-scheduler.sock",
                              "CUPS_SERVERROOT=" + scratch.path(), "PRINTER=torvel-test", "HOME=" + scratch.path()};
       return options;
     },
     "Printing failed: the print spooler lp refused the job, exit status 1 (lp: Error - ",
     "Printer not ready: the print system could not name a default destination (lpstat: "},
    {"spooler_exits_with_an_error", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch,
                      "#!/bin/sh\ncat >/dev/null\necho 'lp: the spool area is full' >&2\n"
                      "echo 'lp: try again later' >&2\nexit 3\n");
     },
     // Its two lines of complaint make one line of ours.
     "Printing failed: the print spooler lp refused the job, exit status 3 (lp: the spool area is full; lp: try "
     "again later)", ""},
    // A job counts as printed only when lp has read all of it.
    {"spooler_exits_0_without_reading", false,
     [](cups_scheduler*, const scratch_directory& scratch) { return with_lp(scratch, "#!/bin/sh\nexit 0\n"); },
     "Printing failed: the print spooler lp ended without taking the whole job (it read 0 of " +
         std::to_string(rod_ratio_table.size()) + " bytes)", ""},
    {"spooler_exits_0_after_reading_part", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch, "#!/bin/sh\ndd bs=1 count=100 of=/dev/null 2>/dev/null\n");
     },
     "Printing failed: the print spooler lp ended without taking the whole job (it read 100 of " +
         std::to_string(rod_ratio_table.size()) + " bytes)", ""},
    {"spooler_killed_by_a_signal", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch, "#!/bin/sh\ncat >/dev/null\nkill -TERM $$\n");
     },
     "Printing failed: the print spooler lp was ended by signal 15", ""},
    // What lp and lpstat say is shown as printable text: control characters
    // in caret notation, a C1 control (CSI, U+009B) as ?, other UTF-8 kept.
    {"spooler_says_control_sequences", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch,
                      "#!/bin/sh\ncat >/dev/null\nprintf '\\033[2J\\033c\\007lp: \\302\\2332J jammed \\303\\251\\n' >&2\n"
                      "exit 1\n",
                      "#!/bin/sh\nprintf '\\033]0;owned\\007\\033[31mlpstat: busy\\n' >&2\nexit 1\n");
     },
     "Printing failed: the print spooler lp refused the job, exit status 1 (^[[2J^[c^Glp: ?2J jammed \xc3\xa9)",
     "Printer not ready: the print system could not name a default destination (^[]0;owned^G^[[31mlpstat: busy)"},
    {"lpstat_destination_control_bytes", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch, "#!/bin/sh\ncat >/dev/null\necho 'lp: jammed' >&2\nexit 1\n",
                      "#!/bin/sh\nprintf 'system default destination: \\033[2Jq\\n'\n");
     },
     "Printing failed: the print spooler lp refused the job, exit status 1 (lp: jammed)",
     "Printer not ready: the default destination ^[[2Jq is not known to the print system"},
    // exec says "No such file or directory" for a missing interpreter too:
    // the file is there, so it is not "not found on PATH".
    {"spooler_interpreter_missing", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       session_options options = with_lp(scratch, "#!/nonexistent/sh\ncat >/dev/null\n", "#!/nonexistent/sh -e\nexit 0\n");
       options.path = scratch.path() + "/bin";  // the search would go on to the system's own lp
       return options;
     },
     "Printing failed: the print spooler lp could not be started ({scratch}/bin/lp: its interpreter /nonexistent/sh: "
     "No such file or directory)",
     "Printer not ready: the print system could not be asked ({scratch}/bin/lpstat: its interpreter "
     "/nonexistent/sh: No such file or directory)"},
    // lpstat gets 5 seconds, loosely bounded both ways for a loaded machine;
    // it leaves a child of its own (whose group lp.pid names), which must end with it.
    {"lpstat_that_never_answers", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch, "#!/bin/sh\ncat >/dev/null\necho 'lp: jammed' >&2\nexit 1\n",
                      "#!/bin/sh\necho $$ > '" + scratch.path() + "/lp.pid'\nsleep 600\necho never\n");
     },
     "Printing failed: the print spooler lp refused the job, exit status 1 (lp: jammed)",
     "Printer not ready: the print system did not answer within 5 seconds", 15s, 4500ms},
    // It leaves a child of its own, which must end with it.
    {"spooler_that_never_answers", false,
     [](cups_scheduler*, const scratch_directory& scratch) {
       return with_lp(scratch, "#!/bin/sh\necho $$ > '" + scratch.path() + "/lp.pid'\nsleep 600\necho never\n");
     },
     "Printing failed: the print spooler lp did not answer within 30 seconds", "", 45s},
};

class printing_failure : public ::testing::TestWithParam<failure_case> {};

TEST_P(printing_failure, said_and_kept) {
  const failure_case& c = GetParam();
  scratch_directory scratch("printing");
  std::unique_ptr<cups_scheduler> cups;
  if (c.needs_scheduler) {
    cups = std::make_unique<cups_scheduler>();
    ASSERT_TRUE(cups->running()) << cups->problem();
  }
  session_options options = c.arrange(cups.get(), scratch);
  options.limit = c.longest + 30s;

  auto started = std::chrono::steady_clock::now();
  session_output o = run_session(rod_ratio_table_input + cubic_inches_input + "0\n", printer_key, options);
  auto took = std::chrono::steady_clock::now() - started;

  EXPECT_EQ(o.exit_status, 0) << o.err;
  // The table is handed over when it ends, and comes out whole, before the
  // next calculation.
  EXPECT_EQ(o.out, rod_ratio_table + cubic_inches_result);
  EXPECT_EQ(count_of(o.err, "Printing failed: "), 1u) << o.err;
  auto with_scratch = [&](std::string text) {
    for (std::size_t at; (at = text.find("{scratch}")) != std::string::npos;) text.replace(at, 9, scratch.path());
    return text;
  };
  std::size_t message = o.err.rfind(with_scratch(c.cause));
  ASSERT_NE(message, std::string::npos) << o.err;
  // The program's messages are plain text, whatever lp and lpstat send.
  for (std::string_view lead : {"Printing failed: ", "Printer not ready: "}) {
    std::size_t at = o.err.find(lead);
    if (at == std::string::npos) continue;
    std::string_view line = std::string_view(o.err).substr(at, o.err.find('\n', at) - at);
    auto control = [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; };
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), control)) << line;
  }
  EXPECT_TRUE(in_order(o.err.substr(message), {failure_tail, "Enter Bore Size in inches     ex.  4.325\n"}))
      << "the message comes at the end of the table, before the next calculation: " << o.err;
  EXPECT_TRUE(in_order(o.err, {stroke_prompt, "Printing failed: "})) << o.err;
  EXPECT_LT(took, c.longest) << "the program waited too long on the spooler";
  EXPECT_GE(took, c.shortest) << "the program gave the print system less time than it has";
  if (c.warning.empty()) {
    EXPECT_EQ(o.err.find("Printer not ready"), std::string::npos) << o.err;
  } else {
    // Told once, when the printer was chosen: before the first prompt.
    EXPECT_EQ(count_of(o.err, "Printer not ready: "), 1u) << o.err;
    EXPECT_TRUE(in_order(o.err, {with_scratch(c.warning), warning_tail, "Enter Shortest Rod Length\n"})) << o.err;
  }
  if (cups) {
    EXPECT_TRUE(cups->printed_jobs().empty()) << "nothing was to be printed";
  }
  std::ifstream lp_pid(scratch.path() + "/lp.pid");
  pid_t group = 0;
  if (lp_pid >> group) {
    EXPECT_TRUE(process_group_ends_soon(group)) << "what lp started is still running";
  }
}

INSTANTIATE_TEST_SUITE_P(printing, printing_failure, ::testing::ValuesIn(failure_cases),
                         [](const ::testing::TestParamInfo<failure_case>& row) { return row.param.name; });

TEST(printing, a_failure_in_mid_run_loses_nothing_and_the_program_goes_on) {
  // A table of well over a job's 16 MiB is handed over while it is still
  // being written; the spooler fails each time.
  const std::string big_table = "20\n1.5 400 0.001 3.48\n";
  const std::string input = big_table + cubic_inches_input + "0\n";
  session_options quiet;
  quiet.terminal = false;  // tables then go to standard output as they come
  session_output screen = run_session(input, "", quiet);
  ASSERT_EQ(screen.exit_status, 0);
  ASSERT_TRUE(screen.out.ends_with(cubic_inches_result));
  const std::string table = screen.out.substr(0, screen.out.size() - cubic_inches_result.size());
  ASSERT_GT(table.size(), std::size_t{16} << 20) << "the table must outgrow a job";

  scratch_directory scratch("printing");
  session_options options = with_lp(scratch, "#!/bin/sh\ncat >/dev/null\necho 'lp: jammed' >&2\nexit 1\n");
  session_output o = run_session(input, printer_key, options);

  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(count_of(o.err, "Printing failed: the print spooler lp refused the job, exit status 1 (lp: jammed)" +
                                failure_tail),
            2u)
      << "once for the full job, once at the end of the table";
  EXPECT_EQ(o.out, table + cubic_inches_result) << "every byte of the table, in order, before the next result";
  EXPECT_TRUE(in_order(o.err, {"Printing failed: ", "Printing failed: ", "Enter Bore Size in inches     ex.  4.325\n"}))
      << "the table went on after the first failure";
}

// ---- Jobs: one at a time, in order, each answered --------------------------

// An lp that keeps each job in jobs/001, jobs/002, ... (its arguments in
// args/001, ...) and notes in `overlaps` whenever it finds another of itself
// still running. `first_job`
// runs before the first job is read, `after_first` after it is read.
std::string numbering_lp(const scratch_directory& scratch, std::string_view first_job = "",
                         std::string_view after_first = "") {
  std::filesystem::create_directories(scratch.path() + "/jobs");
  std::filesystem::create_directories(scratch.path() + "/args");
  return "#!/bin/sh\nd='" + scratch.path() +
         "'\n"
         "mkdir \"$d/busy\" 2>/dev/null || echo overlap >> \"$d/overlaps\"\n"
         "n=$(($(ls \"$d/jobs\" | wc -l) + 1))\n"
         "printf '%s|' \"$@\" > \"$d/args/$(printf %03d $n)\"\n"
         "if [ $n -eq 1 ]; then :; " + std::string(first_job) + "\nfi\n"
         "cat > \"$d/jobs/$(printf %03d $n)\"\n"
         "rmdir \"$d/busy\"\n"
         "if [ $n -eq 1 ]; then :; " + std::string(after_first) + "\nfi\n";
}

std::vector<std::string> jobs_kept(const scratch_directory& scratch, const std::string& kind = "jobs") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path() + "/" + kind))
    names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> jobs;
  for (const std::string& name : names) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    jobs.push_back(text.str());
  }
  return jobs;
}

// A job is handed over with the row that brings it to 16 MiB: whole rows, and
// never much more than 16 MiB but for the last.
void expect_whole_jobs(const std::vector<std::string>& jobs) {
  constexpr std::size_t mib = std::size_t{16} << 20;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_TRUE(jobs[i].ends_with("\n")) << "job " << i + 1 << " cuts a row";
    if (i + 1 < jobs.size()) {
      EXPECT_GE(jobs[i].size(), mib) << "job " << i + 1;
      EXPECT_LT(jobs[i].size(), mib + 200) << "job " << i + 1;
    }
  }
}

std::string joined(const std::vector<std::string>& pieces, std::size_t from = 0) {
  std::string all;
  for (std::size_t i = from; i < pieces.size(); ++i) all += pieces[i];
  return all;
}

// Choice 57's table of 1,200,001 rows: about 35 MiB, so two full jobs and the rest.
const std::string speed_table_input = "95\n57\n0\n1200000\n1\n3.73\n28\n96\n";

const std::string& speed_table() {
  static const std::string table = [] {
    session_output o = without_terminal(speed_table_input + "0\n");
    return o.out;
  }();
  return table;
}

struct job_case {
  const char* name;
  std::string first_job;    // what lp does before reading the first job
  std::string after_first;  // and after reading it
  bool first_printed;
};

void PrintTo(const job_case& c, std::ostream* os) { *os << c.name; }

class printing_jobs : public ::testing::TestWithParam<job_case> {};

// lp works on a job while the next is made, yet never two at once: each job
// waits for the answer to the one before, so they reach the printer in order,
// and one that fails goes to standard output alone, before the next calculation.
TEST_P(printing_jobs, one_at_a_time_in_order) {
  const job_case& c = GetParam();
  const std::string& table = speed_table();
  ASSERT_GT(table.size(), std::size_t{32} << 20);
  scratch_directory scratch("printing");
  session_options options = with_lp(scratch, numbering_lp(scratch, c.first_job, c.after_first));

  session_output o = run_session(speed_table_input + cubic_inches_input + "0\n", printer_key, options);

  EXPECT_EQ(o.exit_status, 0) << o.err;
  EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/overlaps")) << "two lp ran at once";
  std::vector<std::string> jobs = jobs_kept(scratch);
  ASSERT_EQ(jobs.size(), 3u);
  expect_whole_jobs(jobs);
  const std::string title = "Calculate Speed(s) for given RPM range";
  EXPECT_EQ(jobs_kept(scratch, "args"),
            (std::vector<std::string>{"-t|" + title + "|", "-t|" + title + ", part 2|", "-t|" + title + ", part 3|"}))
      << "each job of the table titled with its calculation, in order";
  if (c.first_printed) {
    EXPECT_EQ(o.err.find("Printing failed"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, cubic_inches_result);
    EXPECT_EQ(joined(jobs), table) << "every byte, in order, at the printer";
  } else {
    EXPECT_EQ(count_of(o.err, "Printing failed: the print spooler lp refused the job, exit status 1 (lp: jammed)" +
                                  failure_tail),
              1u)
        << o.err;
    EXPECT_TRUE(in_order(o.err, {"Printing failed: ", "Enter Bore Size in inches     ex.  4.325\n"})) << o.err;
    EXPECT_EQ(o.out, jobs[0] + cubic_inches_result) << "the refused job, and only it, on standard output";
    EXPECT_EQ(jobs[0] + joined(jobs, 1), table);
  }
}

INSTANTIATE_TEST_SUITE_P(
    printing, printing_jobs,
    ::testing::Values(job_case{"slow_first_job_holds_the_next", "sleep 1", "", true},
                      job_case{"refused_job_alone_to_stdout", "", "echo 'lp: jammed' >&2; exit 1", false}),
    [](const ::testing::TestParamInfo<job_case>& row) { return row.param.name; });

// A signal while lp works on one job and the next is being made: the job is
// answered, what was made since is handed over, and the printer holds every
// row made, whole and in order.
TEST(printing, a_signal_with_a_job_at_lp_keeps_every_row_in_order) {
  scratch_directory scratch("printing");
  session_options options = with_lp(scratch, numbering_lp(scratch));
  // About 45 MiB of rows, so that the signal is likely to come while they are
  // being made; if it comes later, at the menu, the same must hold.
  const std::string input = "95\n57\n0\n1500000\n1\n3.73\n28\n";
  options.input_open = true;
  session s(input, options);
  s.type_keys(printer_key);
  s.wait_until([&] { return std::filesystem::exists(scratch.path() + "/jobs/001"); }, "a first job at lp");
  s.send_signal(SIGTERM);
  session_output o = s.finish();

  EXPECT_EQ(o.signal, SIGTERM);
  EXPECT_EQ(o.out, "") << "lp took every job";
  EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/overlaps")) << "two lp ran at once";
  std::vector<std::string> jobs = jobs_kept(scratch);
  ASSERT_FALSE(jobs.empty());
  expect_whole_jobs(jobs);
  std::string printed = joined(jobs);
  const std::string table = without_terminal(input + "0\n").out;
  ASSERT_LE(printed.size(), table.size());
  EXPECT_TRUE(table.starts_with(printed)) << "the rows at the printer are the table's first rows, in order";
}

}  // namespace
}  // namespace torvel::testing
