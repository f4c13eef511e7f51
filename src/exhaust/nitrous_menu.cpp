// The menu calculations of nitrous.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/exhaust/menus.h>

#include <torvel/exhaust/nitrous.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::exhaust {

namespace {

void ask_nitrous_increase(exhaust_inputs& e) { ask("Enter Horsepower increase from Nitrous\n", e.nitrous_increase); }

}  // namespace

void spark_plug_heat_range(state& kept) {
  ask_nitrous_increase(kept.exhaust);
  const input_value in[] = {{kept.exhaust.nitrous_increase}};
  text_sink out;
  compute_spark_plug_heat_range(in, out);
}
void nitrous_timing_retard(state& kept) {
  ask_nitrous_increase(kept.exhaust);
  const input_value in[] = {{kept.exhaust.nitrous_increase}};
  text_sink out;
  compute_nitrous_timing_retard(in, out);
}

}  // namespace torvel::exhaust
