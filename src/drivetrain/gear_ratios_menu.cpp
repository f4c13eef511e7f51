// The menu calculations of gear_ratios.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/drivetrain/menus.h>

#include <torvel/drivetrain/gear_ratios.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>
#include <torvel/vehicle/speed_tables.h>

namespace torvel::drivetrain {

namespace {

// Both first-gear ratios ask the same questions.
void ask_first_gear_figures(state& kept) {
  working_values& w = kept.working;
  ask_mph(w);
  ask("Enter Tread Width in inches\n", kept.drivetrain.tread_width);
  ask_max_horsepower(w);
}

}  // namespace

void first_gear_manual(state& kept) {
  ask_first_gear_figures(kept);
  const input_value in[] = {{kept.working.mph}, {kept.drivetrain.tread_width}, {kept.working.max_horsepower}};
  text_sink out;
  compute_first_gear_manual(in, out);
}
void first_gear_automatic(state& kept) {
  ask_first_gear_figures(kept);
  const input_value in[] = {{kept.working.mph}, {kept.drivetrain.tread_width}, {kept.working.max_horsepower}};
  text_sink out;
  compute_first_gear_automatic(in, out);
}
void rear_gear_ratio(state& kept) {
  working_values& w = kept.working;
  stored& tire_diameter = kept.drivetrain.tire_diameter;
  ask_mph(w);
  ask("Enter Tire Diameter in inches\n", tire_diameter);
  ask_max_rpm(w);
  const input_value in[] = {{w.mph}, {tire_diameter}, {w.max_rpm}};
  text_sink out;
  compute_rear_gear_ratio(in, out);
}

}  // namespace torvel::drivetrain
