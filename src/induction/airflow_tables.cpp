// Airflow range tables: choices 25, 26 and 27.
#include "induction/airflow_tables.h"

#include <cmath>
#include <string>

#include "shell/numeric.h"
#include "shell/range_table.h"
#include "shell/streams.h"
#include "shell/working_values.h"

namespace torvel::induction {

airflow airflow_for_size(stored cubic_inches, stored horsepower_per_ci, stored cylinders) {
  ext a = ext(cubic_inches) / 1.1834319526627217;
  ext b = ext(horsepower_per_ci) / 1.84;
  ext i = a * b;
  i = i * 8;
  i = i / cylinders;
  stored intake = store(i);
  return {intake, store(ext(intake) * 0.7)};
}

// Stored at each of its three steps, so the displacement cancels only up to
// those roundings.
cfm_factor horsepower_per_cfm(stored engine_size, stored cylinders) {
  stored a = store(8 * (ext(engine_size) / 1.1834319526627217));
  stored m = store((ext(cylinders) * engine_size) * 1.84);
  stored k = store(ext(m) / a);
  return {a, m, k};
}

stored horsepower_for_flow(stored per_cfm, stored flow) { return store(ext(per_cfm) * flow); }

stored depression_factor(stored old_depression, stored new_depression) {
  return store(root(ext(new_depression) / old_depression));
}

stored flow_at_depression(stored flow, stored factor) { return store(ext(flow) * factor); }

namespace {

stored cylinders;
stored horsepower_per_ci;
stored old_depression;
stored new_depression;
stored factor;

void ask_cylinders() { ask("Enter Number of Cylinders \n", cylinders); }

// The factor of choices 26 and 27, worked out between the header lines and
// the first row; one beyond single precision ends the table there.
template <class Compute>
auto factor_from(Compute compute) {
  return [compute] {
    factor = compute();
    return !refuse_if(!isfinite(factor), beyond_single);
  };
}

}  // namespace

void airflow_over_size_range() {
  range r = ask_range("Enter LOWEST CubicInch\n", "Enter HIGHEST CubicInch\n", "Show flow every xx.x CubicInch\n");
  ask_cylinders();
  ask("Enter HorsePower per CubicInch\n", horsepower_per_ci);
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  run_range(r,
            "Intake Flow        Exhaust Flow   @28 inches  CubicInches\n"
            "   CFM                 CFM\n",
            [](stored cubic_inches) {
              airflow flow = airflow_for_size(cubic_inches, horsepower_per_ci, cylinders);
              put_row(cubic_inches, "  %3.2f              %3.2f                    %4.1f CI\n", flow.intake,
                      flow.exhaust, cubic_inches);
            });
}

void horsepower_over_airflow_range() {
  ask_engine_size();  // before the range prompts, unlike the other tables
  range r = ask_range("Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                      "Show HorsePower every xx.x CFM\n");
  ask_cylinders();
  if (refuse_if(engine_size == 0, "the engine size is 0")) return;
  run_range(
      r, " Intake Flow        HorsePower\nCFM @28 inches\n",
      [](stored flow) { put_row(flow, "   %3.2f             %3.2f\n", flow, horsepower_for_flow(factor, flow)); },
      factor_from([] {
        cfm_factor f = horsepower_per_cfm(engine_size, cylinders);
        return all_finite(f.a, f.m) ? f.k : NAN;  // a step beyond single precision spoils k
      }));
}

void airflow_at_new_depression() {
  range r = ask_range("Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                      "Show flow every x.xx CFM\n");
  ask("Enter OLD Presure/depression xx.x\n", old_depression);
  ask("Enter NEW Pressure/depression xx.x\n", new_depression);
  // Both depressions stand in the second header line, which must never show inf.
  if (refuse_if(!all_finite(old_depression, new_depression), beyond_single)) return;
  if (refuse_if(old_depression == 0, "the OLD depression is 0")) return;
  if (refuse_if(new_depression != 0 && (new_depression < 0) != (old_depression < 0),
                "the flow factor would be the square root of a negative number"))
    return;
  std::string headers = " Old Flow        New Flow\n";
  append_fixed(headers, "CFM @ %2.1f       CFM @ %2.1f\n", old_depression, new_depression);
  run_range(
      r, headers, [](stored flow) { put_row(flow, "  %3.2f          %3.2f\n", flow, flow_at_depression(flow, factor)); },
      factor_from([] { return depression_factor(old_depression, new_depression); }));
}

}  // namespace torvel::induction
