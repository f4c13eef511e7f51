// The menu calculations of boost_compression.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/corrections/menus.h>

#include <torvel/corrections/boost_compression.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::corrections {

namespace {

void ask_blower_pressure(corrections_inputs& c) { ask("Enter blower pressure\n", c.blower_pressure); }
// Rings the bell before every read, without a prompt, until NEW is above OLD.
// False when a read finds no number: NEW could then never change.
bool insist_on_higher_ratio(corrections_inputs& c) {
  if (c.new_ratio > c.old_ratio) return true;
  put(console_stream(), "NEW Compression Ratio MUST be > OLD Compression Ratio \n");
  while (!(c.new_ratio > c.old_ratio)) {
    put(console_stream(), "\a");
    if (!ask_again(c.new_ratio)) return false;
  }
  return true;
}

}  // namespace

void horsepower_with_blower(state& kept) {
  working_values& w = kept.working;
  ask_max_horsepower(w);
  ask_blower_pressure(kept.corrections);
  const input_value in[] = {{w.max_horsepower}, {kept.corrections.blower_pressure}};
  text_sink out;
  compute_horsepower_with_blower(in, out);
}
void compression_with_blower(state& kept) {
  corrections_inputs& c = kept.corrections;
  ask("Enter original Compression ratio\n", c.compression_ratio);
  ask_blower_pressure(c);
  const input_value in[] = {{c.compression_ratio}, {c.blower_pressure}};
  text_sink out;
  compute_compression_with_blower(in, out);
}
void horsepower_with_compression(state& kept) {
  corrections_inputs& c = kept.corrections;
  working_values& w = kept.working;
  ask("Enter OLD Compression Ratio\n", c.old_ratio);
  ask("Enter NEW Compression Ratio\n", c.new_ratio);
  if (refuse_if(!insist_on_higher_ratio(c), "no number was read for the NEW Compression Ratio")) return;
  ask_max_horsepower(w);
  const input_value in[] = {{c.old_ratio}, {c.new_ratio}, {w.max_horsepower}};
  text_sink out;
  compute_horsepower_with_compression(in, out);
}

}  // namespace torvel::corrections
