// The program-wide working values and the prompts that fill them.
//
// Every value is single precision, 0 at start, and keeps its content until a
// prompt or a calculation stores into it again; a read that finds no number
// leaves the earlier figure in place.
#pragma once

#include <string_view>

#include "shell/kit/numeric.h"

namespace torvel {

inline stored bore;
inline stored stroke;
inline stored engine_size;
inline stored max_horsepower;
inline stored port_diameter;
inline stored mph;
inline stored max_rpm;

// Writes the prompt to the console stream, then reads one number into `into`.
// A calculation's own inputs are program-wide stored values of its own, asked this way.
void ask(std::string_view prompt, stored& into);

void ask_bore();
void ask_stroke();
void ask_max_horsepower();
void ask_port_diameter();
void ask_mph();
void ask_engine_size();
void ask_max_rpm();

}  // namespace torvel
