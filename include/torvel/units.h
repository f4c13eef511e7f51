// TORVEL's units: a number typed with its unit (102.36mm, 5.7L, 14.7psi,
// 29.4C), read and converted to a calculation's own unit by the exact
// definitions, in double precision, or stored in single precision as the
// interactive reader stores a typed answer.
#pragma once

#include <torvel/numeric.h>

#include <torvel/kit/real.h>
#include <torvel/kit/refusal.h>
#include <torvel/kit/units.h>
