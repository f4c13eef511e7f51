// The prompts that fill the working values and a calculation's own inputs.
#pragma once

#include <string_view>

#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel {

// Writes the prompt to the console stream, then reads one number into `into`.
void ask(std::string_view prompt, stored& into);

// Reads one more number into `into` with no prompt, for a calculation that
// insists on a better answer. False when the answer held no number.
bool ask_again(stored& into);

void ask_bore(working_values& w);
void ask_stroke(working_values& w);
void ask_max_horsepower(working_values& w);
void ask_port_diameter(working_values& w);
void ask_mph(working_values& w);
void ask_engine_size(working_values& w);
void ask_max_rpm(working_values& w);

// The LOWEST, HIGHEST and step prompts, in that order, into the kept range,
// which the sweep then runs in place.
range& ask_range(range& kept, std::string_view lowest, std::string_view highest, std::string_view step);

}  // namespace torvel
