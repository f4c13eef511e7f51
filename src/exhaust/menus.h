// The menu calculations of exhaust and nitrous: each asks its inputs on the console,
// keeps them in the state and prints through the text sink. They stand on the
// console part of the kit, and so are not in libtorvel.
#pragma once

#include <torvel/kit/state.h>

namespace torvel::exhaust {

// ---- exhaust_sizing

void header_length(state& kept);        // 39
void pipe_diameter(state& kept);        // 41
void minimum_collector(state& kept);    // 43

// ---- nitrous

void spark_plug_heat_range(state& kept);  // 44
void nitrous_timing_retard(state& kept);  // 45

}  // namespace torvel::exhaust
