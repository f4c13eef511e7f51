// Every calculation's description, in one table ordered by menu choice; the
// menus, torvel-calc and its help, listing and completion all read it.
//
// Adding a calculation: its formula, compute function, interactive wrapper
// and description in its subsystem's folder, then one line here. A choice
// from 1 to 45 puts it on the first menu, 46 to 94 on the second; a
// calculation with `no_choice` is on no menu and reached only by its name.
#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

#include <torvel/corrections/atmospheric.h>
#include <torvel/corrections/boost_compression.h>
#include <torvel/corrections/dial_in.h>
#include <torvel/corrections/bore_increase.h>
#include <torvel/corrections/pressure_units.h>
#include <torvel/corrections/weather.h>
#include <torvel/drivetrain/gear_chart.h>
#include <torvel/drivetrain/gear_ratios.h>
#include <torvel/drivetrain/tire_diameter.h>
#include <torvel/drivetrain/tire_size.h>
#include <torvel/exhaust/exhaust_sizing.h>
#include <torvel/exhaust/nitrous.h>
#include <torvel/geometry/compression_ratio.h>
#include <torvel/geometry/displacement.h>
#include <torvel/geometry/piston_speed.h>
#include <torvel/geometry/rod_ratios.h>
#include <torvel/induction/airflow_estimate.h>
#include <torvel/induction/airflow_tables.h>
#include <torvel/induction/fuel_carburetor.h>
#include <torvel/induction/injector_size.h>
#include <torvel/induction/runner_valve.h>
#include <torvel/kit/description.h>
#include <torvel/vehicle/quarter_mile.h>
#include <torvel/vehicle/speed_tables.h>

namespace torvel {

inline constexpr const calculation_description* catalogue_table[] = {
    // Engine geometry
    &geometry::cubic_inches_calc,
    &geometry::needed_bore_calc,
    &geometry::needed_stroke_calc,
    &geometry::bore_stroke_ratio_calc,
    &geometry::rod_stroke_ratio_calc,
    &geometry::rod_stroke_ratio_range_calc,
    &geometry::needed_rod_length_calc,
    &geometry::needed_rod_length_range_calc,
    &geometry::piston_speed_calc,
    // Induction and airflow
    &induction::airflow_estimate_calc,
    &induction::airflow_over_size_range_calc,
    &induction::horsepower_over_airflow_range_calc,
    &induction::airflow_at_new_depression_calc,
    &induction::fuel_pump_pressure_calc,
    &induction::carburetor_size_calc,
    &induction::intake_runner_length_calc,
    &induction::valve_lift_calc,
    // Exhaust and nitrous
    &exhaust::header_length_calc,
    &exhaust::pipe_diameter_calc,
    &exhaust::minimum_collector_calc,
    &exhaust::spark_plug_heat_range_calc,
    &exhaust::nitrous_timing_retard_calc,
    // Vehicle performance
    &vehicle::estimate_mph_calc,
    &vehicle::horsepower_for_mph_calc,
    &vehicle::horsepower_over_mph_range_calc,
    &vehicle::horsepower_over_et_range_calc,
    &vehicle::speeds_for_rpm_range_calc,
    &vehicle::rpms_for_mph_range_calc,
    // Power corrections
    &corrections::horsepower_with_blower_calc,
    &corrections::compression_with_blower_calc,
    &corrections::horsepower_with_compression_calc,
    &corrections::bore_increase_gain_calc,
    &corrections::temperature_correction_calc,
    &corrections::humidity_correction_calc,
    &corrections::barometer_correction_calc,
    &corrections::psi_to_mercury_calc,
    &corrections::mercury_to_psi_calc,
    &corrections::air_calc,
    &corrections::power_correction_calc,
    // Drivetrain and tires
    &drivetrain::first_gear_manual_calc,
    &drivetrain::first_gear_automatic_calc,
    &drivetrain::rear_gear_ratio_calc,
    &drivetrain::nominal_tire_diameter_calc,
    &geometry::compression_ratio_calc,
    &geometry::dynamic_compression_ratio_calc,
    &induction::injector_size_calc,
    &drivetrain::gear_chart_calc,
    &drivetrain::tire_size_calc,
    &corrections::dial_in_calc,
};

inline constexpr std::span<const calculation_description* const> catalogue() { return catalogue_table; }

// The description named `name`, or whose choice number `name` is; null for none.
const calculation_description* find_calculation(std::string_view name);

// The catalogue's own checks, which a library user does not call.
namespace detail {

constexpr bool is_name(std::string_view name) {
  if (name.empty() || name.front() == '-' || name.back() == '-') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && !(c == '-' && name[i - 1] != '-')) return false;
  }
  return true;
}

// Why the table cannot be read by every door; null when it can.
consteval const char* fault() {
  short last_choice = 0;
  for (std::size_t i = 0; i < std::size(catalogue_table); ++i) {
    const calculation_description& d = *catalogue_table[i];
    if (!is_name(d.name)) return "a calculation's name is not lower-case words joined by '-'";
    if (d.model == figure_model::double_precision && d.choice != no_choice)
      return "a calculation in double precision on a menu, whose figures are single precision";
    if (d.choice != no_choice) {
      if (d.choice <= last_choice) return "the choices are not in ascending order";
      if (d.choice > 94) return "a choice beyond the menus";
      last_choice = d.choice;
    }
    for (std::size_t j = 0; j < i; ++j)
      if (catalogue_table[j]->name == d.name) return "two calculations share a name";
    for (const result_description& r : d.results)
      if (r.format.empty()) return "a single result with no format: only a double-precision table has words";
    if (d.model == figure_model::single_precision)
      for (const result_description& r : d.columns)
        if (r.format.empty()) return "a column of words in a single-precision table";
    for (std::size_t k = 0; k < d.inputs.size(); ++k) {
      const input_description& in = d.inputs[k];
      if (!is_name(in.name)) return "an input's name is not lower-case words joined by '-'";
      if (in.name == "help" || in.name == "format") return "an input named as an option";
      if ((in.kind == input_kind::key) == (in.keys.empty() && in.words.empty()))
        return "keys given for an input that is no key";
      if (!in.keys.empty() && !in.words.empty()) return "a key of both characters and words";
      if (d.model == figure_model::single_precision && (!in.units.empty() || !in.required))
        return "units or a choice to leave out for a single-precision input, which torvel-calc reads as a bare number";
      for (std::size_t j = 0; j < k; ++j)
        if (d.inputs[j].name == in.name) return "two inputs of one calculation share a name";
    }
  }
  return nullptr;
}

}  // namespace detail

static_assert(detail::fault() == nullptr, "the catalogue is unsound: see detail::fault");

}  // namespace torvel
