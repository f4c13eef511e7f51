// TORVEL's engine geometry: displacement, bore and stroke, rod ratios, piston speed;
// and in double precision, the static and dynamic compression ratios.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/geometry/displacement.h>
#include <torvel/geometry/compression_ratio.h>
#include <torvel/geometry/piston_speed.h>
#include <torvel/geometry/rod_ratios.h>
