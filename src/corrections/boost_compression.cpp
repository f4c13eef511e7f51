// Boost and compression: choices 62, 64 and 66.
#include "corrections/boost_compression.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/text_sink.h"
#include "kit/working_values.h"

namespace torvel::corrections {

// Scales the figure by absolute pressure over atmospheric pressure. With 7.35 PSI of blower
// pressure, 500 becomes 22.05 x 500 / 14.7 = 750; with none, the figure is unchanged. Horsepower
// and compression ratio share it because both are scaled alike.
stored with_blower_pressure(stored figure, stored blower_pressure) {
  ext p = ext(blower_pressure) + atmosphere_psi;
  p = p * figure;
  return store(p / atmosphere_psi);
}

// Neither ratio may be 0, since both end up in a divisor; compute_horsepower_with_compression
// refuses those before calling. From 10 to 12 with 500 HP, the gain is 0.2 / 1200 x 500 x 255 =
// 21.25, giving 521.25.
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

void ask_blower_pressure(corrections_inputs& c) { ask("Enter blower pressure\n", c.blower_pressure); }

// Rings the bell before every read, without a prompt, until NEW is above OLD.
// False when a read finds no number: NEW could then never change.
bool insist_on_higher_ratio(corrections_inputs& c) {
  // An answer that is already higher passes without the message or the bell.
  if (c.new_ratio > c.old_ratio) return true;
  put(console_stream(), "NEW Compression Ratio MUST be > OLD Compression Ratio \n");
  while (!(c.new_ratio > c.old_ratio)) {
    put(console_stream(), "\a");
    // Leaving on a failed read is what ends the loop when input runs out, as the condition above
    // would otherwise stay true forever.
    if (!ask_again(c.new_ratio)) return false;
  }
  return true;
}

}  // namespace

void compute_horsepower_with_blower(input_values in, result_sink& out) {
  put(out, 0, "Estimated HP is %4.2f.\n", with_blower_pressure(in[0].number, in[1].number));
}

// The result is only printed. Unlike the weather corrections, this leaves the horsepower in the
// kept state as it was typed.
void horsepower_with_blower(state& kept) {
  working_values& w = kept.working;
  ask_max_horsepower(w);
  // The blower pressure lives in the kept state and is the same field compression_with_blower asks
  // for, so the two calculations share the last value.
  ask_blower_pressure(kept.corrections);
  const input_value in[] = {{w.max_horsepower}, {kept.corrections.blower_pressure}};
  text_sink out;
  compute_horsepower_with_blower(in, out);
}

void compute_compression_with_blower(input_values in, result_sink& out) {
  put(out, 0, "Estimated effective Compression ratio is %3.2f.\n", with_blower_pressure(in[0].number, in[1].number));
}

void compression_with_blower(state& kept) {
  corrections_inputs& c = kept.corrections;
  ask("Enter original Compression ratio\n", c.compression_ratio);
  ask_blower_pressure(c);
  const input_value in[] = {{c.compression_ratio}, {c.blower_pressure}};
  text_sink out;
  compute_compression_with_blower(in, out);
}

void compute_horsepower_with_compression(input_values in, result_sink& out) {
  stored old_ratio = in[0].number, new_ratio = in[1].number, horsepower = in[2].number;
  // Written as a negated comparison so that a ratio that is not a number is refused too. The menu
  // has already insisted on this order, but other callers reach this function directly.
  if (refuse_if(out, !(new_ratio > old_ratio), "the NEW Compression Ratio is not above the OLD")) return;
  if (refuse_if(out, old_ratio == 0, "the OLD Compression Ratio is 0")) return;
  // NEW above a negative OLD can still be 0.
  if (refuse_if(out, new_ratio == 0, "the NEW Compression Ratio is 0")) return;
  // A figure that could not be put ends the calculation here, so the note never follows a missing
  // result.
  if (!put(out, 0, "NEW Horsepower is %4.2f.\n", compression_horsepower(old_ratio, new_ratio, horsepower))) return;
  // Strictly above: a ratio of exactly 17 gets no note.
  if (new_ratio > 17) out.note("NOTE: Compression Ratio over 17:1 maybe a problem \n");
}

void horsepower_with_compression(state& kept) {
  corrections_inputs& c = kept.corrections;
  working_values& w = kept.working;
  ask("Enter OLD Compression Ratio\n", c.old_ratio);
  ask("Enter NEW Compression Ratio\n", c.new_ratio);
  // Gives up before the horsepower question, because a failed read leaves nothing to calculate
  // with.
  if (refuse_if(!insist_on_higher_ratio(c), "no number was read for the NEW Compression Ratio")) return;
  ask_max_horsepower(w);
  const input_value in[] = {{c.old_ratio}, {c.new_ratio}, {w.max_horsepower}};
  text_sink out;
  compute_horsepower_with_compression(in, out);
}

}  // namespace torvel::corrections
