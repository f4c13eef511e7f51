// Power corrections: horsepower and compression with blower pressure, and
// horsepower after a compression increase.
#pragma once

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// ((blower pressure + 14.7) x horsepower) / 14.7
float blower_horsepower(float horsepower, float blower_pressure);
// ((blower pressure + 14.7) x compression ratio) / 14.7
float effective_compression(float compression_ratio, float blower_pressure);
// HP + 255 x HP x (NEW / OLD - 1) / (OLD^2 x NEW)
float compression_horsepower(float old_ratio, float new_ratio, float horsepower);

// ---- Menu calculations ---------------------------------------------------

void horsepower_with_blower();      // 62
void compression_with_blower();     // 64
void horsepower_with_compression(); // 66

}  // namespace torvel::corrections
