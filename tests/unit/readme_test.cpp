// The README shows the start-up screen as the screen tests capture it.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(readme, shows_the_captured_start_up_screen) {
  const std::string data = TORVEL_TEST_DATA;
  std::string capture = contents(data + "/startup_screen.txt");
  std::string readme = contents(data + "/../../README.md");
  ASSERT_FALSE(capture.empty());
  const std::string open = "<!-- startup-screen -->\n```text\n", close = "```\n<!-- /startup-screen -->";
  std::size_t from = readme.find(open), to = readme.find(close);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()), capture)
      << "copy tests/data/startup_screen.txt into the README between the markers";
}

}  // namespace
