#include "backends/catalogue.h"

#include <cstddef>
#include <utility>

#include <torvel/corrections/atmospheric.h>
#include <torvel/corrections/boost_compression.h>
#include <torvel/corrections/bore_increase.h>
#include <torvel/corrections/pressure_units.h>
#include <torvel/drivetrain/gear_ratios.h>
#include <torvel/drivetrain/tire_diameter.h>
#include <torvel/exhaust/exhaust_sizing.h>
#include <torvel/exhaust/nitrous.h>
#include <torvel/geometry/displacement.h>
#include <torvel/geometry/piston_speed.h>
#include <torvel/geometry/rod_ratios.h>
#include <torvel/induction/airflow_estimate.h>
#include <torvel/induction/airflow_tables.h>
#include <torvel/induction/fuel_carburetor.h>
#include <torvel/induction/runner_valve.h>
#include <torvel/kit/range_table.h>
#include <torvel/vehicle/quarter_mile.h>
#include <torvel/vehicle/speed_tables.h>

namespace formula_check {
namespace {

using namespace torvel;

template <class F, std::size_t... k>
float call(F f, const float* in, std::index_sequence<k...>) {
  return f(stored(in[k])...).value();
}

#define FORMULA(f, n) \
  formula { #f, n, 1, [](const float* in, float* out) { out[0] = call(f, in, std::make_index_sequence<n>()); } }

void weather(const corrections::weather_correction& c, const float* in, float* out) {
  out[0] = corrections::corrected_horsepower(c, in[0], in[1], in[2]).value();
}

}  // namespace

#if TORVEL_SOFT_EXTENDED
std::vector<formula> soft_catalogue() {
#else
std::vector<formula> native_catalogue() {
#endif
  using namespace torvel::geometry;
  using namespace torvel::induction;
  using namespace torvel::exhaust;
  using namespace torvel::vehicle;
  using namespace torvel::corrections;
  using namespace torvel::drivetrain;
  return {
      FORMULA(displacement, 3), FORMULA(bore_for, 3), FORMULA(stroke_for, 3), FORMULA(bore_to_stroke, 2),
      FORMULA(rod_to_stroke, 2), FORMULA(rod_length_for, 2), FORMULA(piston_speed_from, 2),
      FORMULA(gas_velocity_from, 3), FORMULA(feet_per_minute, 1),
      formula{"cubic_inches_per_cfm", 0, 1, [](const float*, float* out) { out[0] = cubic_inches_per_cfm().value(); }},
      FORMULA(fixed_flow_5_inches, 2), FORMULA(fixed_flow_28_inches, 2), FORMULA(exhaust_flow, 1),
      FORMULA(horsepower_flow, 3), FORMULA(cylinder_flow_28_inches, 2),
      formula{"airflow_for_size", 3, 2,
              [](const float* in, float* out) {
                airflow a = airflow_for_size(in[0], in[1], in[2]);
                out[0] = a.intake.value();
                out[1] = a.exhaust.value();
              }},
      formula{"horsepower_per_cfm", 2, 3,
              [](const float* in, float* out) {
                cfm_factor f = horsepower_per_cfm(in[0], in[1]);
                out[0] = f.a.value();
                out[1] = f.m.value();
                out[2] = f.k.value();
              }},
      FORMULA(horsepower_for_flow, 2), FORMULA(depression_factor, 2), FORMULA(flow_at_depression, 2),
      FORMULA(fuel_pump_pressure, 1), FORMULA(carburetor_cfm, 3), FORMULA(runner_length, 3),
      FORMULA(valve_lift, 4), FORMULA(street_lift, 1), FORMULA(strip_lift, 1), FORMULA(exhaust_lift, 1),
      FORMULA(header_tube_length, 3), FORMULA(header_tube_diameter, 3), FORMULA(collector_length, 2),
      FORMULA(heat_ranges_colder, 1), FORMULA(timing_retard_degrees, 1), FORMULA(quarter_mile_mph, 2),
      FORMULA(quarter_mile_horsepower, 2), FORMULA(quarter_mile_horsepower_stored_factor, 2),
      FORMULA(elapsed_time_horsepower, 2), FORMULA(tire_radius, 1), FORMULA(gear_factor, 1),
      FORMULA(road_speed, 3), FORMULA(engine_speed, 3),
      formula{"temperature correction", 3, 1, [](const float* in, float* out) { weather(temperature, in, out); }},
      formula{"humidity correction", 3, 1, [](const float* in, float* out) { weather(humidity, in, out); }},
      formula{"barometer correction", 3, 1, [](const float* in, float* out) { weather(barometer, in, out); }},
      FORMULA(with_blower_pressure, 2), FORMULA(compression_horsepower, 3),
      FORMULA(piston_area, 1), FORMULA(fractional_gain, 2), FORMULA(added_horsepower, 2),
      FORMULA(psi_to_inches_of_mercury, 1), FORMULA(inches_of_mercury_to_psi, 1), FORMULA(manual_first_gear, 3),
      FORMULA(automatic_first_gear, 3), FORMULA(rear_gear, 3), FORMULA(tire_diameter, 3),
      FORMULA(with_allowance, 1),
  };
}

}  // namespace formula_check
