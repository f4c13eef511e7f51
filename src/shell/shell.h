// The program's spine: start-up, the two menu loops, the pause and the end.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace torvel {

// Sets up the screen, draws the banner and runs the menus until choice 0 or
// the end of input. Returns the exit status.
int run_program(platform& machine);

void run_menus();
void show_disclaimer();
void pause_for_key();

// Window text, written after standard output's buffer has been emptied.
void window_text(std::string_view text);

// One key without echo, for a calculation that asks for one; standard output
// is emptied first. `keyboard::gone` when the terminal went away.
int read_key();
bool keyboard_present();

// Restores the screen, hands any printout to the spooler and ends the process.
[[noreturn]] void end_program(int status);

}  // namespace torvel
