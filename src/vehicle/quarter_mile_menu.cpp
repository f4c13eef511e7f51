// The menu calculations of quarter_mile.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/vehicle/menus.h>

#include <torvel/vehicle/quarter_mile.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::vehicle {

namespace {

// All four calculations below store the weight in this one field, so an answer given in one
// replaces the figure kept by the others.
void ask_weight(vehicle_inputs& v) { ask("Enter weight of car plus driver\n", v.weight); }

}  // namespace

void estimate_mph(state& kept) {
  working_values& w = kept.working;
  ask_max_horsepower(w);
  ask_weight(kept.vehicle);
  // Position alone tells the two figures apart: swapped, the formula would divide weight by
  // horsepower.
  const input_value in[] = {{w.max_horsepower}, {kept.vehicle.weight}};
  text_sink out;
  compute_estimate_mph(in, out);
}
void horsepower_for_mph(state& kept) {
  vehicle_inputs& v = kept.vehicle;
  // The speed is kept with the vehicle inputs, whereas estimate_mph keeps its horsepower in the
  // working values.
  ask("Enter MPH\n", v.quarter_mph);
  ask_weight(v);
  const input_value in[] = {{v.quarter_mph}, {v.weight}};
  text_sink out;
  compute_horsepower_for_mph(in, out);
}
void horsepower_over_mph_range(state& kept) {
  // Both range calculations pass the same kept.sweep, so speeds and elapsed times take turns in
  // one place.
  range& r = ask_range(kept.sweep, "Enter LOWEST MPH\n", "Enter HIGHEST MPH\n", "Show Horsepower every X.X MPH\n");
  ask_weight(kept.vehicle);
  const input_value in[] = {{r}, {kept.vehicle.weight}};
  text_sink out;
  compute_horsepower_over_mph_range(in, out);
}
void horsepower_over_et_range(state& kept) {
  range& r = ask_range(kept.sweep, "Enter LOWEST ET\n", "Enter HIGHEST ET\n", "Show Horsepower every X.XX Seconds\n");
  ask_weight(kept.vehicle);
  // The range must come first, as the calculation takes its sweep from in[0]. Horsepower falls as
  // time grows: 3000 pounds need 585.00 at 10 seconds but 338.54 at 12.
  const input_value in[] = {{r}, {kept.vehicle.weight}};
  text_sink out;
  compute_horsepower_over_et_range(in, out);
}

}  // namespace torvel::vehicle
