// TORVEL's corrections: boost and compression, bore increase, the weather, pressure units.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/corrections/atmospheric.h>
#include <torvel/corrections/boost_compression.h>
#include <torvel/corrections/bore_increase.h>
#include <torvel/corrections/pressure_units.h>
