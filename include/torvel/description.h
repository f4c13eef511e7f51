// Each calculation described once: its name, its inputs and results with
// their units, and one compute function that reports its results to a
// `result_sink`, as the program and torvel-calc call it. The descriptions
// themselves (`geometry::cubic_inches_calc`, ...) stand in the subsystems'
// headers.
#pragma once

#include <torvel/numeric.h>

#include <torvel/kit/description.h>
