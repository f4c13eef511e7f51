// The menu calculations of fuel_carburetor.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/induction/menus.h>

#include <torvel/induction/fuel_carburetor.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::induction {

void minimum_fuel_pump_pressure(state& kept) {
  stored& acceleration = kept.induction.fuel.acceleration;
  ask("Enter Maximum car acceleration in G's X.XX\n", acceleration);
  const input_value in[] = {{acceleration}};
  text_sink out;
  compute_fuel_pump_pressure(in, out);
}
void carburetor_size(state& kept) {
  working_values& w = kept.working;
  stored& efficiency = kept.induction.fuel.efficiency;
  ask_engine_size(w);
  ask_max_rpm(w);
  ask("Enter Volumetric Efficiency .XXX\n", efficiency);
  const input_value in[] = {{w.engine_size}, {w.max_rpm}, {efficiency}};
  text_sink out;
  compute_carburetor_size(in, out);
}

}  // namespace torvel::induction
