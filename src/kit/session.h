// The machine a session runs on, and the services the program and its
// calculations use of it: window text, one key, and the end of the program.
#pragma once

#include <optional>
#include <string_view>

#include <torvel/platform/platform.h>
#include <torvel/kit/state.h>

namespace torvel {

// At start-up: the machine every service below uses, its signals taken and
// the printout handed over when one ends the program.
void attach_platform(platform& machine);
platform& machine();

// Window text, written after standard output's buffer has been emptied.
void window_text(std::string_view text);

// One key without echo; standard output is emptied first. When the terminal
// has gone away the program ends (status 1), so the caller never sees
// `keyboard::gone` and cannot wait for ever.
int read_key();
bool keyboard_present();

// One of the `allowed` characters, as typed. With a keyboard, any other key
// sounds the bell and the next is taken; with none, the answer is the next
// character of standard input that is not white space, under the same rule.
// Empty when standard input ends first.
std::optional<char> ask_key(std::string_view allowed);

// Where range tables go: the screen (standard output) or the printer.
void send_ranges_to_screen();
void send_ranges_to_printer();
// The title of the print jobs of the calculation that starts now.
void title_printout(std::string_view title);
// The end of a calculation: its table handed to the printer as one job, and
// the printer's answer to every job it made reported before the session goes on.
void settle_printout();

// Standard output's buffer emptied, never cut into by a signal's hand-over.
void flush_held();

// Restores the screen, hands any printout to the spooler and ends the process.
[[noreturn]] void end_program(int status);

// For a driver that runs many sessions in one process (the fuzzers): called
// by end_program instead of ending the process, after the screen is restored
// and the printout handed over. It must not return (it throws).
using program_ender = void (*)(int status);
void set_program_ender(program_ender end);

// Everything one session leaves behind, put back as at start for the next
// in the same process: every value in `kept`, the range tables' destination,
// and standard output's buffer and any failure it recorded.
void reset(state& kept);

}  // namespace torvel
