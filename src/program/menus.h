// The two menus: every entry's number, menu line(s) and calculation in one
// place, read both to write the menus and to dispatch a choice.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "kit/state.h"

namespace torvel {

enum class menu_action { calculate, end_program, next_menu, previous_menu };

using calculation = void (*)(state& kept);

class menu_entry {
 public:
  // An entry that runs a calculation; its line is the number, right-aligned
  // in two columns, ": " and the title, so the number is written once. The
  // calculation comes as a function itself, which cannot be missing.
  consteval menu_entry(short number, std::string_view title, void (&fn)(state& kept))
      : choice(number), run(&fn), action(menu_action::calculate), line_(numbered(number, title)) {}
  // An entry that ends the program or moves between the menus.
  consteval menu_entry(short number, std::string_view title, menu_action what)
      : choice(number), action(what), line_(numbered(number, title)) {
    if (what == menu_action::calculate) throw std::logic_error("a calculation entry without its calculation");
  }

  // Exactly as written to the console stream, line ends included.
  constexpr std::string_view lines() const { return {line_.text, line_.size}; }

  short choice;
  calculation run = nullptr;  // set exactly when `action` is `calculate`
  menu_action action;

 private:
  // Choice 84's two lines are the longest.
  struct text_line {
    char text[136] = {};
    std::size_t size = 0;
  };

  static consteval text_line numbered(short number, std::string_view title) {
    if (number < 0 || number > 99) throw std::logic_error("a choice the two-column reader cannot take");
    text_line line;
    auto add = [&line](char c) {
      if (line.size == sizeof line.text) throw std::logic_error("a menu line longer than the entry holds");
      line.text[line.size++] = c;
    };
    add(number < 10 ? ' ' : static_cast<char>('0' + number / 10));
    add(static_cast<char>('0' + number % 10));
    add(':');
    add(' ');
    for (char c : title) add(c);
    add('\n');
    return line;
  }

  text_line line_;
};

std::span<const menu_entry> first_menu();
std::span<const menu_entry> second_menu();

// The entry for `choice`, or nullptr when the menu has none.
const menu_entry* find_entry(std::span<const menu_entry> menu, short choice);

}  // namespace torvel
