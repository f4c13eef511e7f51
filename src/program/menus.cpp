#include "program/menus.h"

#include <array>
#include <cstddef>

#include "catalogue/catalogue.h"

namespace torvel {
namespace {

using enum reaction;

// The described calculations with choices from `lowest` to `highest`, in
// ascending order, between the menu's first and last entries.
consteval std::size_t count_between(short lowest, short highest) {
  std::size_t count = 0;
  for (const calculation_description* d : catalogue())
    if (d->choice != no_choice && d->choice >= lowest && d->choice <= highest) ++count;
  return count;
}

template <std::size_t Calculations>
consteval std::array<menu_entry, Calculations + 2> menu_of(menu_entry first, short lowest, short highest,
                                                           menu_entry last) {
  std::array<menu_entry, Calculations + 2> menu;
  std::size_t at = 0;
  menu[at++] = first;
  for (const calculation_description* d : catalogue())
    if (d->choice != no_choice && d->choice >= lowest && d->choice <= highest) menu[at++] = menu_entry(*d);
  menu[at++] = last;
  return menu;
}

constexpr auto first_entries = menu_of<count_between(1, 45)>({0, "Exit this program", end_program}, 1, 45,
                                                             {95, "Next Menu", show_second_menu});
constexpr auto second_entries = menu_of<count_between(46, 94)>({0, "Exit this program", end_program}, 46, 94,
                                                               {96, "Previous Menu", show_first_menu});

}  // namespace

std::span<const menu_entry> first_menu() { return first_entries; }
std::span<const menu_entry> second_menu() { return second_entries; }

const menu_entry* find_entry(std::span<const menu_entry> menu, short choice) {
  for (const menu_entry& entry : menu)
    if (entry.choice == choice) return &entry;
  return nullptr;
}

}  // namespace torvel
