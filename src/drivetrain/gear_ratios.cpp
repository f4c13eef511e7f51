// Gear ratios: choices 75, 78 and 81.
#include "drivetrain/gear_ratios.h"

#include "shell/kit/numeric.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::drivetrain {

stored manual_first_gear(stored tread_width, stored mph, stored horsepower) {
  ext t = ext(tread_width) * mph;
  return store(t / horsepower);
}

stored automatic_first_gear(stored tread_width, stored mph, stored horsepower) {
  ext t = ext(tread_width) * mph;
  ext p = ext(horsepower) * 1.8;
  return store(t / p);
}

stored rear_gear(stored tire_diameter, stored rpm, stored mph) {
  ext t = ext(tire_diameter) / 2;
  t = t * rpm;
  ext v = ext(168) * mph;
  return store(t / v);
}

namespace {

stored tread_width;
stored tire_diameter;
stored ratio;

// Both first-gear ratios ask the same questions; false when there is no result.
bool ask_first_gear_figures() {
  ask_mph();
  ask("Enter Tread Width in inches\n", tread_width);
  ask_max_horsepower();
  return !refuse_if(max_horsepower == 0, "the horsepower is 0");
}

}  // namespace

void first_gear_manual() {
  if (!ask_first_gear_figures()) return;
  ratio = manual_first_gear(tread_width, mph, max_horsepower);
  put(result_stream(), "First gear ratio is %2.3f\n", ratio);
}

void first_gear_automatic() {
  if (!ask_first_gear_figures()) return;
  ratio = automatic_first_gear(tread_width, mph, max_horsepower);
  put(result_stream(), "First gear ratio is %2.3f\n", ratio);
}

void rear_gear_ratio() {
  ask_mph();
  ask("Enter Tire Diameter in inches\n", tire_diameter);
  ask_max_rpm();
  if (refuse_if(mph == 0, "the speed is 0")) return;
  ratio = rear_gear(tire_diameter, max_rpm, mph);
  put(result_stream(), "Rear gear ratio is %2.3f\n", ratio);
}

}  // namespace torvel::drivetrain
