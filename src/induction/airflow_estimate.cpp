// Three airflow estimates for one engine, at 5 and 28 inches of depression.
#include <torvel/induction/airflow_estimate.h>

#include <torvel/induction/fuel_carburetor.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>

namespace torvel::induction {

stored cubic_inches_per_cfm() { return store(2.8); }

stored fixed_flow_5_inches(stored engine_size, stored k) { return store(ext(engine_size) / k); }

stored fixed_flow_28_inches(stored engine_size, stored k) {
  // The 28-inch factor is never stored: it stays in extended precision.
  ext factor = ext(k) / 2.366;
  return store(engine_size / factor);
}

stored exhaust_flow(stored intake_flow) { return store(ext(intake_flow) * 0.7); }

stored intake_flow_28_inches(stored cubic_inches, ext horsepower_per_ci, stored cylinders) {
  ext size_part = ext(cubic_inches) / cubic_inches_divisor;
  ext power_part = horsepower_per_ci / horsepower_per_ci_divisor;
  ext flow = size_part * power_part;
  flow = flow * 8;
  flow = flow / cylinders;
  return store(flow);
}

stored horsepower_flow(stored engine_size, stored horsepower, stored cylinders) {
  return intake_flow_28_inches(engine_size, ext(horsepower) / engine_size, cylinders);
}

stored cylinder_flow_28_inches(stored total, stored cylinders) {
  // The per-cylinder flow is held as a double, not stored to single precision.
  double per_cylinder = static_cast<double>(ext(total) / cylinders);
  return store(per_cylinder * root(9.333333333333334));
}

void compute_fixed_flow(stored engine_size, result_sink& out) {
  stored k = cubic_inches_per_cfm();
  stored intake_5 = fixed_flow_5_inches(engine_size, k);
  stored exhaust_5 = exhaust_flow(intake_5);
  stored intake_28 = fixed_flow_28_inches(engine_size, k);
  stored exhaust_28 = exhaust_flow(intake_28);
  out.text("Ver 2.41/2.5 Routine fixed flow for cubic inch\n");
  put(out, 0, "Intake flow %3.2f CFM, Exhaust flow %3.2f CFM @5 inches\n", intake_5, exhaust_5);
  put(out, 2, "Intake flow %3.2f CFM, Exhaust flow %3.2f CFM @28 inches\n\n", intake_28, exhaust_28);
}

// An undefined estimate is refused on its own; the dialogue goes on so that
// the answers already typed for the next prompts are not taken as a menu choice.
void compute_flow_from_horsepower(stored engine_size, stored cylinders, stored horsepower, result_sink& out) {
  if (refuse_if(out, engine_size == 0, "the engine size is 0")) return;
  if (refuse_if(out, cylinders == 0, "the number of cylinders is 0")) return;
  stored intake = horsepower_flow(engine_size, horsepower, cylinders);
  stored exhaust = exhaust_flow(intake);
  // The caption belongs to its line: neither shows without the other.
  if (refuse_if(out, !all_finite(intake, exhaust, horsepower), beyond_single)) return;
  out.text("Based on CubicInch and horsepower\n");
  put(out, 4, "Intake flow %3.2f CFM, exhaust flow %3.2f CFM @28 inches for %4.1f HP\n\n", intake, exhaust,
      horsepower);
}

// Not the common range-table loop: nothing is asked for it, it runs from
// 0.80 to the double 1.1 itself in steps of 0.03, with no allowance.
void compute_flow_over_efficiency(stored engine_size, stored max_rpm, stored cylinders, result_sink& out) {
  if (refuse_if(out, cylinders == 0, "the number of cylinders is 0")) return;
  out.text("Based on Cubic Inches, RPM and Volumetric Efficiency\n");
  out.headers(
      "Intake Flow        Exhaust Flow   @28 inches  Volumetric\n"
      "   CFM                 CFM                    Efficiency\n");
  // Always eleven rows: the stored v of the last is 1.0999997854232788.
  for (stored efficiency = store(0.8); ext(efficiency) <= 1.1; efficiency = store(ext(efficiency) + 0.03)) {
    // The total flow is the carburetor's size in CFM at this efficiency.
    stored total = carburetor_cfm(engine_size, max_rpm, efficiency);
    stored intake = cylinder_flow_28_inches(total, cylinders);
    stored exhaust = exhaust_flow(intake);
    put_row(out, efficiency, "  %3.2f              %3.2f                     %1.2f\n", intake, exhaust, efficiency);
  }
}

void compute_airflow_estimate(input_values in, result_sink& out) {
  stored engine_size = in[0].number, cylinders = in[1].number, horsepower = in[2].number, max_rpm = in[3].number;
  compute_fixed_flow(engine_size, out);
  compute_flow_from_horsepower(engine_size, cylinders, horsepower, out);
  compute_flow_over_efficiency(engine_size, max_rpm, cylinders, out);
}

}  // namespace torvel::induction
