// Boost and compression: choices 62, 64 and 66.
#include "corrections/boost_compression.h"

#include "shell/kit/number_input.h"
#include "shell/kit/numeric.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::corrections {

stored blower_horsepower(stored horsepower, stored blower_pressure) {
  ext p = ext(blower_pressure) + 14.7;
  p = p * horsepower;
  return store(p / 14.7);
}

stored effective_compression(stored compression_ratio, stored blower_pressure) {
  ext p = ext(blower_pressure) + 14.7;
  p = p * compression_ratio;
  return store(p / 14.7);
}

stored compression_horsepower(stored old_ratio, stored new_ratio, stored horsepower) {
  ext q = ext(new_ratio) / old_ratio;
  q = q - 1;
  q = q / ((ext(old_ratio) * old_ratio) * new_ratio);
  q = q * horsepower;
  q = q * 255;
  q = q + horsepower;
  return store(q);
}

namespace {

stored blower_pressure;
stored compression_ratio;
stored old_ratio;
stored new_ratio;
stored estimate;

void ask_blower_pressure() { ask("Enter blower pressure\n", blower_pressure); }

// Rings the bell before every read, without a prompt, until NEW is above OLD.
// False when a read finds no number: NEW could then never change.
bool insist_on_higher_ratio() {
  if (new_ratio > old_ratio) return true;
  put(console_stream(), "NEW Compression Ratio MUST be > OLD Compression Ratio \n");
  while (!(new_ratio > old_ratio)) {
    put(console_stream(), "\a");
    if (!read_number(standard_input(), new_ratio)) return false;
  }
  return true;
}

}  // namespace

void horsepower_with_blower() {
  ask_max_horsepower();
  ask_blower_pressure();
  estimate = blower_horsepower(max_horsepower, blower_pressure);
  put(result_stream(), "Estimated HP is %4.2f.\n", estimate);
}

void compression_with_blower() {
  ask("Enter original Compression ratio\n", compression_ratio);
  ask_blower_pressure();
  estimate = effective_compression(compression_ratio, blower_pressure);
  put(result_stream(), "Estimated effective Compression ratio is %3.2f.\n", estimate);
}

void horsepower_with_compression() {
  ask("Enter OLD Compression Ratio\n", old_ratio);
  ask("Enter NEW Compression Ratio\n", new_ratio);
  if (refuse_if(!insist_on_higher_ratio(), "no number was read for the NEW Compression Ratio")) return;
  ask_max_horsepower();
  if (refuse_if(old_ratio == 0, "the OLD Compression Ratio is 0")) return;
  // NEW above a negative OLD can still be 0.
  if (refuse_if(new_ratio == 0, "the NEW Compression Ratio is 0")) return;
  estimate = compression_horsepower(old_ratio, new_ratio, max_horsepower);
  if (!put(result_stream(), "NEW Horsepower is %4.2f.\n", estimate)) return;
  if (new_ratio > 17) put(console_stream(), "NOTE: Compression Ratio over 17:1 maybe a problem \n");
}

}  // namespace torvel::corrections
