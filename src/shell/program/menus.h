// The two menus: every entry's number, menu line(s) and calculation in one
// place, read both to write the menus and to dispatch a choice.
#pragma once

#include <span>
#include <string_view>

namespace torvel {

enum class menu_action { calculate, end_program, next_menu, previous_menu };

struct menu_entry {
  short choice;
  std::string_view lines;          // exactly as written to the console stream
  void (*calculation)() = nullptr;  // for `calculate`; none yet means a bad choice
  menu_action action = menu_action::calculate;
};

std::span<const menu_entry> first_menu();
std::span<const menu_entry> second_menu();

// The entry for `choice`, or nullptr when the menu has none that can run.
const menu_entry* find_entry(std::span<const menu_entry> menu, short choice);

}  // namespace torvel
