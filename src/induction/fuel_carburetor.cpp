// Choices 29 and 30: fuel pump pressure at a standstill and carburetor airflow.
#include <torvel/induction/fuel_carburetor.h>

#include <torvel/kit/numeric.h>

namespace torvel::induction {

// Works out two single figures, pump pressure and carburetor airflow, rounding each to stored only
// once at the end; put refuses the line if the result is not finite.
stored fuel_pump_pressure(stored acceleration) {
  ext p = ext(acceleration) * 8.0;
  p = p + 4.5;
  return store(p);
}

stored carburetor_cfm(stored engine_size, stored rpm, stored efficiency) {
  // 350 cubic inches at 6000 RPM gives 607.64, and an efficiency of 0.85 brings it to 516.49 CFM;
  // the efficiency is a fraction, not a percentage.
  ext c = ext(engine_size) * rpm;
  c = c / 3456;
  c = c * efficiency;
  return store(c);
}

void compute_fuel_pump_pressure(input_values in, result_sink& out) {
  put(out, 0, "Minimum fuel pump pressure at stand still before regulator %4.2f PSI\n",
      fuel_pump_pressure(in[0].number));
}

void compute_carburetor_size(input_values in, result_sink& out) {
  put(out, 0, "Carburetor size is %4.2f CFM\n", carburetor_cfm(in[0].number, in[1].number, in[2].number));
}

}  // namespace torvel::induction
