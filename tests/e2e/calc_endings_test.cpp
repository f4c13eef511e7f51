// torvel-calc's endings: a signal lets the record under way finish, closes
// the JSON document and ends the program by the signal; the file size limit
// is a failed write said in one line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ending_signals.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

session_options calc(std::vector<std::string> arguments) {
  session_options options;
  options.terminal = false;
  options.command = {TORVEL_CALC_BINARY};
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  return options;
}

// A table of two million rows: long enough to be under way when the signal comes.
std::vector<std::string> long_table(const std::string& format) {
  return {"speeds-for-rpm-range", "--rpm", "1:2000000:1", "--gear-ratio", "3.73", "--tire-diameter", "28",
          "--format", format};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  if (at < text.size()) lines.push_back(text.substr(at) + "<no line end>");
  return lines;
}

struct cut_case {
  named_signal sent;
  std::string format;
  // The signal comes while a write waits on a reader that takes nothing
  // yet, who then reads on; otherwise while the table is computed.
  bool slow_reader;
};
std::string name_of(const cut_case& c) { return c.sent.name + "_" + c.format + (c.slow_reader ? "_slow" : ""); }
void PrintTo(const cut_case& c, std::ostream* os) { *os << name_of(c); }

class calc_signal_mid_table : public ::testing::TestWithParam<cut_case> {};

// Every record that came out is whole, the JSON document is closed, and the
// program ended by the signal itself.
TEST_P(calc_signal_mid_table, whole_records) {
  const cut_case& c = GetParam();
  session_options options = calc(long_table(c.format));
  options.output_read_later = c.slow_reader;
  session run("", options);
  if (c.slow_reader) {
    run.wait_until([&] { return run.program_blocked_writing(1); }, "a write that waits");
    run.send_signal(c.sent.number);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.read_output();
  } else {
    run.wait_for_output(c.format == "json" ? "\n[" : ",1\n");
    run.send_signal(c.sent.number);
  }
  session_output got = run.finish();
  EXPECT_EQ(got.signal, c.sent.number);
  EXPECT_EQ(got.err, "");
  std::vector<std::string> lines = lines_of(got.out);
  ASSERT_GE(lines.size(), 3u);
  std::size_t last_row = lines.size() - 1;
  if (c.format == "json") {
    // One whole document: its rows are the lines between the first and the last.
    nlohmann::json document = nlohmann::json::parse(got.out, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << "no JSON document; it ends: " << lines.back();
    EXPECT_EQ(document["name"], "speeds-for-rpm-range");
    EXPECT_EQ(lines.back(), "]}");
    last_row = lines.size() - 2;
    EXPECT_EQ(document["rows"].size(), last_row);
  } else {
    EXPECT_EQ(lines.front(), "speed (MPH),rpm (RPM)");
  }
  // Each row whole, "[speed,rpm]," or "speed,rpm", in order from the first:
  // the rpm of row i is i, with nothing left out.
  for (std::size_t i = 1; i <= last_row; ++i) {
    std::string row = lines[i];
    if (c.format == "json") {
      bool comma = i < last_row;
      ASSERT_TRUE(row.starts_with('[') && row.ends_with(comma ? "]," : "]")) << "line " << i << ": " << row;
      row = row.substr(1, row.size() - (comma ? 3 : 2));
    }
    std::size_t split = row.find(',');
    ASSERT_NE(split, std::string::npos) << "line " << i << ": " << lines[i];
    std::string speed = row.substr(0, split), rpm = row.substr(split + 1);
    ASSERT_EQ(rpm, std::to_string(i)) << "line " << i << ": " << lines[i];
    std::size_t point = speed.find('.');
    ASSERT_TRUE(point != std::string::npos && point + 3 == speed.size() &&
                speed.find_first_not_of("0123456789.") == std::string::npos)
        << "line " << i << ": " << lines[i];
  }
}

std::vector<cut_case> cut_cases() {
  std::vector<cut_case> cases;
  for (const named_signal& s : std::vector<named_signal>{
           {"sigint", SIGINT}, {"sigterm", SIGTERM}, {"sighup", SIGHUP}, {"sigpipe", SIGPIPE}})
    for (bool slow : {false, true})
      for (const char* format : {"json", "csv"}) cases.push_back({s, format, slow});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(calc_endings, calc_signal_mid_table, ::testing::ValuesIn(cut_cases()),
                         [](const auto& p) { return name_of(p.param); });

// The progress line on the terminal is cleared before the signal ends the
// program, as at a table's end, so that the shell's prompt starts clean.
TEST(calc_endings, a_signal_clears_the_progress_line) {
  session_options options = calc({"speeds-for-rpm-range", "--rpm", "1:300000000:1", "--gear-ratio", "3.73",
                                  "--tire-diameter", "28"});
  options.terminal = true;
  options.error_on_terminal = true;
  options.standard_output = session_options::output::discarded;
  session run("", options);
  run.wait_for_terminal(" rows");
  run.send_signal(SIGTERM);
  session_output got = run.finish();
  EXPECT_EQ(got.signal, SIGTERM);
  EXPECT_TRUE(got.tty.ends_with(" rows\r\033[K")) << got.tty;
}

// Past the file size limit a write fails, and is said as torvel says it,
// instead of SIGXFSZ ending the program with nothing said.
TEST(calc_endings, the_file_size_limit_is_a_failed_write) {
  for (const char* format : {"text", "csv", "json"}) {
    session_options options = calc(long_table(format));
    options.standard_output = session_options::output::file;
    options.file_size_limit = 64 * 1024;
    session_output got = run_session("", "", options);
    EXPECT_EQ(got.signal, 0) << format;
    EXPECT_EQ(got.exit_status, 1) << format;
    EXPECT_EQ(got.err, "torvel-calc: Writing results failed: File too large.\n") << format;
  }
}

// A reader gone ends torvel-calc quietly by SIGPIPE, as cat or grep end in
// a pipeline whose reader has left: nothing said, whatever was under way
// ended first. The kernel's SIGPIPE is no ending signal mid-record; sent by
// another process it is (above).
TEST(calc_endings, a_reader_gone_ends_quietly_by_sigpipe) {
  char err[] = "/tmp/calc-endings-XXXXXX";
  int fd = ::mkstemp(err);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::string command = std::string(TORVEL_CALC_BINARY) +
                        " speeds-for-rpm-range --rpm 1:2000000:1 --gear-ratio 3.73 --tire-diameter 28 --format csv"
                        " 2>" + err + " | head -c 100 >/dev/null; exit ${PIPESTATUS[0]}";
  int status = std::system(("bash -c '" + command + "'").c_str());
  std::ifstream said(err);
  std::string line((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  ::unlink(err);
  // bash gives a pipeline member ended by a signal as 128 + its number.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGPIPE) << status;
  EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace torvel::testing
