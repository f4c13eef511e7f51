// The workbench's calculations through torvel-calc: compression-ratio,
// dynamic-compression-ratio, injector-size, gear-chart, tire-size and
// dial-in, each against the figures worked by hand in docs/workbench.md,
// and the bad inputs of each: one line naming the input, status 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

// Runs the calculator with command lines whose figures were worked out beforehand, and compares
// the text, CSV and JSON it prints, its error text and its exit status. The tests share only the
// constant `engine` argument list and these small helpers, so they can run in any order. `with`
// takes its first list by value, so a shared base list stays unchanged while a test extends it.
// Order matters when joining: several base lists end in an option name, and the first string
// appended becomes that option's value. The last test also writes set-up files, which it removes
// once its cases have run.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// 4.030 x 3.480 in, 64 cc chamber, 5 cc dish, a 4.100 in gasket 0.040 in
// thick, 0.010 in down: swept pi/4 x 4.03^2 x 3.48 x 16.387064 = 727.41 cc;
// clearance 64 + 5 + 8.654 + 2.090 = 79.74 cc; ratio 807.16 / 79.74 = 10.12.
const std::vector<std::string> engine = {"--bore",        "4.030",    "--stroke",         "3.480",
                                         "--chamber-volume", "64",    "--piston-volume",  "5",
                                         "--gasket-bore", "4.100",    "--gasket-thickness", "0.040",
                                         "--deck-clearance", "0.010"};

// One engine goes through both compression calculations. The static figures must come out the same
// from inches and from millimetres, and the dynamic calculation must repeat the static ratio
// before adding its own results.
TEST(torvel_calc_workbench, compression_ratios_from_the_worked_engine) {
  session_output text = torvel_calc(with({"compression-ratio"}, engine));
  EXPECT_EQ(text.exit_status, 0) << text.err;
  // The whole output is compared, so an extra line, a changed label or a different number of
  // decimals fails as surely as a wrong figure. The inputs are echoed with the digits typed
  // (4.030, not 4.03), while the CSV below shows them as converted numbers.
  EXPECT_EQ(text.out,
            "Inputs: bore 4.030 in, stroke 3.480 in, chamber-volume 64 cc, piston-volume 5 cc, gasket-bore 4.100 in, "
            "gasket-thickness 0.040 in, deck-clearance 0.010 in\n"
            "Swept volume: 727.41 cc\nClearance volume: 79.74 cc\nStatic compression ratio: 10.12\n");
  // The same engine in millimetres: 102.362 mm is 4.030 in.
  session_output metric = torvel_calc({"compression-ratio", "--bore", "102.362mm", "--stroke", "88.392mm",
                                       "--chamber-volume", "64cc", "--piston-volume", "0.30511859ci", "--gasket-bore",
                                       "104.14mm", "--gasket-thickness", "1.016mm", "--deck-clearance", "0.254mm",
                                       "--format", "csv"});
  // The inputs lead in the calculation's units, converted in double precision.
  EXPECT_EQ(metric.out.substr(metric.out.find('\n') + 1),
            "4.03,3.48,64,4.99999786191976,4.1000000000000005,0.04,0.01,727.41,79.74,10.12\n");

  // With a 6.000 in rod closing at 60 ABDC: t = 240, x = 2.802307 in,
  // trapped 585.76 cc, dynamic 8.35, cranking 14.7 x 8.3454^1.2 - 14.7 =
  // 172.8 psi; with 8 psi, 8.3454 x 22.7 / 14.7 = 12.89.
  session_output dynamic = torvel_calc(
      with(with({"dynamic-compression-ratio"}, engine), {"--rod-length", "6", "--intake-closing", "60", "--boost", "8"}));
  EXPECT_EQ(dynamic.exit_status, 0) << dynamic.err;
  // Only the tail of the output is matched, since the inputs and volumes come before it. "Cranking
  // pressure" appears twice on purpose: first as a result, 172.8 rounded to 173 psi, then as a
  // note on the method behind it.
  EXPECT_NE(dynamic.out.find("Static compression ratio: 10.12\nDynamic compression ratio: 8.35\n"
                             "Cranking pressure: 173 psi\nEffective compression ratio: 12.89\n"
                             "Cranking pressure: a polytropic compression from 14.7 psi with exponent 1.2\n"),
            std::string::npos)
      << dynamic.out;
  // Without a boost there is no effective ratio: null in JSON.
  session_output json = torvel_calc(
      with(with({"dynamic-compression-ratio"}, engine), {"--rod-length", "6", "--intake-closing", "60", "--format", "json"}));
  // Text that is not JSON makes the parse throw, which fails the test here. The results keep the
  // order of the text output: 0 is the static ratio, 1 the dynamic ratio, 2 the cranking pressure
  // and 3 the effective ratio.
  nlohmann::json read = nlohmann::json::parse(json.out);
  // Exact equality works because the JSON holds the rounded figure: 8.35 read from the text is the
  // same double as the literal 8.35, whereas the unrounded 8.3454 would not match.
  EXPECT_EQ(read["results"][1]["value"].get<double>(), 8.35);
  EXPECT_TRUE(read["results"][3]["value"].is_null());
  EXPECT_EQ(read["inputs"]["rod-length"]["value"].get<double>(), 6);
}

// 500 hp x 0.50 / (8 x 0.80) = 39.0625 lb/h = 39.0625 x 453.59237 / 60 /
// 0.74 = 399.06 cc/min; at 58 psi from 43.5, x sqrt(58 / 43.5) = 45.11 lb/h.
TEST(torvel_calc_workbench, injector_size_in_both_units_and_at_another_pressure) {
  // The two pressures are given in different units, so the square root of their ratio is right
  // only if both are converted to a common unit first. Treating 3 and 58 as like units would give
  // a factor near 4.4 instead of 1.15.
  session_output text = torvel_calc({"injector-size", "--horsepower", "500", "--bsfc", "0.5", "--injectors", "8",
                                     "--duty-cycle", "80", "--rated-pressure", "3bar", "--pressure", "58psi"});
  EXPECT_EQ(text.exit_status, 0) << text.err;
  EXPECT_NE(text.out.find("Injector flow: 39.1 lb/h, 399 cc/min\n"), std::string::npos) << text.out;
  // 3 bar is 43.51 psi: 39.0625 x sqrt(58 / 43.5113) = 45.10 lb/h.
  EXPECT_NE(text.out.find("Flow at pressure: 45.1 lb/h, 461 cc/min\n"), std::string::npos) << text.out;
  // No fuel is named on the command line, so this line shows the density assumed by default. It
  // matters only for the cc/min figures; the lb/h flow follows from power, fuel consumption,
  // injector count and duty cycle alone.
  EXPECT_NE(text.out.find("Fuel density: 0.740 g/cc (gasoline)\n"), std::string::npos) << text.out;
  // The pattern checked below starts with a comma so that 39.1 must be a whole field. The two
  // empty fields before the line end are the flow at pressure, in lb/h and in cc/min: the columns
  // stay even when there is nothing to put in them.
  session_output csv = torvel_calc({"injector-size", "--horsepower", "372.85kW", "--bsfc", "0.5", "--injectors", "8",
                                    "--duty-cycle", "80", "--format", "csv"});
  // 372.85 kW is 500.0 hp; no pressures, so the flow at pressure is empty.
  EXPECT_NE(csv.out.find(",39.1,399,,\n"), std::string::npos) << csv.out;
}

// 2.97 x 3.73 = 11.078; 6500 x 28 / (11.078 x 336) = 48.9 mph; into second
// 6500 x 7.721 / 11.078 = 4530 rpm, a drop of 1970; fifth 172.9 mph.
TEST(torvel_calc_workbench, gear_chart_rows_from_a_tire_size_or_a_diameter) {
  // The list stops at `--tire-diameter`, so whatever is appended must begin with the tire's value;
  // other options may follow it.
  const std::vector<std::string> chart = {"gear-chart", "--gears", "2.97,2.07,1.43,1.00,0.84", "--final-drive", "3.73",
                                          "--shift-rpm", "6500", "--tire-diameter"};
  session_output text = torvel_calc(with(chart, {"28"}));
  EXPECT_EQ(text.exit_status, 0) << text.err;
  // The revs after a shift come from the next gear's overall ratio, as in 6500 x 5.334 / 7.721 =
  // 4490 for the second row, a drop of 2010. The last gear has no next one, so its row ends after
  // the speed, with no padding.
  EXPECT_EQ(text.out,
            "Inputs: gears 2.97,2.07,1.43,1.00,0.84, final-drive 3.73, tire-diameter 28 in, shift-rpm 6500 rpm\n"
            "Gear  Ratio  Overall  MPH at shift  RPM after  Drop\n"
            "   1   2.97   11.078          48.9       4530  1970\n"
            "   2   2.07    7.721          70.2       4490  2010\n"
            "   3   1.43    5.334         101.6       4545  1955\n"
            "   4   1.00    3.730         145.2       5460  1040\n"
            "   5   0.84    3.133         172.9\n");
  // 711.2 mm is 28 in, 711.2 / 25.4 in double precision.
  session_output csv = torvel_calc(with(chart, {"711.2mm", "--format", "csv"}));
  // The gear list is quoted because it contains commas itself; unquoted, it would split into five
  // fields. The inputs are repeated on each row, so a row can be read alone, and the fifth row
  // keeps its last two columns as empty fields.
  EXPECT_EQ(csv.out,
            "gears,final-drive,tire-diameter (in),shift-rpm (rpm),gear,ratio,overall-ratio,speed-at-shift (mph),"
            "rpm-after-shift (rpm),rpm-drop (rpm)\n"
            "\"2.97,2.07,1.43,1.00,0.84\",3.73,28.000000000000004,6500,1,2.97,11.078,48.9,4530,1970\n"
            "\"2.97,2.07,1.43,1.00,0.84\",3.73,28.000000000000004,6500,2,2.07,7.721,70.2,4490,2010\n"
            "\"2.97,2.07,1.43,1.00,0.84\",3.73,28.000000000000004,6500,3,1.43,5.334,101.6,4545,1955\n"
            "\"2.97,2.07,1.43,1.00,0.84\",3.73,28.000000000000004,6500,4,1.00,3.730,145.2,5460,1040\n"
            "\"2.97,2.07,1.43,1.00,0.84\",3.73,28.000000000000004,6500,5,0.84,3.133,172.9,,\n");
  // 275/40R17 is 25.66 in: first gear 6500 x 25.6614 / (11.078 x 336) = 44.8 mph.
  session_output sized = torvel_calc(with(chart, {"275/40R17"}));
  // The tire changes only the speed, from 48.9 to 44.8 mph. The revs after the shift and the drop
  // depend on the ratios alone, so they stay at 4530 and 1970.
  EXPECT_NE(sized.out.find("   1   2.97   11.078          44.8       4530  1970\n"), std::string::npos) << sized.out;
}

// 275/40R17: 17 + 2 x 275 x 40 / 100 / 25.4 = 25.66 in, pi x 25.6614 =
// 80.62 in around, 63360 / 80.6177 = 785.9 a mile; 31x10.50R15 is 31 in.
TEST(torvel_calc_workbench, tire_size_gives_diameter_circumference_and_revs) {
  // The P and the Z are accepted but change no figure: the result is that of a plain 275/40R17.
  // The echoed input keeps the size as it was typed.
  session_output text = torvel_calc({"tire-size", "--size", "P275/40ZR17"});
  EXPECT_EQ(text.out,
            "Inputs: size P275/40ZR17\nDiameter: 25.66 in\nCircumference: 80.62 in\nRevolutions per mile: 785.9\n");
  session_output flotation = torvel_calc({"tire-size", "--size", "31x10.50R15", "--format", "csv"});
  // In a flotation size the first number is already the diameter in inches, so neither the width
  // 10.50 nor the wheel 15 enters: pi x 31 = 97.39 in around, and 63360 / 97.389 = 650.6
  // revolutions a mile.
  EXPECT_EQ(flotation.out, "size,diameter (in),circumference (in),revolutions-per-mile\n31x10.50R15,31.00,97.39,650.6\n");
}

// The listing says what a value that is no plain number is, as --help does:
// the web page takes it with a keyboard that has letters and signs.
TEST(torvel_calc_workbench, the_listing_names_a_value_that_is_no_plain_number) {
  session_output list = torvel_calc({"list", "--format", "json"});
  ASSERT_EQ(list.exit_status, 0);
  std::string values;
  // The parsed document is a temporary, but the loop keeps it alive until it ends, so the
  // references into it stay valid. Only inputs that carry a "value" key are collected.
  for (const nlohmann::json& c : nlohmann::json::parse(list.out))
    for (const nlohmann::json& in : c["inputs"])
      if (in.contains("value"))
        values += c["name"].get<std::string>() + " --" + in["name"].get<std::string>() + " " +
                  in["value"].get<std::string>() + ": " + in["value_help"].get<std::string>() + "\n";
  // Comparing the joined text in one go also catches the opposite mistake: an input that gains a
  // "value" entry without being listed here adds a line and fails the test. The order is that of
  // the listing.
  EXPECT_EQ(values,
            "gear-chart --gears RATIO,RATIO,...: the gear ratios, first gear first, parted by commas "
            "(2.97,1.94,1.34,1.00)\n"
            "tire-size --size SIZE: a tire size: metric (275/40R17, P225/60R16, LT265/75R16) or flotation "
            "(31x10.50R15)\n");
}

// A 10.000 s, 130 mph run in dry air at 25 C, 990 hPa (J1349's reference,
// CF 1) carried to dry air at 35 C, 970 hPa: CF 1.044220, 10.000 x
// 1.044220^(1/3) = 10.145 s and 130 / 1.044220^(1/3) = 128.14 mph.
TEST(torvel_calc_workbench, dial_in_carries_a_run_to_todays_air) {
  session_output text = torvel_calc({"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C",
                                     "--base-pressure", "990hPa", "--base-humidity", "0", "--temperature", "35C",
                                     "--pressure", "970hPa", "--humidity", "0"});
  EXPECT_EQ(text.exit_status, 0) << text.err;
  // The base run was made in the standard's reference air, so its factor is 1 and today's factor
  // is also the ratio between the two days. A slower time must go with a lower speed: the cube
  // root multiplies one and divides the other.
  EXPECT_NE(text.out.find("Predicted et: 10.145 s\nPredicted mph: 128.14 mph\nBase correction factor: 1.0000\n"
                          "Correction factor: 1.0442\n"),
            std::string::npos)
      << text.out;
  // The command names no standard, so this is the one used by default, and the output has to say
  // so.
  EXPECT_NE(text.out.find("Standard: SAE J1349 (2004)\n"), std::string::npos);
}

// Over a range of today's temperature, a row a point: the 95 F row is the
// worked day above (35 C, CF 1.044220: 10.145 s, 128.14 mph), and a range
// typed in C is shown in F (10C:20C:5C is 50, 59, 68 F).
TEST(torvel_calc_workbench, dial_in_over_a_range_of_temperature_is_a_table) {
  // `--temperature` comes last so that each run below can append a range or a single value, with
  // the output format after it.
  const std::vector<std::string> run = {"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C",
                                        "--base-pressure", "990hPa", "--base-humidity", "0", "--pressure", "970hPa",
                                        "--humidity", "0", "--temperature"};
  session_output text = torvel_calc(with(run, {"85F:95F:5F"}));
  EXPECT_EQ(text.exit_status, 0) << text.err;
  EXPECT_NE(text.out.find("temperature 85F:95F:5F,"), std::string::npos) << text.out;
  // Both ends of the range are included: 85 to 95 in steps of 5 gives three rows. Warmer air is
  // thinner, so down the table the density falls while the factor, the time and the density
  // altitude rise.
  EXPECT_NE(text.out.find("Temp F    ET s     MPH  Factor  Density kg/m3  Density alt ft\n"
                          "  85.0  10.109  128.59  1.0332         1.1167            3128\n"
                          "  90.0  10.127  128.36  1.0387         1.1066            3433\n"
                          "  95.0  10.145  128.14  1.0442         1.0966            3735\n"),
            std::string::npos)
      << text.out;
  // The table replaces the single results; it is not printed in addition to them.
  EXPECT_EQ(text.out.find("Predicted et:"), std::string::npos) << text.out;

  // The step is a difference, so it converts without the 32 degree offset: 5 C becomes 9 F and the
  // rows fall at 50, 59 and 68 F. Converted as a temperature it would be 41 F and the range would
  // have a single row.
  session_output csv = torvel_calc(with(run, {"10C:20C:5C", "--format", "csv"}));
  EXPECT_EQ(csv.exit_status, 0) << csv.err;
  // The inputs lead every row; the swept temperature is the table's column, not a field.
  const std::string lead = "10,130,77,29.2346803630652,0,28.644080759770954,0,";
  EXPECT_EQ(csv.out,
            "et (s),mph (mph),base-temperature (F),base-pressure (inHg),base-humidity (%),pressure (inHg),"
            "humidity (%),temperature (F),predicted-et (s),predicted-mph (mph),correction-factor,"
            "air-density (kg/m3),density-altitude (ft)\n" +
                lead + "50.0,9.979,130.28,0.9936,1.1934,890\n" + lead + "59.0,10.013,129.83,1.0039,1.1727,1483\n" +
                lead + "68.0,10.047,129.39,1.0141,1.1527,2064\n");

  session_output json = torvel_calc(with(run, {"85F:95F:5F", "--format", "json"}));
  EXPECT_EQ(json.exit_status, 0) << json.err;
  nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_FALSE(doc.contains("results"));
  EXPECT_EQ(doc["columns"][0]["name"], "temperature");
  // This has to stop the test when it fails, because the next check indexes the third row.
  ASSERT_EQ(doc["rows"].size(), 3u);
  // Row 2 is the 95 F point and column 1 the predicted time, after the temperature in column 0, so
  // this is the same 10.145 s as in the single run.
  EXPECT_EQ(doc["rows"][2][1], 10.145);
  // One number is still the single results, with no table beside them.
  session_output single = torvel_calc(with(run, {"95F", "--format", "json"}));
  nlohmann::json one = nlohmann::json::parse(single.out);
  EXPECT_FALSE(one.contains("rows"));
  EXPECT_EQ(one["results"][0]["value"], 10.145);
  EXPECT_EQ(one["inputs"]["temperature"]["value"], 95);

  // A batch takes one temperature a case; a range in a case refuses that case only.
  session_options options;
  // The batch file is given as `-`, so the cases come from standard input; the CSV text below
  // supplies them, a header naming the inputs and then one case a line.
  options.terminal = false;
  options.command = {TORVEL_CALC_BINARY, "dial-in", "--batch", "-"};
  session_output batch = run_session(
      "et,mph,base-temperature,base-pressure,base-humidity,temperature,pressure,humidity\n"
      "10,130,25C,990hPa,0,35C,970hPa,0\n10,130,25C,990hPa,0,50F:60F:5F,970hPa,0\n",
      "", options);
  // One refused case makes the whole batch end with 1, although the other case was worked out. A
  // bad input given directly on the command line ends with 2 instead.
  EXPECT_EQ(batch.exit_status, 1) << batch.err;
  // The case's inputs are repeated as typed, 35C and 970hPa, not converted, and its results follow
  // after four empty fields.
  EXPECT_NE(batch.out.find(",35C,970hPa,0,,,,,10.145,128.14,"), std::string::npos) << batch.out;
  // The reason is the last field of the refused case's row, quoted because it contains a comma.
  // The empty fields before it show that no partial result is written.
  EXPECT_NE(batch.out.find(",,\"a range gives a table, and a case of a batch is one record\"\n"), std::string::npos)
      << batch.out;
}

// tire-size has a single-precision twin, choice 84 (a metric size's
// diameter in millimetres): in metric, the two doors give the same digits.
TEST(torvel_calc_workbench, tire_size_agrees_with_choice_84) {
  const char* sizes[][3] = {{"275", "40", "17"}, {"205", "55", "16"}, {"315", "35", "20"},
                            {"235", "75", "15"}, {"145", "80", "13"}, {"335", "30", "18"}};
  // Gives the last line without its newline, which for these CSV outputs is the data row below the
  // header. With a single line `rfind` finds nothing and returns `npos`; adding 1 wraps that to 0,
  // so the whole line is returned.
  auto last_line = [](const std::string& out) {
    std::string body = out.substr(0, out.size() - 1);
    return body.substr(body.rfind('\n') + 1);
  };
  for (const auto& s : sizes) {
    session_output menu = torvel_calc({"84", "--tire-width", s[0], "--aspect-ratio", s[1], "--wheel-diameter", s[2],
                                       "--format", "csv"});
    // The first part is made a `std::string` so that `+` joins text; two plain character pointers
    // could not be added.
    std::string size = std::string(s[0]) + "/" + s[1] + "R" + s[2];
    session_output workbench = torvel_calc({"tire-size", "--size", size, "--units", "metric", "--format", "csv"});
    ASSERT_EQ(menu.exit_status, 0) << menu.err;
    ASSERT_EQ(workbench.exit_status, 0) << workbench.err;
    // "275/40R17,651.80,..." against "651.80".
    std::string fields = last_line(workbench.out);
    // The size is the first field, so the diameter starts one past the comma after it. For
    // 275/40R17, 9 characters, it runs from position 10 to the comma at 16, and 16 - 9 - 1 = 6
    // characters gives 651.80.
    std::string diameter = fields.substr(size.size() + 1, fields.find(',', size.size() + 1) - size.size() - 1);
    // The fields are compared as text, not as numbers, so the count of decimals must agree too:
    // 651.8 would not match 651.80.
    EXPECT_EQ(diameter, last_line(menu.out)) << size;
  }
}

// A set-up file of `text` (written when `text` is not empty), its path.
std::string setup_file(const std::string& name, const std::string& text) {
  // An unset and an empty TMPDIR both fall back to /tmp. The process id in the name keeps test
  // processes running at the same time from overwriting each other's files.
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/workbench-calc-" +
                     std::to_string(::getpid()) + "-" + name;
  // With empty text only the path is built. The cases below depend on this: they ask for the path
  // again for the expected message, and opening the file then would empty it before the program
  // had read it. The stream closes at the end of this block, so the content is on disk when the
  // path is returned.
  if (!text.empty()) {
    std::ofstream out(path);
    out << text;
  }
  return path;
}

TEST(torvel_calc_workbench, bad_inputs_name_the_input_with_status_2) {
  // `--intake-closing` is left out here so that each case can supply its own value, good or bad.
  const std::vector<std::string> dynamic = with(with({"dynamic-compression-ratio"}, engine), {"--rod-length", "6"});
  const std::vector<std::string> gears = {"gear-chart", "--final-drive", "3.73", "--tire-diameter", "28",
                                          "--shift-rpm", "6500", "--gears"};
  // A command line and the complete error text it must produce, newline included.
  struct bad {
    std::vector<std::string> arguments;
    std::string err;
  };
  // Building this array also writes the set-up files, before the first case runs. The bore cases
  // skip the first two strings of `engine`, its own `--bore` and value, so that the option is
  // given only once. In the -100 cc case the inputs are accepted one by one, but together they
  // leave 64 - 100 + 8.654 + 2.090 = -25.3 cc of clearance.
  const bad cases[] = {
      {with({"compression-ratio", "--bore", "5psi"}, std::vector<std::string>(engine.begin() + 2, engine.end())),
       "torvel-calc: --bore: \"5psi\" is a pressure, not a length (in, mm, cm, ft, m)\n"},
      {with({"compression-ratio", "--bore", "0"}, std::vector<std::string>(engine.begin() + 2, engine.end())),
       "torvel-calc: --bore: \"0\" is not above 0\n"},
      {with({"compression-ratio", "--piston-volume", "-100", "--bore", "4.030", "--stroke", "3.480",
             "--chamber-volume", "64", "--gasket-bore", "4.100", "--gasket-thickness", "0.040"},
            {"--deck-clearance", "0.010"}),
       "torvel-calc: No result: the clearance volume (chamber + piston + gasket + deck) is not above 0 cc.\n"},
      {with(dynamic, {"--intake-closing", "190"}),
       "torvel-calc: --intake-closing: \"190\" is outside 0 to 180 degrees after bottom dead centre\n"},
      {with(dynamic, {"--intake-closing", "-5"}), "torvel-calc: --intake-closing: \"-5\" is outside 0 to 180 degrees after bottom dead "
       "centre\n"},
      {with(gears, {"2.97,,1.43"}),
       "torvel-calc: --gears: \"2.97,,1.43\" is not a list of numbers above 0 by commas (2.97,2.07,1.43,1.00,0.84)\n"},
      {with(gears, {"2.97,-1"}),
       "torvel-calc: --gears: \"2.97,-1\" is not a list of numbers above 0 by commas (2.97,2.07,1.43,1.00,0.84)\n"},
      {{"gear-chart", "--gears", "2.97", "--final-drive", "3.73", "--tire-diameter", "275/40Q17", "--shift-rpm", "6500"},
       "torvel-calc: --tire-diameter: \"275/40Q17\" is not a tire size (such as 275/40R17, P275/40R17, LT285/70R17, "
       "275/40ZR17, 275/40-17 or 31x10.50R15)\n"},
      {{"tire-size", "--size", "275/40"},
       "torvel-calc: --size: \"275/40\" is not a tire size (such as 275/40R17, P275/40R17, LT285/70R17, 275/40ZR17, "
       "275/40-17 or 31x10.50R15)\n"},
      {{"injector-size", "--horsepower", "500", "--bsfc", "0.5", "--injectors", "8", "--duty-cycle", "120"},
       "torvel-calc: --duty-cycle: \"120\" is not above 0 and at most 100 %\n"},
      {{"injector-size", "--horsepower", "500", "--bsfc", "0.5", "--injectors", "8", "--duty-cycle", "80",
        "--pressure", "58"},
       "torvel-calc: injector-size: --rated-pressure is missing (it goes with --pressure)\n"},
      {{"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C", "--base-pressure", "990hPa",
        "--temperature", "35C", "--pressure", "970hPa", "--humidity", "0"},
       "torvel-calc: dial-in: --base-humidity is missing (or give --base-dew-point)\n"},
      {{"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C", "--base-pressure", "990hPa",
        "--base-humidity", "0", "--temperature", "50F:500F:50F", "--pressure", "970hPa", "--humidity", "0"},
       "torvel-calc: --temperature: \"50F:500F:50F\" is outside -40 to 60 C (-40 to 140 F)\n"},
      {{"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C", "--base-pressure", "990hPa",
        "--base-humidity", "0", "--temperature", "50F:40F:5F", "--pressure", "970hPa", "--humidity", "0"},
       "torvel-calc: --temperature: \"50F:40F:5F\" has a highest value below its lowest\n"},
      {with(dynamic, {"--intake-closing", "60psi"}),
       "torvel-calc: --intake-closing: \"60psi\" is a pressure, not a number of degrees\n"},
      {{"dial-in", "--et", "10psi", "--mph", "130", "--base-temperature", "25C", "--base-pressure", "990hPa",
        "--base-humidity", "0", "--temperature", "35C", "--pressure", "970hPa", "--humidity", "0"},
       "torvel-calc: --et: \"10psi\" is a pressure, not a number of seconds\n"},
      {{"injector-size", "--horsepower", "500kg", "--bsfc", "0.5", "--injectors", "8", "--duty-cycle", "80"},
       "torvel-calc: --horsepower: \"500kg\" is a weight, not a power (hp, kW, PS)\n"},
      {{"injector-size", "--horsepower", "500", "--bsfc", "0.5", "--injectors", "0", "--duty-cycle", "80"},
       "torvel-calc: --injectors: \"0\" is not a whole number above 0\n"},
      {{"tire-size", "--size", "275/0R17"}, "torvel-calc: --size: \"275/0R17\" has an aspect ratio not above 0\n"},
      {with(gears, {"2.97,2.07", "--slip", "100"}),
       "torvel-calc: --slip: \"100\" is outside 0 to 100 % (100 not included)\n"},
      {with(gears, {"2.97,2.07", "--setup", setup_file("unknown.toml", "gears = \"2.97,2.07\"\nshift = 6500\n")}),
       "torvel-calc: --setup: " + setup_file("unknown.toml", "") + " line 2: shift is not an input of gear-chart\n"},
      {with(dynamic, {"--intake-closing", "60", "--setup", setup_file("bad.toml", "boost = 8psi\n")}),
       "torvel-calc: --setup: " + setup_file("bad.toml", "") +
           " line 1: is not TOML: Error while parsing decimal integer: expected digit, saw 'p'\n"},
      {{"dial-in", "--et", "10", "--mph", "130", "--base-temperature", "25C", "--base-pressure", "990hPa",
        "--base-humidity", "0", "--temperature", "35psi", "--pressure", "970hPa", "--humidity", "0"},
       "torvel-calc: --temperature: \"35psi\" has a unit other than F, C or K\n"},
  };
  for (const bad& c : cases) {
    session_output run = torvel_calc(c.arguments);
    // Equality with the whole of standard error proves that the message stands alone, with no
    // second complaint or usage text after it.
    EXPECT_EQ(run.err, c.err) << c.arguments[0];
    EXPECT_EQ(run.out, "");
    // Status 2 means an input was refused. Status 1 is for inputs that are acceptable separately
    // but have no result together, recognised here by the "No result" in the expected message.
    EXPECT_EQ(run.exit_status, c.err.find("No result") == std::string::npos ? 2 : 1) << c.err;
  }
  // The names must be the ones used in the cases above, since the paths are rebuilt from them. The
  // checks in the loop do not stop the test when they fail, so the files are removed after a
  // failed case too.
  for (const char* name : {"unknown.toml", "bad.toml"}) std::remove(setup_file(name, "").c_str());
}

}  // namespace
}  // namespace torvel::testing
