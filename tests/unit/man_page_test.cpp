// The manual page lists the menus exactly as the program writes them, each
// calculation with a line of its units.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <torvel/program/menus.h>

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
std::vector<std::string> marked_lines(const std::string& page, const std::string& name) {
  const std::string open = ".\\\" " + name + "\n", close = ".\\\" /" + name + "\n";
  std::size_t from = page.find(open), to = page.find(close);
  if (from == std::string::npos || to == std::string::npos || to < from) return {"(no block " + name + ")"};
  std::istringstream lines(page.substr(from + open.size(), to - from - open.size()));
  std::vector<std::string> block;
  for (std::string line; std::getline(lines, line);)
    if (line != ".EX" && line != ".EE") block.push_back(line);
  return block;
}

// A line of units under a calculation: an italic request, which the page
// adds and the program never writes.
bool units_line(const std::string& line) { return line.starts_with(".I \""); }

// The block as the program's menu: without the units lines.
std::string menu_text(const std::vector<std::string>& block) {
  std::string text;
  for (const std::string& line : block)
    if (!units_line(line)) text += line + "\n";
  return text;
}

std::string written(std::span<const menu_entry> menu) {
  std::string lines;
  for (const menu_entry& entry : menu) lines += entry.lines();
  return lines;
}

TEST(man_page, lists_both_menus_as_the_program_writes_them) {
  const std::string page = man_page();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(menu_text(marked_lines(page, "first-menu")), written(first_menu()));
  EXPECT_EQ(menu_text(marked_lines(page, "second-menu")), written(second_menu()));
}

// Right under every calculation's line (or lines) comes one line of units;
// an entry that moves between the menus or ends the program has none.
TEST(man_page, gives_the_units_under_every_calculation_and_only_there) {
  const std::string page = man_page();
  for (auto [name, menu] : {std::pair{"first-menu", first_menu()}, std::pair{"second-menu", second_menu()}}) {
    std::vector<std::string> block = marked_lines(page, name);
    std::size_t at = 0;
    for (const menu_entry& entry : menu) {
      std::istringstream entry_lines{std::string(entry.lines())};
      for (std::string line; std::getline(entry_lines, line); ++at) {
        ASSERT_LT(at, block.size()) << name << " ends before choice " << entry.choice;
        ASSERT_EQ(block[at], line) << name;
      }
      bool has_units = at < block.size() && units_line(block[at]);
      EXPECT_EQ(has_units, entry.run != nullptr) << name << ", choice " << entry.choice;
      if (has_units) {
        EXPECT_NE(block[at].find("\\(->"), std::string::npos) << "no arrow to the result: " << block[at];
        ++at;
      }
    }
    EXPECT_EQ(at, block.size()) << name << " has lines after its last entry";
  }
}

}  // namespace
}  // namespace torvel
