// Choices 29 and 30: fuel pump pressure at a standstill and carburetor airflow.
#include "induction/fuel_carburetor.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::induction {

stored fuel_pump_pressure(stored acceleration) {
  ext p = ext(acceleration) * 8.0;
  p = p + 4.5;
  return store(p);
}

stored carburetor_cfm(stored engine_size, stored rpm, stored efficiency) {
  ext c = ext(engine_size) * rpm;
  c = c / 3456;
  c = c * efficiency;
  return store(c);
}

void minimum_fuel_pump_pressure(state& kept) {
  stored& acceleration = kept.induction.fuel.acceleration;
  ask("Enter Maximum car acceleration in G's X.XX\n", acceleration);
  stored pressure = fuel_pump_pressure(acceleration);
  put(result_stream(), "Minimum fuel pump pressure at stand still before regulator %4.2f PSI\n", pressure);
}

void carburetor_size(state& kept) {
  working_values& w = kept.working;
  stored& efficiency = kept.induction.fuel.efficiency;
  ask_engine_size(w);
  ask_max_rpm(w);
  ask("Enter Volumetric Efficiency .XXX\n", efficiency);
  stored airflow = carburetor_cfm(w.engine_size, w.max_rpm, efficiency);
  put(result_stream(), "Carburetor size is %4.2f CFM\n", airflow);
}

}  // namespace torvel::induction
