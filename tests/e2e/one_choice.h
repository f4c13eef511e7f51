// Runs one calculation through the real binary without a terminal: the menu
// choice, its answers, then 0 to end. Standard output then holds only what
// the calculation wrote there.
#pragma once

#include <string>

#include "support/session.h"

namespace torvel::testing {

enum class menu { first, second };

inline session_output run_choice(menu where, int choice, const std::string& answers) {
  std::string input = where == menu::second ? "95\n" : "";
  input += std::to_string(choice) + "\n" + answers + "\n0\n";
  session_options no_terminal;
  no_terminal.terminal = false;
  return run_session(input, "", no_terminal);
}

}  // namespace torvel::testing
