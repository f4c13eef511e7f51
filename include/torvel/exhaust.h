// TORVEL's exhaust: header tubes, collectors and the nitrous adjustments.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/exhaust/exhaust_sizing.h>
#include <torvel/exhaust/nitrous.h>
