// The two menus: every entry's number, menu line(s) and calculation in one
// place, read both to write the menus and to dispatch a choice.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include <torvel/kit/description.h>
#include <torvel/kit/state.h>

namespace torvel {

// What the menu loop does once an entry has been chosen and carried out.
enum class reaction { stay, show_first_menu, show_second_menu, end_program };

using calculation = void (*)(state& kept);

class menu_entry {
 public:
  // An entry that runs a calculation, after which the loop stays in its
  // menu; its line is the number, right-aligned in two columns, ": " and the
  // title, so the number is written once. The calculation comes as a
  // function itself, which cannot be missing.
  consteval menu_entry(short number, std::string_view title, void (&fn)(state& kept))
      : choice(number), run(&fn), next(reaction::stay), line_(numbered(number, title)) {}
  // A described calculation's entry: its choice and title, and its
  // interactive calculation.
  consteval menu_entry(const calculation_description& described, void (&fn)(state& kept))
      : choice(described.choice), run(&fn), next(reaction::stay),
        line_(numbered(described.choice, described.title)) {}
  // An empty slot while a menu is built from the catalogue.
  consteval menu_entry() : choice(-1), next(reaction::stay) {}
  // An entry that only ends the program or moves to the other menu.
  consteval menu_entry(short number, std::string_view title, reaction what)
      : choice(number), next(what), line_(numbered(number, title)) {
    if (what == reaction::stay) throw std::logic_error("an entry that neither calculates nor leaves its menu");
  }

  // Exactly as written to the console stream, line ends included.
  constexpr std::string_view lines() const { return {line_.text, line_.size}; }
  // The title given, without the number in front and the last line end.
  constexpr std::string_view title() const { return lines().substr(4, line_.size - 5); }

  short choice;
  calculation run = nullptr;  // set exactly when `next` is `stay`
  reaction next;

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
