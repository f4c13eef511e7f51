// Every described calculation can be run by each door: a compute function,
// and for a menu choice its interactive calculation on the right menu.
#include <torvel/catalogue/catalogue.h>

#include <gtest/gtest.h>

#include <torvel/program/menu_calculations.h>
#include <torvel/program/menus.h>

namespace torvel {
namespace {

TEST(catalogue, every_calculation_computes_and_every_choice_is_on_its_menu) {
  for (const calculation_description* d : catalogue()) {
    SCOPED_TRACE(std::string(d->name));
    EXPECT_NE(d->compute, nullptr) << "every calculation, whatever its precision, computes through its description";
    // A calculation without a menu choice is done here, as the menu checks below need a number to
    // look up.
    if (d->choice == no_choice) continue;
    const interactive_calculation* interactive = nullptr;
    // The match is by address, so a table row must point at the very object the catalogue lists;
    // an equal copy would not be found.
    for (const interactive_calculation& c : interactive_table)
      if (c.described == d) interactive = &c;
    ASSERT_NE(interactive, nullptr);
    // Choices below 46 belong to the first menu and the rest to the second: 3 is looked up on the
    // first, 84 on the second.
    const menu_entry* entry = find_entry(d->choice < 46 ? first_menu() : second_menu(), d->choice);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->run, interactive->run);
    EXPECT_EQ(find_entry(d->choice < 46 ? second_menu() : first_menu(), d->choice), nullptr);
  }
}

TEST(catalogue, finds_a_calculation_by_name_or_choice_and_nothing_else) {
  EXPECT_EQ(find_calculation("cubic-inches"), &geometry::cubic_inches_calc);
  EXPECT_EQ(find_calculation("3"), &geometry::cubic_inches_calc);
  EXPECT_EQ(find_calculation("84"), &drivetrain::nominal_tire_diameter_calc);
  EXPECT_EQ(find_calculation("03"), &geometry::cubic_inches_calc) << "as the menu reads a choice";
  // Names must match whole and in case, so a prefix or a capital finds nothing.
  for (const char* none : {"", "0", "95", "96", "4", "cubic", "Cubic-inches", "100", "-3"})
    EXPECT_EQ(find_calculation(none), nullptr) << none;
}

}  // namespace
}  // namespace torvel
