// Power corrections: horsepower and compression with blower pressure, and
// horsepower after a compression increase.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::corrections {

// The atmosphere's pressure in PSI, which a blower's pressure adds to.
inline const ext atmosphere_psi = 14.7;

// ---- Formulas: stored inputs in, stored result out ------------------------

// ((blower pressure + 14.7) x figure) / 14.7: the horsepower, or the
// compression ratio, the blower's pressure raises
stored with_blower_pressure(stored figure, stored blower_pressure);
// HP + 255 x HP x (NEW / OLD - 1) / (OLD^2 x NEW)
stored compression_horsepower(stored old_ratio, stored new_ratio, stored horsepower);

// ---- Menu calculations ---------------------------------------------------

void horsepower_with_blower(state& kept);      // 62
void compression_with_blower(state& kept);     // 64
void horsepower_with_compression(state& kept); // 66

}  // namespace torvel::corrections
