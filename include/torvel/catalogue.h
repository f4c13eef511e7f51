// Every calculation of TORVEL in one table, in menu-choice order: list them
// with `torvel::catalogue()`, find one by name or choice number with
// `torvel::find_calculation("cubic-inches")`, and run it through its
// description's `compute` with a `result_sink` of your own
// (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/catalogue/catalogue.h>
