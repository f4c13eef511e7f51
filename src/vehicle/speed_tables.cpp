// Road speed and engine speed tables: choices 57 and 60.
#include <torvel/vehicle/speed_tables.h>

#include <cmath>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>

namespace torvel::vehicle {

stored tire_radius(stored tire_diameter) { return store(ext(tire_diameter) / 2); }

// Rounded to single precision once, before the table starts, so every row divides by the same held
// figure. A ratio of 4 gives 672.
stored gear_factor(stored gear_ratio) { return store(ext(gear_ratio) * speed_factor); }

// With 6000 RPM, a radius of 13 and a held factor of 672, 78000 / 672 prints as 116.07.
stored road_speed(stored rpm, stored radius, stored held_gear_factor) {
  ext v = ext(rpm) * radius;
  return store(v / held_gear_factor);
}

// Unlike the speed table, 168 comes in last and at full precision in every row.
stored engine_speed(stored speed, stored gear_ratio, stored radius) {
  // For 60 MPH, a ratio of 4 and a radius of 13, 240 / 13 times 168 prints as 3101.5.
  ext n = ext(speed) * gear_ratio;
  n = n / radius;
  n = n * speed_factor;
  return store(n);
}

namespace {

// Shared by both tables, so each row puts speed first and RPM second, whichever of them is swept.
constexpr std::string_view speed_headers =
    "Speed in                @\n"
    "  MPH                  RPM\n";

}  // namespace

void compute_speeds_for_rpm_range(input_values in, result_sink& out) {
  stored gear_ratio = in[1].number, tire_diameter = in[2].number;
  stored radius = tire_radius(tire_diameter);
  stored held_gear_factor = gear_factor(gear_ratio);
  if (refuse_if(out, gear_ratio == 0, "the gear ratio is 0")) return;
  // A huge ratio can overflow when multiplied by 168, and dividing by infinity would turn the
  // speeds into 0.
  if (refuse_if(out, !isfinite(held_gear_factor), beyond_single)) return;
  run_range(out, *in[0].sweep, speed_headers, [&out, radius, held_gear_factor](stored rpm) {
    put_row(out, rpm, " %3.2f               %5.0f\n", road_speed(rpm, radius, held_gear_factor), rpm);
  });
}

void compute_rpms_for_mph_range(input_values in, result_sink& out) {
  stored gear_ratio = in[1].number, tire_diameter = in[2].number;
  stored radius = tire_radius(tire_diameter);
  // The radius is a divisor here, unlike in the speed table, where a diameter of 0 just gives
  // speeds of 0.
  if (refuse_if(out, tire_diameter == 0, "the tire diameter is 0")) return;
  // The smallest diameters halve to 0 in single precision.
  if (refuse_if(out, radius == 0, "half the tire diameter is 0 in single precision")) return;
  run_range(out, *in[0].sweep, speed_headers, [&out, gear_ratio, radius](stored speed) {
    put_row(out, speed, " %3.2f              %5.1f\n", speed, engine_speed(speed, gear_ratio, radius));
  });
}

}  // namespace torvel::vehicle
