/*
 * Holds both menus as constant tables and looks a typed number up in the one on view. The shell
 * writes a table's text from top to bottom, reads a number, and passes it with the same table to
 * the lookup. What comes back is either an entry that can be acted on or nullptr, which the shell
 * answers as a bad choice.
 */
#include "shell/menus.h"

#include "geometry/geometry.h"

namespace torvel {
namespace {

using enum menu_action;

// Fields are filled by position, so an entry that only steers the menus must spell out nullptr to
// reach its action. The number in the text is only shown; the first field is what a choice is
// matched against, so the two must be changed together.
constexpr menu_entry first_entries[] = {
    {0, " 0: Exit this program\n", nullptr, end_program},
    {3, " 3: Calculate cubic inches\n", geometry::cubic_inches},
    {5, " 5: Calculate Bore needed for given Stroke and cubic inches\n", geometry::needed_bore},
    {6, " 6: Calculate Stroke needed for given Bore and cubic inches\n", geometry::needed_stroke},
    {9, " 9: Calculate Bore Stroke ratio\n", geometry::bore_stroke_ratio},
    {12, "12: Calculate Rod Stroke ratio\n"},
    {15, "15: Calculate Rod Stroke ratio over Rod length Range\n"},
    {18, "18: Calculate Rod Length needed for given stroke and rod stroke ratio\n"},
    {20, "20: Calculate Rod Length needed for given stroke and rod stroke ratio Range\n"},
    {22, "22: Calculate Piston Speed\n"},
    {24, "24: Estimate Intake and Exhaust Airflow for a given engine size\n"},
    {25, "25: Estimate Intake and Exhaust Airflow for a engine size Range\n"},
    {26, "26: Estimate HorsePower from Intake Airflow over a Range\n"},
    {27, "27: Convert Airflow to a different depression\n"},
    {29, "29: Calculate Minimum Fuel pump pressure\n"},
    {30, "30: Calculate Carburetor size in CFM\n"},
    {33, "33: Calculate Intake runner length\n"},
    {36, "36: Estimate Valve lift -- Street/Strip engine\n"},
    {39, "39: Calculate Header tube length\n"},
    {41, "41: Calculate Optimum pipe diameter\n"},
    {43, "43: Calculate Minimum collect length\n"},
    {44, "44: Calculate Spark Plug heat range change needed for Nitrous\n"},
    {45, "45: Calculate Timing retard needed for Nitrous\n"},
    {95, "95: Next Menu\n", nullptr, next_menu},
};

// Apart from 0, no number here occurs in the first menu, so 46 typed there finds nothing. The
// shell pauses for a key only when the choice is below 94: 84 pauses after its calculation, while
// 95 and 96 switch menus at once. A new calculation needs a number below 94 to get the pause.
constexpr menu_entry second_entries[] = {
    {0, " 0: Exit this program\n", nullptr, end_program},
    {46, "46: Estimate MPH in Quarter-Mile using Horsepower\n"},
    {48, "48: Estimate Quarter-Mile Horsepower requirements using MPH\n"},
    {51, "51: Estimate Quarter-Mile Horsepower requirements over MPH Range\n"},
    {54, "54: Estimate Quarter-Mile Horsepower requirements over ET Range\n"},
    {57, "57: Calculate Speed(s) for given RPM range\n"},
    {60, "60: Calculate RPM(s) for given MPH range--Tire Size--Axle ratio\n"},
    {62, "62: Estimate the Horsepower gain from adding blower pressure\n"},
    {64, "64: Estimate effective Compression ratio from adding blower pressure\n"},
    {66, "66: Estimate the Horsepower gain from increased Compression ratio\n"},
    {67, "67: Estimate the Horsepower gain from increased Bore for same CubicInches\n"},
    {68, "68: Estimate the Horsepower change from a change in Temperature\n"},
    {69, "69: Estimate the Horsepower change from a change in Humidity\n"},
    {70, "70: Estimate the Horsepower change from a change in Barometer\n"},
    {72, "72: Convert PSI to inches of Mercury\n"},
    {73, "73: Convert inches of Mercury to PSI\n"},
    {75, "75: Calculate Trans first gear ratio -- Manual\n"},
    {78, "78: Calculate Trans first gear ratio -- Automatic\n"},
    {81, "81: Calculate Rear gear ratio\n"},
    {84,
     "84: Calculate Tire's nominal diameter -- use to compair different\n"
     "        size (width) and aspect ratios to keep same diameter\n"},
    {96, "96: Previous Menu\n", nullptr, previous_menu},
};

}  // namespace

std::span<const menu_entry> first_menu() { return first_entries; }
std::span<const menu_entry> second_menu() { return second_entries; }

// The returned pointer leads into the table itself, so it stays good as long as the table behind
// the span does.
const menu_entry* find_entry(std::span<const menu_entry> menu, short choice) {
  for (const menu_entry& entry : menu) {
    if (entry.choice != choice) continue;
    // The shell calls the calculation without testing it, so an entry lacking one must not get
    // through. Choice 12 matches its entry, has no function, and gives nullptr.
    if (entry.action == menu_action::calculate && entry.calculation == nullptr) return nullptr;
    return &entry;
  }
  return nullptr;
}

}  // namespace torvel
