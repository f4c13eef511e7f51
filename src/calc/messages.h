// The lines torvel-calc says on standard error, every one through `say`.
#pragma once

#include <string_view>

namespace torvel::calc {

// Writes `line` on standard error as one line, its line end added. A value
// or a path in it came from outside and may hold anything: every byte that
// could break the line or act on the terminal is shown as torvel shows lp's
// words (a line end as ^J, ESC as ^[).
void say(std::string_view line);

}  // namespace torvel::calc
