// The menu calculations of speed_tables.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/vehicle/menus.h>

#include <torvel/vehicle/speed_tables.h>
#include <cmath>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::vehicle {

namespace {

// Both tables ask through here, so each run writes its answers into the same two kept fields.
void ask_gear_and_tire(vehicle_inputs& v) {
  ask("Enter Gear ratio\n", v.gear_ratio);
  ask("Enter Tire diameter\n", v.tire_diameter);
}

}  // namespace

// For gear ratio 3.73 and tire diameter 28 the radius is 14, so 3000 RPM gives 3000 x 14 / (3.73 x
// 168), about 67.02 MPH.
void speeds_for_rpm_range(state& kept) {
  range& r = ask_range(kept.sweep, "Enter LOWEST RPM\n", "Enter HIGHEST RPM\n", "Show speed every XX RPM\n");
  ask_gear_and_tire(kept.vehicle);
  // The values carry no names, so their order has to match speeds_for_rpm_range_inputs.
  const input_value in[] = {{r}, {kept.vehicle.gear_ratio}, {kept.vehicle.tire_diameter}};
  text_sink out;
  compute_speeds_for_rpm_range(in, out);
}
void rpms_for_mph_range(state& kept) {
  // The RPM table passes this same kept.sweep, there in RPM and here in MPH.
  range& r = ask_range(kept.sweep, "Enter LOWEST MPH\n", "Enter HIGHEST MPH\n", "Show RPM every XX MPH\n");
  ask_gear_and_tire(kept.vehicle);
  const input_value in[] = {{r}, {kept.vehicle.gear_ratio}, {kept.vehicle.tire_diameter}};
  text_sink out;
  compute_rpms_for_mph_range(in, out);
}

}  // namespace torvel::vehicle
