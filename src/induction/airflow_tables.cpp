// Airflow range tables: choices 25, 26 and 27.
#include <torvel/induction/airflow_tables.h>

#include <cmath>
#include <string>
#include <torvel/induction/airflow_estimate.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>

namespace torvel::induction {

// Produces three range tables. Each compute function refuses a zero divisor first, then hands
// run_range the header text and a callback that prints the row for one swept value. In the two
// tables whose factor is the same for every row, factor_from works it out once into a local
// variable that the row callback reads by reference. The formulas calculate in ext and round to
// stored at chosen points, so moving a store call can change printed digits.
airflow airflow_for_size(stored cubic_inches, stored horsepower_per_ci, stored cylinders) {
  stored intake = intake_flow_28_inches(cubic_inches, horsepower_per_ci, cylinders);
  return {intake, exhaust_flow(intake)};
}

// Stored at each of its three steps, so the displacement cancels only up to
// those roundings.
cfm_factor horsepower_per_cfm(stored engine_size, stored cylinders) {
  // For 350 cubic inches and 8 cylinders, a is 2366, m is 5152 and k about 2.1775 horsepower per
  // CFM.
  stored a = store(8 * (ext(engine_size) / cubic_inches_divisor));
  stored m = store((ext(cylinders) * engine_size) * horsepower_per_ci_divisor);
  stored k = store(ext(m) / a);
  return {a, m, k};
}

stored horsepower_for_flow(stored per_cfm, stored flow) { return store(ext(per_cfm) * flow); }

// Going from 10 to 28 inches gives sqrt(2.8), about 1.673. Two negative depressions work as well,
// since their ratio is positive.
stored depression_factor(stored old_depression, stored new_depression) {
  return store(root(ext(new_depression) / old_depression));
}

stored flow_at_depression(stored flow, stored factor) { return store(ext(flow) * factor); }

namespace {

// The factor of choices 26 and 27, worked out between the header lines and
// the first row into `factor`; one beyond single precision ends the table there.
template <class Compute>
auto factor_from(result_sink& out, stored& factor, Compute compute) {
  // The closure holds factor by reference, so the caller's variable must outlive the run_range
  // call; compute is copied because the parameter is gone once this function returns.
  return [&out, &factor, compute] {
    factor = compute();
    return !refuse_if(out, !isfinite(factor), beyond_single);
  };
}

}  // namespace

void compute_airflow_over_size_range(input_values in, result_sink& out) {
  stored cylinders = in[1].number, horsepower_per_ci = in[2].number;
  // The intake formula divides by the cylinder count, so this has to come before the sweep starts.
  if (refuse_if(out, cylinders == 0, "the number of cylinders is 0")) return;
  run_range(out, *in[0].sweep,
        "Intake Flow        Exhaust Flow   @28 inches  CubicInches\n"
        "   CFM                 CFM\n",
        [&out, cylinders, horsepower_per_ci](stored cubic_inches) {
          airflow flow = airflow_for_size(cubic_inches, horsepower_per_ci, cylinders);
          put_row(out, cubic_inches, "  %3.2f              %3.2f                    %4.1f CI\n", flow.intake,
                  flow.exhaust, cubic_inches);
        });
}

void compute_horsepower_over_airflow_range(input_values in, result_sink& out) {
  stored engine_size = in[0].number, cylinders = in[2].number;
  // With a size of 0 both a and m would be 0, and k would be 0 / 0.
  if (refuse_if(out, engine_size == 0, "the engine size is 0")) return;
  stored factor;
  run_range(
out, *in[1].sweep, " Intake Flow        HorsePower\nCFM @28 inches\n",
      [&out, &factor](stored flow) {
        put_row(out, flow, "   %3.2f             %3.2f\n", flow, horsepower_for_flow(factor, flow));
      },
      factor_from(out, factor, [engine_size, cylinders] {
        cfm_factor f = horsepower_per_cfm(engine_size, cylinders);
        // If a overflowed to infinity while m stayed finite, k would come out as 0 and pass the
        // isfinite test in factor_from; NAN makes that test fail.
        return all_finite(f.a, f.m) ? f.k : NAN;  // a step beyond single precision spoils k
      }));
}

void compute_airflow_at_new_depression(input_values in, result_sink& out) {
  stored old_depression = in[1].number, new_depression = in[2].number;
  // Both depressions stand in the second header line, which must never show inf.
  if (refuse_if(out, !all_finite(old_depression, new_depression), beyond_single)) return;
  if (refuse_if(out, old_depression == 0, "the OLD depression is 0")) return;
  // A new depression of 0 is let through and gives a factor of 0. Otherwise the signs must agree:
  // 10 to -28 is refused, -10 to -28 is not.
  if (refuse_if(out, new_depression != 0 && (new_depression < 0) != (old_depression < 0),
                "the flow factor would be the square root of a negative number"))
    return;
  std::string headers = " Old Flow        New Flow\n";
  append_fixed(headers, "CFM @ %2.1f       CFM @ %2.1f\n", old_depression, new_depression);
  stored factor;
  run_range(
out, *in[0].sweep, headers,
      [&out, &factor](stored flow) {
        put_row(out, flow, "  %3.2f          %3.2f\n", flow, flow_at_depression(flow, factor));
      },
      factor_from(out, factor, [old_depression, new_depression] {
        return depression_factor(old_depression, new_depression);
      }));
}

}  // namespace torvel::induction
