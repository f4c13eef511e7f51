// The program-wide working values and the prompts that fill them.
//
// Every value is single precision, 0 at start, and keeps its content until a
// prompt or a calculation stores into it again; a read that finds no number
// leaves the earlier figure in place.
#pragma once

#include <string_view>

namespace torvel {

inline float bore = 0;
inline float stroke = 0;
inline float engine_size = 0;
inline float max_horsepower = 0;
inline float port_diameter = 0;
inline float mph = 0;
inline float max_rpm = 0;

// Writes the prompt to the console stream, then reads one number into `into`.
// A calculation's own inputs are program-wide floats of its own, asked this way.
void ask(std::string_view prompt, float& into);

void ask_bore();
void ask_stroke();
void ask_max_horsepower();
void ask_port_diameter();
void ask_mph();
void ask_engine_size();
void ask_max_rpm();

}  // namespace torvel
