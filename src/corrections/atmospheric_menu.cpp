// The menu calculations of atmospheric.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/corrections/menus.h>

#include <torvel/corrections/atmospheric.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::corrections {

namespace {

void correct_for(const weather_correction& correction, compute_function compute, state& kept) {
  corrections_inputs& c = kept.corrections;
  working_values& w = kept.working;
  ask(correction.old_prompt, c.old_reading);
  ask(correction.new_prompt, c.new_reading);
  ask_max_horsepower(w);
  const input_value in[] = {{c.old_reading}, {c.new_reading}, {w.max_horsepower}};
  keeping_sink<1> out;
  compute(input_values(in), out);
  // A figure single precision cannot hold is refused, and the typed horsepower stays stored.
  out.keep_shown(0, w.max_horsepower);
}

}  // namespace

void temperature_correction(state& kept) { correct_for(temperature, compute_temperature_correction, kept); }
void humidity_correction(state& kept) { correct_for(humidity, compute_humidity_correction, kept); }
void barometer_correction(state& kept) { correct_for(barometer, compute_barometer_correction, kept); }

}  // namespace torvel::corrections
