/*
 * Ties each menu number to its text and to the function that does the work, and finds the entry
 * for a typed number. The tables are constant and hold plain function pointers, so choosing an
 * entry changes nothing here; the caller acts on what the lookup returns. Entries without a
 * function carry an action instead, which ends the program or moves between the menus. The same
 * table should be used for showing a menu and for the lookup, since a number is searched for only
 * in the span passed in.
 */
#include "shell/program/menus.h"

#include "corrections/atmospheric.h"
#include "corrections/boost_compression.h"
#include "corrections/bore_increase.h"
#include "corrections/pressure_units.h"
#include "drivetrain/gear_ratios.h"
#include "drivetrain/tire_diameter.h"
#include "exhaust/exhaust_sizing.h"
#include "exhaust/nitrous.h"
#include "geometry/geometry.h"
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

using enum menu_action;

// Table order is the order a caller walking the span sees, and each text brings its own newline,
// so entries can be written one after another with nothing between them. Fields are positional:
// calculations leave the action at its default, while 0 and 95 give nullptr first to reach theirs.
// The lookup does not need the numbers sorted or without gaps.
constexpr menu_entry first_entries[] = {
    {0, " 0: Exit this program\n", nullptr, end_program},
    {3, " 3: Calculate cubic inches\n", geometry::cubic_inches},
    {5, " 5: Calculate Bore needed for given Stroke and cubic inches\n", geometry::needed_bore},
    {6, " 6: Calculate Stroke needed for given Bore and cubic inches\n", geometry::needed_stroke},
    {9, " 9: Calculate Bore Stroke ratio\n", geometry::bore_stroke_ratio},
    {12, "12: Calculate Rod Stroke ratio\n", geometry::rod_stroke_ratio},
    {15, "15: Calculate Rod Stroke ratio over Rod length Range\n", geometry::rod_stroke_ratio_range},
    {18, "18: Calculate Rod Length needed for given stroke and rod stroke ratio\n", geometry::needed_rod_length},
    {20, "20: Calculate Rod Length needed for given stroke and rod stroke ratio Range\n",
     geometry::needed_rod_length_range},
    {22, "22: Calculate Piston Speed\n", geometry::piston_speed_per_minute},
    {24, "24: Estimate Intake and Exhaust Airflow for a given engine size\n", induction::airflow_estimate},
    {25, "25: Estimate Intake and Exhaust Airflow for a engine size Range\n", induction::airflow_over_size_range},
    {26, "26: Estimate HorsePower from Intake Airflow over a Range\n", induction::horsepower_over_airflow_range},
    {27, "27: Convert Airflow to a different depression\n", induction::airflow_at_new_depression},
    {29, "29: Calculate Minimum Fuel pump pressure\n", induction::minimum_fuel_pump_pressure},
    {30, "30: Calculate Carburetor size in CFM\n", induction::carburetor_size},
    {33, "33: Calculate Intake runner length\n", induction::intake_runner_length},
    {36, "36: Estimate Valve lift -- Street/Strip engine\n", induction::street_strip_valve_lift},
    {39, "39: Calculate Header tube length\n", exhaust::header_length},
    {41, "41: Calculate Optimum pipe diameter\n", exhaust::pipe_diameter},
    {43, "43: Calculate Minimum collect length\n", exhaust::minimum_collector},
    {44, "44: Calculate Spark Plug heat range change needed for Nitrous\n", exhaust::spark_plug_heat_range},
    {45, "45: Calculate Timing retard needed for Nitrous\n", exhaust::nitrous_timing_retard},
    {95, "95: Next Menu\n", nullptr, next_menu},
};

// Only 0 is shared with the first table, and it ends the program from either. Any other number
// belongs to one menu: 95 leads here from the first, 96 leads back, and 45 looked up here gives
// nullptr. Entry 84 is a single entry whose text fills two lines, so lines on the screen and
// entries do not match one to one.
constexpr menu_entry second_entries[] = {
    {0, " 0: Exit this program\n", nullptr, end_program},
    {46, "46: Estimate MPH in Quarter-Mile using Horsepower\n", vehicle::estimate_mph},
    {48, "48: Estimate Quarter-Mile Horsepower requirements using MPH\n", vehicle::horsepower_for_mph},
    {51, "51: Estimate Quarter-Mile Horsepower requirements over MPH Range\n", vehicle::horsepower_over_mph_range},
    {54, "54: Estimate Quarter-Mile Horsepower requirements over ET Range\n", vehicle::horsepower_over_et_range},
    {57, "57: Calculate Speed(s) for given RPM range\n", vehicle::speeds_for_rpm_range},
    {60, "60: Calculate RPM(s) for given MPH range--Tire Size--Axle ratio\n", vehicle::rpms_for_mph_range},
    {62, "62: Estimate the Horsepower gain from adding blower pressure\n", corrections::horsepower_with_blower},
    {64, "64: Estimate effective Compression ratio from adding blower pressure\n",
     corrections::compression_with_blower},
    {66, "66: Estimate the Horsepower gain from increased Compression ratio\n",
     corrections::horsepower_with_compression},
    {67, "67: Estimate the Horsepower gain from increased Bore for same CubicInches\n",
     corrections::bore_increase_gain},
    {68, "68: Estimate the Horsepower change from a change in Temperature\n", corrections::temperature_correction},
    {69, "69: Estimate the Horsepower change from a change in Humidity\n", corrections::humidity_correction},
    {70, "70: Estimate the Horsepower change from a change in Barometer\n", corrections::barometer_correction},
    {72, "72: Convert PSI to inches of Mercury\n", corrections::convert_psi_to_mercury},
    {73, "73: Convert inches of Mercury to PSI\n", corrections::convert_mercury_to_psi},
    {75, "75: Calculate Trans first gear ratio -- Manual\n", drivetrain::first_gear_manual},
    {78, "78: Calculate Trans first gear ratio -- Automatic\n", drivetrain::first_gear_automatic},
    {81, "81: Calculate Rear gear ratio\n", drivetrain::rear_gear_ratio},
    {84,
     "84: Calculate Tire's nominal diameter -- use to compair different\n"
     "        size (width) and aspect ratios to keep same diameter\n",
     drivetrain::nominal_tire_diameter},
    {96, "96: Previous Menu\n", nullptr, previous_menu},
};

}  // namespace

// The span views an array with static storage, so callers may keep it, and pointers to its
// entries, for the whole run.
std::span<const menu_entry> first_menu() { return first_entries; }
std::span<const menu_entry> second_menu() { return second_entries; }

// Goes through the table from the top and stops at the first entry with the number; with a
// duplicate number, the later entry would never be reached.
const menu_entry* find_entry(std::span<const menu_entry> menu, short choice) {
  for (const menu_entry& entry : menu) {
    if (entry.choice != choice) continue;
    // Lets a caller run a `calculate` entry without testing its pointer. The action is checked too
    // because 0, 95 and 96 have no function by design and must still be returned. The search ends
    // here instead of going on to later entries.
    if (entry.action == menu_action::calculate && entry.calculation == nullptr) return nullptr;
    return &entry;
  }
  // Reached for a number not in this menu, such as 4 or 46 in the first one, and for an empty
  // span.
  return nullptr;
}

}  // namespace torvel
