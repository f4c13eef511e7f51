// Boost and compression: choices 62, 64 and 66.
#include <torvel/corrections/boost_compression.h>

#include <torvel/kit/numeric.h>

namespace torvel::corrections {

// Multiplies before dividing, all in ext, and stores once. At 14.7 PSI of blower pressure a figure
// of 400 becomes 29.4 x 400 / 14.7 = 800.
stored with_blower_pressure(stored figure, stored blower_pressure) {
  ext p = ext(blower_pressure) + atmosphere_psi;
  p = p * figure;
  return store(p / atmosphere_psi);
}

// Both ratios must be nonzero, which the compute function checks first. From 10 to 12 at 500 HP:
// 0.2 / 1200 x 500 x 255 = 21.25, so 521.25.
stored compression_horsepower(stored old_ratio, stored new_ratio, stored horsepower) {
  ext q = ext(new_ratio) / old_ratio;
  q = q - 1;
  q = q / ((ext(old_ratio) * old_ratio) * new_ratio);
  q = q * horsepower;
  q = q * 255;
  q = q + horsepower;
  return store(q);
}

void compute_horsepower_with_blower(input_values in, result_sink& out) {
  put(out, 0, "Estimated HP is %4.2f.\n", with_blower_pressure(in[0].number, in[1].number));
}

void compute_compression_with_blower(input_values in, result_sink& out) {
  put(out, 0, "Estimated effective Compression ratio is %3.2f.\n", with_blower_pressure(in[0].number, in[1].number));
}

void compute_horsepower_with_compression(input_values in, result_sink& out) {
  stored old_ratio = in[0].number, new_ratio = in[1].number, horsepower = in[2].number;
  // Written as a negation so that equal ratios and a NaN are refused too.
  if (refuse_if(out, !(new_ratio > old_ratio), "the NEW Compression Ratio is not above the OLD")) return;
  if (refuse_if(out, old_ratio == 0, "the OLD Compression Ratio is 0")) return;
  // NEW above a negative OLD can still be 0.
  if (refuse_if(out, new_ratio == 0, "the NEW Compression Ratio is 0")) return;
  if (!put(out, 0, "NEW Horsepower is %4.2f.\n", compression_horsepower(old_ratio, new_ratio, horsepower))) return;
  // Reached only when the horsepower was put out; a ratio of exactly 17 gets no note.
  if (new_ratio > 17) out.note("NOTE: Compression Ratio over 17:1 maybe a problem \n");
}

}  // namespace torvel::corrections
