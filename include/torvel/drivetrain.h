// TORVEL's drivetrain: gear ratios and tire diameter; and in double precision
// (kit/real.h), tire sizes and the gear chart.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/drivetrain/gear_ratios.h>
#include <torvel/drivetrain/gear_chart.h>
#include <torvel/drivetrain/tire_diameter.h>
#include <torvel/drivetrain/tire_size.h>
