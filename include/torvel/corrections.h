// TORVEL's corrections: boost and compression, bore increase, the weather, pressure units.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include "torvel/numeric.h"

#include "corrections/atmospheric.h"
#include "corrections/boost_compression.h"
#include "corrections/bore_increase.h"
#include "corrections/pressure_units.h"
