// Every figure the program keeps for a later calculation, taken into that
// calculation by an answer without a number: the figure a calculation works
// out and keeps (choice 3's engine size for choice 5), a figure typed for one
// choice and used again by another, and where the last range table left its
// sweep. One row per figure of the state, and a check that the state holds
// no figure without a row, so a new kept figure cannot be left untested.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <type_traits>

#include <torvel/kit/state.h>
#include "support/session.h"

namespace torvel::testing {
namespace {

// Ties one figure of the state to a pair of typed sessions that prove it is kept. The strings are
// input for the program exactly as a user would type it, joined end to end by figure_taken, so
// given must leave the program at the first menu: a calculation on the second menu is wrapped in
// 95 and 96. The taken part may stop at either menu, since the 0 added after it ends the program
// from both. The sessions never touch the figure pointer; only the coverage check at the end of
// the file does, so a row has to name the very member its session exercises.
struct kept_case {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // A function rather than a pointer to member, because C++ has no single member pointer that
  // reaches a nested member such as working.bore.
  stored& (*figure)(state&);  // where the figure is kept
  // From the first menu and back at it: the calculation that keeps the figure.
  const char* given;
  // From the first menu: the next calculation, its question for the figure
  // answered with "n", which holds no number.
  const char* taken;
  // What `taken` writes on standard output when it has the kept figure.
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// kept_case; without it a failing row would be printed as raw bytes.
void PrintTo(const kept_case& c, std::ostream* os) { *os << c.name; }

// Takes a member path, for example working.bore, and makes a lambda without captures, which
// converts to the plain function pointer the rows hold. The return type has to be a reference: the
// coverage check takes the address of the result, and only the member itself, not a copy, has an
// address inside the state.
#define FIGURE(where) [](state& s) -> stored& { return s.where; }

// In the first row, choice 5 works out a bore of about 4.0009 from stroke 3.48, 350 cubic inches
// and 8 cylinders; choice 9 then divides it by 3.48 and shows 1.150, where a typed 4 would show
// 1.149. The sweep rows pin what a table leaves behind: after 2000 to 6000 by 1000 the lowest
// figure stands at 7000, the first value past the end, while the highest and the step are still
// 6000 and 1000. The rod tables instead leave the length or ratio of their last row, so those two
// figures have a second row each.
const kept_case kept_cases[] = {
    {"bore_from_needed_bore", FIGURE(working.bore), "5\n3.48 350 8\n", "9\nn\n3.48\n",
     "Bore Stroke ratio is 1.150:1.\n"},
    {"stroke_from_needed_stroke", FIGURE(working.stroke), "6\n4 350 8\n", "9\n4\nn\n",
     "Bore Stroke ratio is 1.149:1.\n"},
    {"engine_size_from_cubic_inches", FIGURE(working.engine_size), "3\n4 3.48 8\n", "5\n3.48\nn\n8\n",
     "Needed Bore is 4.0000 inches\n"},
    {"max_horsepower_from_weather", FIGURE(working.max_horsepower), "95\n68\n60 90 400\n96\n", "95\n46\nn\n3000\n",
     "Estimated MPH is 121.60.\n"},
    {"port_diameter", FIGURE(working.port_diameter), "33\n350 4500 2\n", "33\n350\n4500\nn\n",
     "Intake runner length (includes port) is 13.417 Inches\n"},
    {"mph", FIGURE(working.mph), "95\n75\n110 10 400\n96\n", "95\n81\nn\n26\n3000\n",
     "Rear gear ratio is 2.110\n"},
    {"max_rpm", FIGURE(working.max_rpm), "22\n3.48 6000\n", "30\n350\nn\n0.85\n",
     "Carburetor size is 516.49 CFM\n"},
    {"sweep_lowest", FIGURE(sweep.x), "95\n57\n2000 6000 1000 3.73 28\n96\n", "95\n57\nn\n9000\n1000\n3.73\n28\n",
     "Speed in                @\n"
     "  MPH                  RPM\n"
     " 156.39                7000\n"
     " 178.73                8000\n"
     " 201.07                9000\n"},
    {"sweep_highest", FIGURE(sweep.h), "95\n57\n2000 6000 1000 3.73 28\n96\n", "95\n57\n1000\nn\n1000\n3.73\n28\n",
     "Speed in                @\n"
     "  MPH                  RPM\n"
     " 22.34                1000\n"
     " 44.68                2000\n"
     " 67.02                3000\n"
     " 89.37                4000\n"
     " 111.71                5000\n"
     " 134.05                6000\n"},
    {"sweep_step", FIGURE(sweep.s), "95\n57\n2000 6000 1000 3.73 28\n96\n", "95\n57\n1000\n3000\nn\n3.73\n28\n",
     "Speed in                @\n"
     "  MPH                  RPM\n"
     " 22.34                1000\n"
     " 44.68                2000\n"
     " 67.02                3000\n"},
    {"cylinders", FIGURE(geometry.cylinders), "3\n4 3.48 8\n", "5\n3.48\n350\nn\n",
     "Needed Bore is 4.0009 inches\n"},
    {"rod_length_from_needed_rod_length", FIGURE(geometry.rod_length), "18\n1.75 3.48\n", "12\nn\n3.48\n",
     "Rod Stroke ratio is 1.750:1.\n"},
    {"rod_length_from_its_table", FIGURE(geometry.rod_length), "20\n1.5 1.8 0.05 3.48\n", "12\nn\n3.48\n",
     "Rod Stroke ratio is 1.800:1.\n"},
    {"rod_stroke_ratio_from_rod_stroke_ratio", FIGURE(geometry.rod_stroke_ratio), "12\n5.7 3.48\n", "18\nn\n3.48\n",
     "Rod Length is 5.7000 inches.\n"},
    {"rod_stroke_ratio_from_its_table", FIGURE(geometry.rod_stroke_ratio), "15\n5.7 6.2 0.1 3.48\n", "18\nn\n3.48\n",
     "Rod Length is 6.2000 inches.\n"},
    {"estimate_cylinders", FIGURE(induction.estimate.cylinders), "24\n350 8 400 6000\n", "24\n350\nn\n400\n6000\n",
     "Ver 2.41/2.5 Routine fixed flow for cubic inch\n"
     "Intake flow 125.00 CFM, Exhaust flow 87.50 CFM @5 inches\n"
     "Intake flow 295.75 CFM, Exhaust flow 207.02 CFM @28 inches\n"
     "\n"
     "Based on CubicInch and horsepower\n"
     "Intake flow 183.70 CFM, exhaust flow 128.59 CFM @28 inches for 400.0 HP\n"
     "\n"
     "Based on Cubic Inches, RPM and Volumetric Efficiency\n"
     "Intake Flow        Exhaust Flow   @28 inches  Volumetric\n"
     "   CFM                 CFM                    Efficiency\n"
     "  185.64              129.95                     0.80\n"
     "  192.60              134.82                     0.83\n"
     "  199.56              139.69                     0.86\n"
     "  206.52              144.56                     0.89\n"
     "  213.48              149.44                     0.92\n"
     "  220.44              154.31                     0.95\n"
     "  227.40              159.18                     0.98\n"
     "  234.37              164.06                     1.01\n"
     "  241.33              168.93                     1.04\n"
     "  248.29              173.80                     1.07\n"
     "  255.25              178.68                     1.10\n"},
    {"tables_cylinders", FIGURE(induction.tables.cylinders), "25\n300 400 25 8 1.2\n", "26\n350\n200\n300\n50\nn\n",
     " Intake Flow        HorsePower\n"
     "CFM @28 inches\n"
     "   200.00             435.50\n"
     "   250.00             544.38\n"
     "   300.00             653.25\n"},
    {"horsepower_per_ci", FIGURE(induction.tables.horsepower_per_ci), "25\n300 400 25 8 1.2\n",
     "25\n300\n400\n25\n8\nn\n",
     "Intake Flow        Exhaust Flow   @28 inches  CubicInches\n"
     "   CFM                 CFM\n"
     "  165.33              115.73                    300.0 CI\n"
     "  179.10              125.37                    325.0 CI\n"
     "  192.88              135.02                    350.0 CI\n"
     "  206.66              144.66                    375.0 CI\n"
     "  220.43              154.30                    400.0 CI\n"},
    {"old_depression", FIGURE(induction.tables.old_depression), "27\n200 300 50 1.5 28\n", "27\n200\n300\n50\nn\n28\n",
     " Old Flow        New Flow\n"
     "CFM @ 1.5       CFM @ 28.0\n"
     "  200.00          864.10\n"
     "  250.00          1080.12\n"
     "  300.00          1296.15\n"},
    {"new_depression", FIGURE(induction.tables.new_depression), "27\n200 300 50 1.5 28\n", "27\n200\n300\n50\n1.5\nn\n",
     " Old Flow        New Flow\n"
     "CFM @ 1.5       CFM @ 28.0\n"
     "  200.00          864.10\n"
     "  250.00          1080.12\n"
     "  300.00          1296.15\n"},
    {"acceleration", FIGURE(induction.fuel.acceleration), "29\n1.5\n", "29\nn\n",
     "Minimum fuel pump pressure at stand still before regulator 16.50 PSI\n"},
    {"efficiency", FIGURE(induction.fuel.efficiency), "30\n350 6000 0.85\n", "30\n350\n6000\nn\n",
     "Carburetor size is 516.49 CFM\n"},
    {"peak_torque_rpm", FIGURE(induction.runner.peak_torque_rpm), "33\n350 4500 2\n", "33\n350\nn\n2\n",
     "Intake runner length (includes port) is 13.417 Inches\n"},
    {"tube_diameter", FIGURE(exhaust.tube_diameter), "39\n350 6000 1.75\n", "39\n350\n6000\nn\n",
     "Header tube length is 36.190 Inches\n"},
    {"tube_length", FIGURE(exhaust.tube_length), "41\n350 36 6000\n", "41\n350\nn\n6000\n",
     "Header tube diameter is 1.755 Inches\n"},
    {"collector_diameter", FIGURE(exhaust.collector_diameter), "43\n350 3\n", "43\n350\nn\n",
     "Minimum collect length is 12.379 Inches\n"},
    {"nitrous_increase", FIGURE(exhaust.nitrous_increase), "44\n150\n", "45\nn\n",
     "Retard timing 4.0 degrees\n"},
    {"weight", FIGURE(vehicle.weight), "95\n46\n500 3000\n96\n", "95\n48\n120\nn\n",
     "Required horsepower is 400.77.\n"},
    {"quarter_mph", FIGURE(vehicle.quarter_mph), "95\n48\n120 3000\n96\n", "95\n48\nn\n3000\n",
     "Required horsepower is 400.77.\n"},
    {"gear_ratio", FIGURE(vehicle.gear_ratio), "95\n57\n2000 6000 1000 3.73 28\n96\n", "95\n60\n50\n100\n10\nn\n28\n",
     "Speed in                @\n"
     "  MPH                  RPM\n"
     " 50.00              2238.0\n"
     " 60.00              2685.6\n"
     " 70.00              3133.2\n"
     " 80.00              3580.8\n"
     " 90.00              4028.4\n"
     " 100.00              4476.0\n"},
    {"speed_tables_tire_diameter", FIGURE(vehicle.tire_diameter), "95\n57\n2000 6000 1000 3.73 28\n96\n",
     "95\n60\n50\n100\n10\n3.73\nn\n",
     "Speed in                @\n"
     "  MPH                  RPM\n"
     " 50.00              2238.0\n"
     " 60.00              2685.6\n"
     " 70.00              3133.2\n"
     " 80.00              3580.8\n"
     " 90.00              4028.4\n"
     " 100.00              4476.0\n"},
    {"blower_pressure", FIGURE(corrections.blower_pressure), "95\n62\n400 7\n96\n", "95\n64\n9\nn\n",
     "Estimated effective Compression ratio is 13.29.\n"},
    {"compression_ratio", FIGURE(corrections.compression_ratio), "95\n64\n9 7\n96\n", "95\n64\nn\n7\n",
     "Estimated effective Compression ratio is 13.29.\n"},
    {"old_ratio", FIGURE(corrections.old_ratio), "95\n66\n9 10 400\n96\n", "95\n66\nn\n10\n400\n",
     "NEW Horsepower is 413.99.\n"},
    {"new_ratio", FIGURE(corrections.new_ratio), "95\n66\n9 10 400\n96\n", "95\n66\n9\nn\n400\n",
     "NEW Horsepower is 413.99.\n"},
    {"old_bore", FIGURE(corrections.old_bore), "95\n67\n4 4.03 400\n96\n", "95\n67\nn\n4.03\n400\n",
     "Added Horsepower is 2.41.\n"},
    {"new_bore", FIGURE(corrections.new_bore), "95\n67\n4 4.03 400\n96\n", "95\n67\n4\nn\n400\n",
     "Added Horsepower is 2.41.\n"},
    {"old_reading", FIGURE(corrections.old_reading), "95\n69\n20 80 400\n96\n", "95\n69\nn\n80\n400\n",
     "NEW Horsepower is 390.40.\n"},
    {"new_reading", FIGURE(corrections.new_reading), "95\n69\n20 80 400\n96\n", "95\n69\n20\nn\n400\n",
     "NEW Horsepower is 390.40.\n"},
    {"psi", FIGURE(corrections.psi), "95\n72\n14.7\n96\n", "95\n72\nn\n",
     "14.70 PSI = 29.921 inches of Mercury\n"},
    {"inches_of_mercury", FIGURE(corrections.inches_of_mercury), "95\n73\n29.92\n96\n", "95\n73\nn\n",
     "29.920 inches of Mercury = 14.70 PSI\n"},
    {"tread_width", FIGURE(drivetrain.tread_width), "95\n75\n110 10 400\n96\n", "95\n78\n110\nn\n400\n",
     "First gear ratio is 1.528\n"},
    {"rear_gear_tire_diameter", FIGURE(drivetrain.tire_diameter), "95\n81\n60 26 3000\n96\n", "95\n81\n60\nn\n3000\n",
     "Rear gear ratio is 3.869\n"},
    {"tire_width", FIGURE(drivetrain.tire_width), "95\n84\n195 75 16\n96\n", "95\n84\nn\n75\n16\n",
     "Tire Diameter is 698.90\n"},
    {"aspect_ratio", FIGURE(drivetrain.aspect_ratio), "95\n84\n195 75 16\n96\n", "95\n84\n195\nn\n16\n",
     "Tire Diameter is 698.90\n"},
    {"wheel_diameter", FIGURE(drivetrain.wheel_diameter), "95\n84\n195 75 16\n96\n", "95\n84\n195\n75\nn\n",
     "Tire Diameter is 698.90\n"},
};

// Written by choice 36 for the figures that follow it, and read by no
// calculation, so no session can show it; listed so the check below passes
// over it knowingly.
stored& (*const unread_figures[])(state&) = {FIGURE(working.piston_speed)};

#undef FIGURE

// Holds nothing of its own: the row is the whole input of a test, and each test starts its own
// sessions, so rows can run in any order.
class figure_taken : public ::testing::TestWithParam<kept_case> {};

// Runs the row twice, with and without the calculation that keeps the figure, and needs the
// expected text at the end of the first output only. Either half alone would prove little: the
// first could pass on a figure the program starts with, the second on a calculation that never
// works.
TEST_P(figure_taken, without_a_number) {
  const kept_case& c = GetParam();
  // The first row becomes choice 5 with its three answers, choice 9 with n and 3.48, then 0. The
  // std::string around the first part is needed because two character pointers cannot be added.
  session_output o = without_terminal(std::string(c.given) + c.taken + "0\n");
  // An expectation, not an assertion, so that a bad exit still lets the output below be compared
  // and printed.
  EXPECT_EQ(o.exit_status, 0);
  // Only the end is compared because the earlier calculation usually writes its own result first,
  // as choice 5 does with the needed bore. Table rows therefore include the headers in shown: with
  // them, a sweep that began at 1000 instead of 7000 would put extra lines between header and
  // first expected row and fail.
  EXPECT_TRUE(o.out.ends_with(c.shown)) << "given " << c.given << "then " << c.taken << "wrote:\n" << o.out;
  // Without the earlier calculation the answer finds another figure: the
  // session above shows the kept one, not one the later calculation has anyway.
  session_output alone = without_terminal(std::string(c.taken) + "0\n");
  // Fails for a row whose earlier calculation keeps the same value the program would use anyway,
  // so a new row needs answers that lead to a different result. A lone session that writes no
  // result at all passes.
  EXPECT_FALSE(alone.out.ends_with(c.shown)) << "the same without " << c.given;
}

// The generator turns the first row into kept/figure_taken.without_a_number/bore_from_needed_bore,
// so one figure can be run by filter instead of by index.
INSTANTIATE_TEST_SUITE_P(kept, figure_taken, ::testing::ValuesIn(kept_cases),
                         [](const ::testing::TestParamInfo<kept_case>& row) { return row.param.name; });

// The state holds stored figures, then the shell's own values (the menu and
// the destination, which the menu sessions test). Every four bytes before
// the shell's values is a figure, and each must be a row's; a member of
// another size leaves bytes no row covers and fails here too.
TEST(kept_figures, every_figure_of_the_state_has_a_row) {
  // The standard guarantees offsetof only for standard-layout types, and the loop below takes its
  // end from it.
  static_assert(std::is_standard_layout_v<state>, "the figures are found by their offsets");
  // The loop walks in steps of one figure; with size and alignment both 4, a figure can only start
  // at a multiple of four, so no step can jump over one.
  static_assert(sizeof(stored) == 4 && alignof(stored) == 4);
  // Makes the last step end exactly where the shell's values begin, instead of reaching into them.
  static_assert(offsetof(state, shell) % sizeof(stored) == 0);
  // The loop stops at shell, so a figure placed behind it would go unchecked. What remains from
  // there may be the shell's values plus tail padding, which is always smaller than the alignment
  // of the state.
  static_assert(sizeof(state) - offsetof(state, shell) < sizeof(shell_values) + alignof(state),
                "nothing follows the shell's values");
  // Serves only as an object to measure addresses in; the values of its figures are never read.
  state s;
  // offsetof needs a member named in the source, while here the member is picked at run time by a
  // function pointer, so the distance is measured on a real object.
  auto offset_of = [&s](stored& (*figure)(state&)) {
    // The subtraction is done on char pointers to get a distance in bytes, the same unit as the
    // loop's counter.
    return static_cast<std::size_t>(reinterpret_cast<char*>(&figure(s)) - reinterpret_cast<char*>(&s));
  };
  // A set, because rod_length and rod_stroke_ratio have two rows each: their repeated offsets
  // merge, and count below can only be 0 or 1.
  std::set<std::size_t> covered;
  // Only the figure pointer counts here; whether the row's sessions show the right result is left
  // to figure_taken.
  for (const kept_case& c : kept_cases) covered.insert(offset_of(c.figure));
  // An entry here satisfies the check just as a row does, but without any session behind it, so a
  // figure that a calculation starts to read belongs in kept_cases instead.
  for (auto figure : unread_figures) covered.insert(offset_of(figure));
  // Goes on after a failure, so one run names each uncovered offset. An eight-byte member added at
  // byte 40, say, would be reported at 40 and again at 44.
  for (std::size_t at = 0; at < offsetof(state, shell); at += sizeof(stored))
    EXPECT_EQ(covered.count(at), 1u) << "the figure at byte " << at << " of the state has no row in kept_cases";
}

}  // namespace
}  // namespace torvel::testing
