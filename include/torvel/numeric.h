// TORVEL's numeric types: `stored`, the single-precision value every figure
// is kept in (made from a float, read back with value()), and `ext`, the
// extended type the formulas compute in.
#pragma once

// How the library was built: the extended type must be the same one here.
#include <torvel/config.h>

#include <torvel/kit/numeric.h>
