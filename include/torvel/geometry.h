// TORVEL's engine geometry: displacement, bore and stroke, rod ratios, piston speed;
// and in double precision, the static and dynamic compression ratios.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h). The menu
// calculations declared beside them ask and print on the program's console
// and are not for use from a library.
#pragma once

#include "torvel/numeric.h"

#include "geometry/displacement.h"
#include "geometry/compression_ratio.h"
#include "geometry/piston_speed.h"
#include "geometry/rod_ratios.h"
