// TORVEL's range tables: `torvel::range` (LOWEST, HIGHEST and the step, x
// swept in place) and `torvel::with_allowance`, which raises HIGHEST by the
// 0.0001 the interactive tables add so that the last row is not lost to the
// rounding of x. A sweep from 4 to 4.5 by 0.1 as the program sweeps it:
//
//   torvel::range r(torvel::stored(4.0f), torvel::with_allowance(torvel::stored(4.5f)), torvel::stored(0.1f));
//   torvel::run_range(sink, r, "", [&](torvel::stored x) { ... });
//
// A described calculation's range input takes such a range (its HIGHEST
// already raised).
#pragma once

#include <torvel/numeric.h>

#include <torvel/kit/range_table.h>
