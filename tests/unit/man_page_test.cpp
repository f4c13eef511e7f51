// The manual page lists the menus exactly as the program writes them.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "program/menus.h"

namespace torvel {
namespace {

std::string man_page() {
  std::ifstream in(TORVEL_TEST_DATA "/../../man/torvel.1", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the example block between the page's markers `.\" NAME` and
// `.\" /NAME`, without the .EX and .EE requests around them.
std::string marked_block(const std::string& page, const std::string& name) {
  const std::string open = ".\\\" " + name + "\n", close = ".\\\" /" + name + "\n";
  std::size_t from = page.find(open), to = page.find(close);
  if (from == std::string::npos || to == std::string::npos || to < from) return "(no block " + name + ")";
  std::istringstream lines(page.substr(from + open.size(), to - from - open.size()));
  std::string block, line;
  while (std::getline(lines, line))
    if (line != ".EX" && line != ".EE") block += line + "\n";
  return block;
}

std::string written(std::span<const menu_entry> menu) {
  std::string lines;
  for (const menu_entry& entry : menu) lines += entry.lines();
  return lines;
}

TEST(man_page, lists_both_menus_as_the_program_writes_them) {
  const std::string page = man_page();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(marked_block(page, "first-menu"), written(first_menu()));
  EXPECT_EQ(marked_block(page, "second-menu"), written(second_menu()));
}

}  // namespace
}  // namespace torvel
