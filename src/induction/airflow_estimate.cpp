// Three airflow estimates for one engine, at 5 and 28 inches of depression.
#include "induction/airflow_estimate.h"

#include "shell/kit/numeric.h"
#include "shell/kit/range_table.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::induction {

stored cubic_inches_per_cfm() { return store(2.8); }

stored fixed_flow_5_inches(stored engine_size, stored k) { return store(ext(engine_size) / k); }

stored fixed_flow_28_inches(stored engine_size, stored k) {
  // The 28-inch factor is never stored: it stays in extended precision.
  ext factor = ext(k) / 2.366;
  return store(engine_size / factor);
}

stored exhaust_flow(stored intake_flow) { return store(ext(intake_flow) * 0.7); }

stored horsepower_flow(stored engine_size, stored horsepower, stored cylinders) {
  ext size_part = ext(engine_size) / 1.1834319526627217;
  ext power_part = (ext(horsepower) / engine_size) / 1.84;
  ext flow = size_part * power_part;
  flow = flow * 8;
  flow = flow / cylinders;
  return store(flow);
}

stored total_flow(stored engine_size, stored max_rpm, stored efficiency) {
  ext t = (ext(engine_size) * max_rpm) / 3456;
  return store(t * efficiency);
}

stored cylinder_flow_28_inches(stored total, stored cylinders) {
  // The per-cylinder flow is held as a double, not stored to single precision.
  double per_cylinder = static_cast<double>(ext(total) / cylinders);
  return store(per_cylinder * root(9.333333333333334));
}

namespace {

stored cylinders;
stored k;
stored intake_5, exhaust_5;
stored intake_28, exhaust_28;
stored intake_hp, exhaust_hp;
stored total, intake, exhaust;
stored efficiency;

void fixed_flow() {
  intake_5 = fixed_flow_5_inches(engine_size, k);
  exhaust_5 = exhaust_flow(intake_5);
  intake_28 = fixed_flow_28_inches(engine_size, k);
  exhaust_28 = exhaust_flow(intake_28);
  put(result_stream(), "Ver 2.41/2.5 Routine fixed flow for cubic inch\n");
  put(result_stream(), "Intake flow %3.2f CFM, Exhaust flow %3.2f CFM @5 inches\n", intake_5, exhaust_5);
  put(result_stream(), "Intake flow %3.2f CFM, Exhaust flow %3.2f CFM @28 inches\n\n", intake_28, exhaust_28);
}

// An undefined estimate is refused on its own; the dialogue goes on so that
// the answers already typed for the next prompts are not taken as a menu choice.
void flow_from_horsepower() {
  if (refuse_if(engine_size == 0, "the engine size is 0")) return;
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  intake_hp = horsepower_flow(engine_size, max_horsepower, cylinders);
  exhaust_hp = exhaust_flow(intake_hp);
  // The caption belongs to its line: neither shows without the other.
  if (refuse_if(!all_finite(intake_hp, exhaust_hp, max_horsepower), beyond_single)) return;
  put(result_stream(), "Based on CubicInch and horsepower\n");
  put(result_stream(), "Intake flow %3.2f CFM, exhaust flow %3.2f CFM @28 inches for %4.1f HP\n\n", intake_hp,
      exhaust_hp, max_horsepower);
}

// Not the common range-table loop: nothing is asked for it, it runs from
// 0.80 to the double 1.1 itself in steps of 0.03, with no allowance.
void flow_over_efficiency() {
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  put(result_stream(), "Based on Cubic Inches, RPM and Volumetric Efficiency\n");
  put(range_stream(),
      "Intake Flow        Exhaust Flow   @28 inches  Volumetric\n"
      "   CFM                 CFM                    Efficiency\n");
  // Always eleven rows: the stored v of the last is 1.0999997854232788.
  for (efficiency = store(0.8); ext(efficiency) <= 1.1; efficiency = store(ext(efficiency) + 0.03)) {
    total = total_flow(engine_size, max_rpm, efficiency);
    intake = cylinder_flow_28_inches(total, cylinders);
    exhaust = exhaust_flow(intake);
    put_row(efficiency, "  %3.2f              %3.2f                     %1.2f\n", intake, exhaust, efficiency);
  }
}

}  // namespace

void airflow_estimate() {
  k = cubic_inches_per_cfm();
  ask_engine_size();
  fixed_flow();
  ask("Enter Number of cylinders \n", cylinders);
  ask_max_horsepower();
  flow_from_horsepower();
  ask_max_rpm();
  flow_over_efficiency();
}

}  // namespace torvel::induction
