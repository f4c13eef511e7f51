// TORVEL's corrections: boost and compression, bore increase, the weather, pressure units.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h). The menu
// calculations declared beside them ask and print on the program's console
// and are not for use from a library.
#pragma once

#include "torvel/numeric.h"

#include "corrections/atmospheric.h"
#include "corrections/boost_compression.h"
#include "corrections/bore_increase.h"
#include "corrections/pressure_units.h"
