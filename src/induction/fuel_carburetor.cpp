// Choices 29 and 30: fuel pump pressure at a standstill and carburetor airflow.
#include "induction/fuel_carburetor.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/text_sink.h"
#include "kit/working_values.h"

namespace torvel::induction {

// Computes a fuel pump pressure from the car's acceleration, and a carburetor airflow from engine
// size, RPM and volumetric efficiency. Each menu function asks for its inputs, keeps them in the
// state, and passes them in a fixed order to a compute function that reports one line.
stored fuel_pump_pressure(stored acceleration) {
  ext p = ext(acceleration) * 8.0;
  p = p + 4.5;
  return store(p);
}

stored carburetor_cfm(stored engine_size, stored rpm, stored efficiency) {
  ext c = ext(engine_size) * rpm;
  // 350 CI at 6000 RPM gives 607.64 here, and an efficiency of 0.85 brings it to 516.49 CFM.
  c = c / 3456;
  c = c * efficiency;
  return store(c);
}

void compute_fuel_pump_pressure(input_values in, result_sink& out) {
  put(out, 0, "Minimum fuel pump pressure at stand still before regulator %4.2f PSI\n",
      fuel_pump_pressure(in[0].number));
}

void minimum_fuel_pump_pressure(state& kept) {
  stored& acceleration = kept.induction.fuel.acceleration;
  ask("Enter Maximum car acceleration in G's X.XX\n", acceleration);
  const input_value in[] = {{acceleration}};
  text_sink out;
  compute_fuel_pump_pressure(in, out);
}

void compute_carburetor_size(input_values in, result_sink& out) {
  // The only divisor is a constant, so no input needs a zero check; put refuses a result that is
  // not finite.
  put(out, 0, "Carburetor size is %4.2f CFM\n", carburetor_cfm(in[0].number, in[1].number, in[2].number));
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
