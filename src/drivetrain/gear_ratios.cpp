// Gear ratios: choices 75, 78 and 81.
#include <torvel/drivetrain/gear_ratios.h>

#include <torvel/kit/numeric.h>
#include <torvel/vehicle/speed_tables.h>

namespace torvel::drivetrain {

// Works out first-gear and rear-axle ratios, with each formula kept apart from the function that
// reads its inputs and reports the result. The compute functions refuse a zero divisor before
// calling the formula, which makes no check itself. Inputs arrive with the speed first, but the
// formulas take it in another place, so the argument order matters.
stored manual_first_gear(stored tread_width, stored mph, stored horsepower) {
  ext t = ext(tread_width) * mph;
  return store(t / horsepower);
}

// The manual ratio divided by 1.8: 10 inches, 130 MPH and 400 HP give 1300 / 720 = 1.806, against
// 3.25 for a manual.
stored automatic_first_gear(stored tread_width, stored mph, stored horsepower) {
  ext t = ext(tread_width) * mph;
  ext p = ext(horsepower) * 1.8;
  return store(t / p);
}

// With 28 inches, 6000 RPM and 120 MPH: 84000 / 20160 = 4.167.
stored rear_gear(stored tire_diameter, stored rpm, stored mph) {
  ext t = ext(tire_diameter) / 2;
  t = t * rpm;
  ext v = vehicle::speed_factor * mph;
  return store(t / v);
}

void compute_first_gear_manual(input_values in, result_sink& out) {
  stored mph = in[0].number, tread_width = in[1].number, horsepower = in[2].number;
  if (refuse_if(out, horsepower == 0, "the horsepower is 0")) return;
  put(out, 0, "First gear ratio is %2.3f\n", manual_first_gear(tread_width, mph, horsepower));
}

void compute_first_gear_automatic(input_values in, result_sink& out) {
  stored mph = in[0].number, tread_width = in[1].number, horsepower = in[2].number;
  if (refuse_if(out, horsepower == 0, "the horsepower is 0")) return;
  put(out, 0, "First gear ratio is %2.3f\n", automatic_first_gear(tread_width, mph, horsepower));
}

void compute_rear_gear_ratio(input_values in, result_sink& out) {
  stored mph = in[0].number, tire_diameter = in[1].number, max_rpm = in[2].number;
  if (refuse_if(out, mph == 0, "the speed is 0")) return;
  put(out, 0, "Rear gear ratio is %2.3f\n", rear_gear(tire_diameter, max_rpm, mph));
}

}  // namespace torvel::drivetrain
