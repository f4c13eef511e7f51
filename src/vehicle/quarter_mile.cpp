// Quarter-mile speed and horsepower estimates from the weight of car plus driver.
#include <torvel/vehicle/quarter_mile.h>

#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>

namespace torvel::vehicle {

stored quarter_mile_mph(stored horsepower, stored weight) {
  // The exponent in force is 0.3333333 rounded to single precision,
  // 0.333333313465118408203125: neither 0.3333333 nor a third.
  stored exponent = store(0.3333333);
  ext p = power(ext(horsepower) / weight, exponent);
  return store(221 * p + 10);
}

stored quarter_mile_horsepower(stored mph, stored weight) {
  ext f = ext(mph) * 0.00426;
  return store(((f * f) * f) * weight);
}

stored quarter_mile_horsepower_stored_factor(stored mph, stored weight) {
  // The table rounds the factor before cubing it, so its rows can end a cent
  // below the single estimate for the same speed.
  stored f = store(ext(mph) * 0.00426);
  return store(((ext(f) * f) * f) * weight);
}

stored elapsed_time_horsepower(stored elapsed_time, stored weight) {
  ext work = 195 * ext(weight);
  ext cube = (ext(elapsed_time) * elapsed_time) * elapsed_time;
  return store(work / cube);
}

void compute_estimate_mph(input_values in, result_sink& out) {
  stored horsepower = in[0].number, weight = in[1].number;
  if (refuse_if(out, weight == 0, "the weight of car plus driver is 0")) return;
  // A fractional power of a negative number has no real value.
  if (refuse_if(out, ext(horsepower) / weight < 0, "the horsepower-to-weight ratio is negative")) return;
  put(out, 0, "Estimated MPH is %3.2f.\n", quarter_mile_mph(horsepower, weight));
}

void compute_horsepower_for_mph(input_values in, result_sink& out) {
  put(out, 0, "Required horsepower is %4.2f.\n", quarter_mile_horsepower(in[0].number, in[1].number));
}

void compute_horsepower_over_mph_range(input_values in, result_sink& out) {
  stored weight = in[1].number;
  run_range(out, *in[0].sweep,
        " Required               @\n"
        "Horsepower             MPH\n",
        [&out, weight](stored x) {
          put_row(out, x, "  %4.2f              %3.1f\n", quarter_mile_horsepower_stored_factor(x, weight), x);
        });
}

void compute_horsepower_over_et_range(input_values in, result_sink& out) {
  stored weight = in[1].number;
  // This table has no header lines; its rows read like single results.
  run_range(out, *in[0].sweep, "", [&out, weight](stored x) {
    if (x == 0) {
      out.table_message(row_left_out(x, "the elapsed time is 0"));
      return;
    }
    put_row(out, x, "Required horsepower is %4.2f for %2.3f ET.\n", elapsed_time_horsepower(x, weight), x);
  });
}

}  // namespace torvel::vehicle
