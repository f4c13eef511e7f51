// TORVEL's vehicle figures: quarter-mile estimates, road speed and engine speed.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/vehicle/quarter_mile.h>
#include <torvel/vehicle/speed_tables.h>
