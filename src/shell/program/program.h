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
// is emptied first. When the terminal has gone away the program ends (status
// 1), so the caller never sees `keyboard::gone` and cannot wait for ever.
int read_key();
bool keyboard_present();

// Restores the screen, hands any printout to the spooler and ends the process.
[[noreturn]] void end_program(int status);

// For a driver that runs many sessions in one process (the fuzzers): called
// by end_program instead of ending the process, after the screen is restored
// and the printout handed over. It must not return (it throws).
using program_ender = void (*)(int status);
void set_program_ender(program_ender end);
// The shell's own values as at start, for the next session in the same process.
void reset_shell();

}  // namespace torvel
