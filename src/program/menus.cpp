#include "program/menus.h"

#include "corrections/atmospheric.h"
#include "corrections/boost_compression.h"
#include "corrections/bore_increase.h"
#include "corrections/pressure_units.h"
#include "drivetrain/gear_ratios.h"
#include "drivetrain/tire_diameter.h"
#include "exhaust/exhaust_sizing.h"
#include "exhaust/nitrous.h"
#include "geometry/displacement.h"
#include "geometry/piston_speed.h"
#include "geometry/rod_ratios.h"
#include "induction/airflow_estimate.h"
#include "induction/airflow_tables.h"
#include "induction/fuel_carburetor.h"
#include "induction/runner_valve.h"
#include "vehicle/quarter_mile.h"
#include "vehicle/speed_tables.h"

namespace torvel {
namespace {

using enum reaction;

constexpr menu_entry first_entries[] = {
    {0, "Exit this program", end_program},
    {3, "Calculate cubic inches", geometry::cubic_inches},
    {5, "Calculate Bore needed for given Stroke and cubic inches", geometry::needed_bore},
    {6, "Calculate Stroke needed for given Bore and cubic inches", geometry::needed_stroke},
    {9, "Calculate Bore Stroke ratio", geometry::bore_stroke_ratio},
    {12, "Calculate Rod Stroke ratio", geometry::rod_stroke_ratio},
    {15, "Calculate Rod Stroke ratio over Rod length Range", geometry::rod_stroke_ratio_range},
    {18, "Calculate Rod Length needed for given stroke and rod stroke ratio", geometry::needed_rod_length},
    {20, "Calculate Rod Length needed for given stroke and rod stroke ratio Range",
     geometry::needed_rod_length_range},
    {22, "Calculate Piston Speed", geometry::piston_speed_per_minute},
    {24, "Estimate Intake and Exhaust Airflow for a given engine size", induction::airflow_estimate},
    // "a engine" is kept as the program has always printed it.
    {25, "Estimate Intake and Exhaust Airflow for a engine size Range", induction::airflow_over_size_range},
    {26, "Estimate HorsePower from Intake Airflow over a Range", induction::horsepower_over_airflow_range},
    {27, "Convert Airflow to a different depression", induction::airflow_at_new_depression},
    {29, "Calculate Minimum Fuel pump pressure", induction::minimum_fuel_pump_pressure},
    {30, "Calculate Carburetor size in CFM", induction::carburetor_size},
    {33, "Calculate Intake runner length", induction::intake_runner_length},
    {36, "Estimate Valve lift -- Street/Strip engine", induction::street_strip_valve_lift},
    {39, "Calculate Header tube length", exhaust::header_length},
    {41, "Calculate Optimum pipe diameter", exhaust::pipe_diameter},
    // "collect length" is kept as the program has always printed it.
    {43, "Calculate Minimum collect length", exhaust::minimum_collector},
    {44, "Calculate Spark Plug heat range change needed for Nitrous", exhaust::spark_plug_heat_range},
    {45, "Calculate Timing retard needed for Nitrous", exhaust::nitrous_timing_retard},
    {95, "Next Menu", show_second_menu},
};

constexpr menu_entry second_entries[] = {
    {0, "Exit this program", end_program},
    {46, "Estimate MPH in Quarter-Mile using Horsepower", vehicle::estimate_mph},
    {48, "Estimate Quarter-Mile Horsepower requirements using MPH", vehicle::horsepower_for_mph},
    {51, "Estimate Quarter-Mile Horsepower requirements over MPH Range", vehicle::horsepower_over_mph_range},
    {54, "Estimate Quarter-Mile Horsepower requirements over ET Range", vehicle::horsepower_over_et_range},
    {57, "Calculate Speed(s) for given RPM range", vehicle::speeds_for_rpm_range},
    {60, "Calculate RPM(s) for given MPH range--Tire Size--Axle ratio", vehicle::rpms_for_mph_range},
    {62, "Estimate the Horsepower gain from adding blower pressure", corrections::horsepower_with_blower},
    {64, "Estimate effective Compression ratio from adding blower pressure",
     corrections::compression_with_blower},
    {66, "Estimate the Horsepower gain from increased Compression ratio",
     corrections::horsepower_with_compression},
    {67, "Estimate the Horsepower gain from increased Bore for same CubicInches",
     corrections::bore_increase_gain},
    {68, "Estimate the Horsepower change from a change in Temperature", corrections::temperature_correction},
    {69, "Estimate the Horsepower change from a change in Humidity", corrections::humidity_correction},
    {70, "Estimate the Horsepower change from a change in Barometer", corrections::barometer_correction},
    {72, "Convert PSI to inches of Mercury", corrections::convert_psi_to_mercury},
    {73, "Convert inches of Mercury to PSI", corrections::convert_mercury_to_psi},
    {75, "Calculate Trans first gear ratio -- Manual", drivetrain::first_gear_manual},
    {78, "Calculate Trans first gear ratio -- Automatic", drivetrain::first_gear_automatic},
    {81, "Calculate Rear gear ratio", drivetrain::rear_gear_ratio},
    // "compair" is kept as the program has always printed it.
    {84, "Calculate Tire's nominal diameter -- use to compair different\n"
     "        size (width) and aspect ratios to keep same diameter",
     drivetrain::nominal_tire_diameter},
    {96, "Previous Menu", show_first_menu},
};

}  // namespace

std::span<const menu_entry> first_menu() { return first_entries; }
std::span<const menu_entry> second_menu() { return second_entries; }

const menu_entry* find_entry(std::span<const menu_entry> menu, short choice) {
  for (const menu_entry& entry : menu)
    if (entry.choice == choice) return &entry;
  return nullptr;
}

}  // namespace torvel
