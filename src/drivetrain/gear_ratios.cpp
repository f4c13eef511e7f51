// Gear ratios: choices 75, 78 and 81.
#include "drivetrain/gear_ratios.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"
#include "vehicle/speed_tables.h"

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
  ext v = vehicle::speed_factor * mph;
  return store(t / v);
}

namespace {

// Both first-gear ratios ask the same questions; false when there is no result.
bool ask_first_gear_figures(state& kept) {
  working_values& w = kept.working;
  ask_mph(w);
  ask("Enter Tread Width in inches\n", kept.drivetrain.tread_width);
  ask_max_horsepower(w);
  return !refuse_if(w.max_horsepower == 0, "the horsepower is 0");
}

}  // namespace

void first_gear_manual(state& kept) {
  if (!ask_first_gear_figures(kept)) return;
  const working_values& w = kept.working;
  stored ratio = manual_first_gear(kept.drivetrain.tread_width, w.mph, w.max_horsepower);
  put(result_stream(), "First gear ratio is %2.3f\n", ratio);
}

void first_gear_automatic(state& kept) {
  if (!ask_first_gear_figures(kept)) return;
  const working_values& w = kept.working;
  stored ratio = automatic_first_gear(kept.drivetrain.tread_width, w.mph, w.max_horsepower);
  put(result_stream(), "First gear ratio is %2.3f\n", ratio);
}

void rear_gear_ratio(state& kept) {
  working_values& w = kept.working;
  stored& tire_diameter = kept.drivetrain.tire_diameter;
  ask_mph(w);
  ask("Enter Tire Diameter in inches\n", tire_diameter);
  ask_max_rpm(w);
  if (refuse_if(w.mph == 0, "the speed is 0")) return;
  stored ratio = rear_gear(tire_diameter, w.max_rpm, w.mph);
  put(result_stream(), "Rear gear ratio is %2.3f\n", ratio);
}

}  // namespace torvel::drivetrain
