// The program's top: start-up, the banner, the menu loop and the pause.
#pragma once

#include <torvel/platform/platform.h>
#include <torvel/kit/state.h>

namespace torvel {

// Sets up the screen, draws the banner and runs the menus with `kept` until
// choice 0 or the end of input, which end the process through end_program:
// it never returns.
[[noreturn]] void run_program(platform& machine, state& kept);

}  // namespace torvel
