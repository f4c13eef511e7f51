// Airflow range tables: choices 25, 26 and 27.
#include "induction/airflow_tables.h"

#include <cmath>
#include <string>

#include "induction/airflow_estimate.h"
#include "kit/numeric.h"
#include "kit/range_table.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::induction {

airflow airflow_for_size(stored cubic_inches, stored horsepower_per_ci, stored cylinders) {
  stored intake = intake_flow_28_inches(cubic_inches, horsepower_per_ci, cylinders);
  return {intake, exhaust_flow(intake)};
}

// Stored at each of its three steps, so the displacement cancels only up to
// those roundings.
cfm_factor horsepower_per_cfm(stored engine_size, stored cylinders) {
  stored a = store(8 * (ext(engine_size) / cubic_inches_divisor));
  stored m = store((ext(cylinders) * engine_size) * horsepower_per_ci_divisor);
  stored k = store(ext(m) / a);
  return {a, m, k};
}

stored horsepower_for_flow(stored per_cfm, stored flow) { return store(ext(per_cfm) * flow); }

stored depression_factor(stored old_depression, stored new_depression) {
  return store(root(ext(new_depression) / old_depression));
}

stored flow_at_depression(stored flow, stored factor) { return store(ext(flow) * factor); }

namespace {

void ask_cylinders(induction_inputs& in) { ask("Enter Number of Cylinders \n", in.tables.cylinders); }

// The factor of choices 26 and 27, worked out between the header lines and
// the first row into `factor`; one beyond single precision ends the table there.
template <class Compute>
auto factor_from(stored& factor, Compute compute) {
  return [&factor, compute] {
    factor = compute();
    return !refuse_if(!isfinite(factor), beyond_single);
  };
}

}  // namespace

void airflow_over_size_range(state& kept) {
  auto& t = kept.induction.tables;
  range& r = ask_range(kept.sweep, "Enter LOWEST CubicInch\n", "Enter HIGHEST CubicInch\n",
                       "Show flow every xx.x CubicInch\n");
  ask_cylinders(kept.induction);
  ask("Enter HorsePower per CubicInch\n", t.horsepower_per_ci);
  if (refuse_if(t.cylinders == 0, "the number of cylinders is 0")) return;
  run_range(r,
            "Intake Flow        Exhaust Flow   @28 inches  CubicInches\n"
            "   CFM                 CFM\n",
            [&t](stored cubic_inches) {
              airflow flow = airflow_for_size(cubic_inches, t.horsepower_per_ci, t.cylinders);
              put_row(cubic_inches, "  %3.2f              %3.2f                    %4.1f CI\n", flow.intake,
                      flow.exhaust, cubic_inches);
            });
}

void horsepower_over_airflow_range(state& kept) {
  working_values& w = kept.working;
  auto& t = kept.induction.tables;
  ask_engine_size(w);  // before the range prompts, unlike the other tables
  range& r = ask_range(kept.sweep, "Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                       "Show HorsePower every xx.x CFM\n");
  ask_cylinders(kept.induction);
  if (refuse_if(w.engine_size == 0, "the engine size is 0")) return;
  stored factor;
  run_range(
      r, " Intake Flow        HorsePower\nCFM @28 inches\n",
      [&factor](stored flow) {
        put_row(flow, "   %3.2f             %3.2f\n", flow, horsepower_for_flow(factor, flow));
      },
      factor_from(factor, [&w, &t] {
        cfm_factor f = horsepower_per_cfm(w.engine_size, t.cylinders);
        return all_finite(f.a, f.m) ? f.k : NAN;  // a step beyond single precision spoils k
      }));
}

void airflow_at_new_depression(state& kept) {
  auto& t = kept.induction.tables;
  range& r = ask_range(kept.sweep, "Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                       "Show flow every x.xx CFM\n");
  ask("Enter OLD Presure/depression xx.x\n", t.old_depression);
  ask("Enter NEW Pressure/depression xx.x\n", t.new_depression);
  // Both depressions stand in the second header line, which must never show inf.
  if (refuse_if(!all_finite(t.old_depression, t.new_depression), beyond_single)) return;
  if (refuse_if(t.old_depression == 0, "the OLD depression is 0")) return;
  if (refuse_if(t.new_depression != 0 && (t.new_depression < 0) != (t.old_depression < 0),
                "the flow factor would be the square root of a negative number"))
    return;
  std::string headers = " Old Flow        New Flow\n";
  append_fixed(headers, "CFM @ %2.1f       CFM @ %2.1f\n", t.old_depression, t.new_depression);
  stored factor;
  run_range(
      r, headers,
      [&factor](stored flow) { put_row(flow, "  %3.2f          %3.2f\n", flow, flow_at_depression(flow, factor)); },
      factor_from(factor, [&t] { return depression_factor(t.old_depression, t.new_depression); }));
}

}  // namespace torvel::induction
