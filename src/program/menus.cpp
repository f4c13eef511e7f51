#include <torvel/program/menus.h>

#include <array>
#include <cstddef>

#include <torvel/catalogue/catalogue.h>
#include <torvel/program/menu_calculations.h>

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

// The interactive calculation of a described one on a menu; a choice with
// none, or with two, stops the build here. Descriptions are matched by name,
// not address: a sanitized build cannot compare two objects' addresses
// while compiling.
consteval void (&run_of(const calculation_description& described))(state& kept) {
  // An index, not a pointer: a sanitized build cannot compare a pointer to
  // an object with null while compiling either.
  std::size_t found = std::size(interactive_table);
  for (std::size_t i = 0; i < std::size(interactive_table); ++i) {
    if (interactive_table[i].described->name != described.name) continue;
    if (found != std::size(interactive_table)) throw std::logic_error("a choice with two interactive calculations");
    found = i;
  }
  if (found == std::size(interactive_table)) throw std::logic_error("a choice with no interactive calculation");
  return *interactive_table[found].run;
}

// Every interactive calculation is for a described one on a menu.
consteval bool all_on_menus() {
  for (const interactive_calculation& c : interactive_table) {
    bool listed = false;
    for (const calculation_description* d : catalogue()) listed = listed || (d->name == c.described->name && d->choice != no_choice);
    if (!listed) return false;
  }
  return true;
}
static_assert(all_on_menus(), "an interactive calculation whose description is on no menu");

template <std::size_t Calculations>
consteval std::array<menu_entry, Calculations + 2> menu_of(menu_entry first, short lowest, short highest,
                                                           menu_entry last) {
  std::array<menu_entry, Calculations + 2> menu;
  std::size_t at = 0;
  menu[at++] = first;
  for (const calculation_description* d : catalogue())
    if (d->choice != no_choice && d->choice >= lowest && d->choice <= highest) menu[at++] = menu_entry(*d, run_of(*d));
  menu[at++] = last;
  return menu;
}

// The range stands twice, sizing the array and filling it; change both together.
constexpr auto first_entries = menu_of<count_between(1, 45)>({0, "Exit this program", end_program}, 1, 45,
                                                             {95, "Next Menu", show_second_menu});
constexpr auto second_entries = menu_of<count_between(46, 94)>({0, "Exit this program", end_program}, 46, 94,
                                                               {96, "Previous Menu", show_first_menu});

}  // namespace

std::span<const menu_entry> first_menu() { return first_entries; }
std::span<const menu_entry> second_menu() { return second_entries; }

// The result points into the caller's menu. 95 is found only in the first menu, 96 only in the
// second.
const menu_entry* find_entry(std::span<const menu_entry> menu, short choice) {
  for (const menu_entry& entry : menu)
    if (entry.choice == choice) return &entry;
  return nullptr;
}

}  // namespace torvel
