// Choice 0 ends the program from either menu, whatever input follows it:
// nothing after it is read, no menu is shown again and no calculation runs.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace torvel::testing {
namespace {

struct ending_case {
  const char* name;
  std::string to_the_menu;  // the menu passes before the 0
  const char* menu_end;     // the last line of the menu the 0 is typed at
};

void PrintTo(const ending_case& c, std::ostream* os) { *os << c.name; }

const ending_case ending_cases[] = {
    {"first_menu", "", "95: Next Menu\n"},
    {"second_menu", "95\n", "96: Previous Menu\n"},
    {"second_menu_after_a_calculation", "95\n72\n14.7\n", "96: Previous Menu\n"},
    {"first_menu_after_the_second", "95\n96\n", "95: Next Menu\n"},
};

class choice_0 : public ::testing::TestWithParam<ending_case> {};

// Input that would be read, were the program still running: a menu's pass,
// a calculation that writes a result, and a choice that switches menus.
const std::string after_the_end = "3\n4 3.48 8\n95\n72\n14.7\n96\n";

TEST_P(choice_0, ends_the_program) {
  const ending_case& c = GetParam();
  session_output ended = without_terminal(c.to_the_menu + "0\n");
  session_output more = without_terminal(c.to_the_menu + "0\n" + after_the_end);
  EXPECT_EQ(more.exit_status, 0);
  EXPECT_EQ(more.out, ended.out) << "a calculation ran after choice 0";
  EXPECT_EQ(more.err, ended.err) << "the menus went on after choice 0";
  // The last menu written is the one the 0 was typed at.
  std::size_t last_menu = ended.err.rfind("Exit this program\n");
  ASSERT_NE(last_menu, std::string::npos) << ended.err;
  EXPECT_NE(ended.err.find(c.menu_end, last_menu), std::string::npos) << ended.err.substr(last_menu);
}

INSTANTIATE_TEST_SUITE_P(menus, choice_0, ::testing::ValuesIn(ending_cases),
                         [](const ::testing::TestParamInfo<ending_case>& row) { return row.param.name; });

}  // namespace
}  // namespace torvel::testing
