// Power corrections: horsepower and compression with blower pressure, and
// horsepower after a compression increase.
#pragma once

#include "shell/kit/numeric.h"

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// ((blower pressure + 14.7) x horsepower) / 14.7
stored blower_horsepower(stored horsepower, stored blower_pressure);
// ((blower pressure + 14.7) x compression ratio) / 14.7
stored effective_compression(stored compression_ratio, stored blower_pressure);
// HP + 255 x HP x (NEW / OLD - 1) / (OLD^2 x NEW)
stored compression_horsepower(stored old_ratio, stored new_ratio, stored horsepower);

// ---- Menu calculations ---------------------------------------------------

void horsepower_with_blower();      // 62
void compression_with_blower();     // 64
void horsepower_with_compression(); // 66

}  // namespace torvel::corrections
