// The interactive calculation of each menu choice, beside its description:
// the menus are built from the catalogue, and each described calculation
// with a choice runs the function found for it here (menus.cpp checks while
// compiling that every choice has exactly one). The interactive wrappers ask
// on the console, so they are kept out of the descriptions, which libtorvel
// ships without any console.
#pragma once

#include <torvel/catalogue/catalogue.h>
#include <torvel/corrections/menus.h>
#include <torvel/drivetrain/menus.h>
#include <torvel/exhaust/menus.h>
#include <torvel/geometry/menus.h>
#include <torvel/induction/menus.h>
#include <torvel/program/menus.h>
#include <torvel/vehicle/menus.h>

namespace torvel {

// One row of the table that `run_of` in menus.cpp searches while compiling. It ties a description,
// which holds the choice and title, to the function that asks on the console, so neither has to
// know of the other. Nothing looks rows up at run time: the menu entries already hold the
// function.
struct interactive_calculation {
  // The key of the row. `run_of` compares the `name` inside it, not this address, so two
  // descriptions sharing a name would count as the same calculation and stop the build.
  const calculation_description* described;
  // `run_of` dereferences this to pass a function reference to `menu_entry`, so a null here fails
  // to compile instead of reaching the menu loop.
  calculation run;
};

// Row order is free: `run_of` scans the whole table, and the menus take their order from the
// catalogue. The trailing numbers are for the reader only; the choice comes from the description,
// and 1 to 45 puts it on the first menu, 46 to 94 on the second. A new calculation in those ranges
// needs its row here as well as its place in the catalogue. If rows 3 and 9 had the same name,
// `found` would be 3 when the scan reached 9, and the throw would end the build; a row whose
// description has no choice fails the static_assert.
inline constexpr interactive_calculation interactive_table[] = {
    {&geometry::cubic_inches_calc, geometry::cubic_inches},  // 3
    {&geometry::needed_bore_calc, geometry::needed_bore},  // 5
    {&geometry::needed_stroke_calc, geometry::needed_stroke},  // 6
    {&geometry::bore_stroke_ratio_calc, geometry::bore_stroke_ratio},  // 9
    {&geometry::rod_stroke_ratio_calc, geometry::rod_stroke_ratio},  // 12
    {&geometry::rod_stroke_ratio_range_calc, geometry::rod_stroke_ratio_range},  // 15
    {&geometry::needed_rod_length_calc, geometry::needed_rod_length},  // 18
    {&geometry::needed_rod_length_range_calc, geometry::needed_rod_length_range},  // 20
    {&geometry::piston_speed_calc, geometry::piston_speed_per_minute},  // 22
    {&induction::airflow_estimate_calc, induction::airflow_estimate},  // 24
    {&induction::airflow_over_size_range_calc, induction::airflow_over_size_range},  // 25
    {&induction::horsepower_over_airflow_range_calc, induction::horsepower_over_airflow_range},  // 26
    {&induction::airflow_at_new_depression_calc, induction::airflow_at_new_depression},  // 27
    {&induction::fuel_pump_pressure_calc, induction::minimum_fuel_pump_pressure},  // 29
    {&induction::carburetor_size_calc, induction::carburetor_size},  // 30
    {&induction::intake_runner_length_calc, induction::intake_runner_length},  // 33
    {&induction::valve_lift_calc, induction::street_strip_valve_lift},  // 36
    {&exhaust::header_length_calc, exhaust::header_length},  // 39
    {&exhaust::pipe_diameter_calc, exhaust::pipe_diameter},  // 41
    {&exhaust::minimum_collector_calc, exhaust::minimum_collector},  // 43
    {&exhaust::spark_plug_heat_range_calc, exhaust::spark_plug_heat_range},  // 44
    {&exhaust::nitrous_timing_retard_calc, exhaust::nitrous_timing_retard},  // 45
    {&vehicle::estimate_mph_calc, vehicle::estimate_mph},  // 46
    {&vehicle::horsepower_for_mph_calc, vehicle::horsepower_for_mph},  // 48
    {&vehicle::horsepower_over_mph_range_calc, vehicle::horsepower_over_mph_range},  // 51
    {&vehicle::horsepower_over_et_range_calc, vehicle::horsepower_over_et_range},  // 54
    {&vehicle::speeds_for_rpm_range_calc, vehicle::speeds_for_rpm_range},  // 57
    {&vehicle::rpms_for_mph_range_calc, vehicle::rpms_for_mph_range},  // 60
    {&corrections::horsepower_with_blower_calc, corrections::horsepower_with_blower},  // 62
    {&corrections::compression_with_blower_calc, corrections::compression_with_blower},  // 64
    {&corrections::horsepower_with_compression_calc, corrections::horsepower_with_compression},  // 66
    {&corrections::bore_increase_gain_calc, corrections::bore_increase_gain},  // 67
    {&corrections::temperature_correction_calc, corrections::temperature_correction},  // 68
    {&corrections::humidity_correction_calc, corrections::humidity_correction},  // 69
    {&corrections::barometer_correction_calc, corrections::barometer_correction},  // 70
    {&corrections::psi_to_mercury_calc, corrections::convert_psi_to_mercury},  // 72
    {&corrections::mercury_to_psi_calc, corrections::convert_mercury_to_psi},  // 73
    {&drivetrain::first_gear_manual_calc, drivetrain::first_gear_manual},  // 75
    {&drivetrain::first_gear_automatic_calc, drivetrain::first_gear_automatic},  // 78
    {&drivetrain::rear_gear_ratio_calc, drivetrain::rear_gear_ratio},  // 81
    {&drivetrain::nominal_tire_diameter_calc, drivetrain::nominal_tire_diameter},  // 84
};

}  // namespace torvel
