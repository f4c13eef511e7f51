// The manual page's example of piped use prints what the page shows.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

// The example's lines: `$ printf '...' | ... torvel 2>/dev/null`, then what it
// prints on standard output.
std::vector<std::string> example_lines() {
  std::ifstream in(TORVEL_TEST_DATA "/../../man/torvel.1", std::ios::binary);
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line == ".\\\" piped-example") inside = true;
    else if (line == ".\\\" /piped-example") break;
    else if (inside && (line.empty() || line[0] != '.')) lines.push_back(line);
  }
  return lines;
}

// What printf makes of the page's argument: roff writes a backslash as \e,
// and printf turns \n into a line end.
std::string printf_input(const std::string& command) {
  const std::string start = "printf '";
  std::size_t from = command.find(start);
  if (from == std::string::npos) return {};
  from += start.size();
  std::string roff = command.substr(from, command.find('\'', from) - from), input;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    if (roff.compare(i, 3, "\\en") == 0) {
      input += '\n';
      i += 2;
    } else {
      input += roff[i];
    }
  }
  return input;
}

TEST(man_page, piped_example_prints_what_the_page_shows) {
  std::vector<std::string> lines = example_lines();
  ASSERT_GE(lines.size(), 2u) << "the page has no piped example";
  ASSERT_NE(lines[0].find("torvel 2>/dev/null"), std::string::npos) << lines[0];
  std::string input = printf_input(lines[0]);
  ASSERT_FALSE(input.empty()) << lines[0];
  std::string shown;
  for (std::size_t i = 1; i < lines.size(); ++i) shown += lines[i] + "\n";

  session_output o = without_terminal(input);
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.out, shown);
}

}  // namespace
}  // namespace torvel::testing
