// `air` and `power-correction` through torvel-calc's command line: the text,
// CSV and JSON of two worked days, each standard at its own reference air,
// and the values refused.
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

// The hot humid day of tests/unit/air_test.cpp, worked by hand there.
TEST(torvel_calc_air, writes_a_hot_humid_day_as_text_csv_and_json) {
  // Relative humidity ties the lines together: 70 % of the 56.29 hPa saturation pressure is 39.40
  // hPa of vapour, and taking that from the 29.40 inHg total (995.60 hPa) leaves 956.19 hPa of dry
  // air. A change to one expected figure therefore usually moves the ones below it. The comparison
  // is of the whole output, so wording, line order and number of decimals are fixed here too.
  session_output text = torvel_calc({"air", "--temperature", "95F", "--pressure", "29.40inHg", "--humidity", "70%"});
  EXPECT_EQ(text.exit_status, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out,
            "Inputs: temperature 95 F (35.0 C), pressure 29.40 inHg, humidity 70 %\n"
            "Saturation vapour pressure: 56.29 hPa, 1.662 inHg\n"
            "Vapour pressure: 39.40 hPa, 1.164 inHg\n"
            "Dry air pressure: 956.19 hPa, 28.236 inHg\n"
            "Air density: 1.1087 kg/m3, 0.06921 lb/ft3\n"
            "Relative air density: 90.51 %\n"
            "Density altitude: 3369 ft, 1027 m\n");

  // The same air, with pressure and humidity given as bare numbers: 29.40 is read as inHg and 70
  // as %, while the temperature comes in Celsius. The result fields must match the text run digit
  // for digit.
  session_output csv = torvel_calc({"air", "--temperature", "35C", "--pressure", "29.40", "--humidity", "70", "--format", "csv"});
  EXPECT_EQ(csv.exit_status, 0);
  // The inputs lead, in the calculation's own units: 35 C is 95 F.
  EXPECT_EQ(csv.out,
            "temperature (F),pressure (inHg),humidity (%),"
            "saturation-vapour-pressure (hPa),saturation-vapour-pressure (inHg),vapour-pressure (hPa),"
            "vapour-pressure (inHg),dry-air-pressure (hPa),dry-air-pressure (inHg),air-density (kg/m3),"
            "air-density (lb/ft3),relative-air-density (%),density-altitude (ft),density-altitude (m)\n"
            "95,29.4,70,56.29,1.662,39.40,1.164,956.19,28.236,1.1087,0.06921,90.51,3369,1027\n");

  // The same air a third time, in units that need converting: 308.15 K less 273.15 is 35 C, and
  // 995.598366 hPa at 33.86389 hPa to the inch is 29.40 inHg. The pressure carries enough digits
  // that the conversion does not disturb the last written figure.
  session_output json = torvel_calc({"air", "--temperature", "308.15K", "--pressure", "995.598366hPa", "--humidity",
                                 "70%", "--format", "json"});
  EXPECT_EQ(json.exit_status, 0);
  nlohmann::json read = nlohmann::json::parse(json.out);
  EXPECT_EQ(read["name"], "air");
  EXPECT_TRUE(read["choice"].is_null());
  // One entry per figure, in output order. A quantity given in two units appears twice under the
  // same name, so a result is identified by its position and unit, not by its name alone.
  struct expected {
    const char *name, *unit;
    double value;
  };
  const expected results[] = {{"saturation-vapour-pressure", "hPa", 56.29}, {"saturation-vapour-pressure", "inHg", 1.662},
                              {"vapour-pressure", "hPa", 39.40},            {"vapour-pressure", "inHg", 1.164},
                              {"dry-air-pressure", "hPa", 956.19},          {"dry-air-pressure", "inHg", 28.236},
                              {"air-density", "kg/m3", 1.1087},             {"air-density", "lb/ft3", 0.06921},
                              {"relative-air-density", "%", 90.51},         {"density-altitude", "ft", 3369},
                              {"density-altitude", "m", 1027}};
  // This stops the test on a wrong count, because the loop indexes by position. On a non-const
  // array nlohmann's operator[] would add a null for an index past the end, and get<double>() on
  // that null throws instead of reporting a plain mismatch.
  ASSERT_EQ(read["results"].size(), std::size(results));
  for (std::size_t i = 0; i < std::size(results); ++i) {
    EXPECT_EQ(read["results"][i]["name"], results[i].name) << i;
    EXPECT_EQ(read["results"][i]["unit"], results[i].unit) << i;
    // Exact equality of doubles is intended. The JSON has to carry the figure already rounded as
    // in the text, since 56.29 parsed from JSON and the literal 56.29 give the same double; an
    // unrounded 56.2873 or the like would fail.
    EXPECT_EQ(read["results"][i]["value"].get<double>(), results[i].value) << i;
  }
}

// ISA sea-level air is 100 % and 0 ft; air a hair denser gives 0 ft, not -0.
TEST(torvel_calc_air, takes_an_altimeter_setting_and_writes_no_negative_zero) {
  // Both lines are matched in one piece, so the density altitude has to follow the relative
  // density directly. Zero humidity matters: vapour is lighter than dry air and would bring the
  // density below 100 %.
  session_output isa = torvel_calc({"air", "--temperature", "15C", "--pressure", "1013.25hPa", "--humidity", "0"});
  EXPECT_NE(isa.out.find("Relative air density: 100.00 %\nDensity altitude: 0 ft, 0 m\n"), std::string::npos)
      << isa.out;
  // The extra 0.01 hPa makes the air about 0.001 % denser than the standard, which puts the
  // density altitude roughly a third of a foot below sea level. That rounds to zero but keeps its
  // minus sign in ordinary floating-point formatting, which is the case being checked.
  session_output denser = torvel_calc({"air", "--temperature", "15C", "--pressure", "1013.26hPa", "--humidity", "0"});
  EXPECT_NE(denser.out.find("Density altitude: 0 ft, 0 m\n"), std::string::npos) << denser.out;
  // 29.92 inHg at 1200 ft is 28.65 inHg at the station.
  session_output by_altimeter = torvel_calc(
      {"air", "--temperature", "77", "--altimeter", "29.92", "--elevation", "1200ft", "--dew-point", "50F"});
  // The station pressure is spelled out to nine decimals so that rounding it cannot make the two
  // runs differ in a printed figure. The bare 77 is read as Fahrenheit.
  session_output by_station = torvel_calc(
      {"air", "--temperature", "77", "--pressure", "28.645126676inHg", "--dew-point", "50F"});
  EXPECT_EQ(by_altimeter.exit_status, 0) << by_altimeter.err;
  // The same figures; each says the inputs it was given.
  EXPECT_EQ(by_altimeter.out.substr(by_altimeter.out.find('\n')), by_station.out.substr(by_station.out.find('\n')));
  // The inputs are echoed in the calculation's own order, not the command line's: the dew point
  // was typed last but is written before the altimeter setting and elevation. The derived station
  // pressure is not listed among them.
  EXPECT_TRUE(by_altimeter.out.starts_with(
      "Inputs: temperature 77 F (25.0 C), dew-point 50 F (10.0 C), altimeter 29.92 inHg, elevation 1200 ft\n"))
      << by_altimeter.out;
}

// The cold dry day of tests/unit/power_standards_test.cpp: three factors
// fall outside their standard's window and are given with a warning.
TEST(torvel_calc_power_correction, lists_standards_with_reference_and_warning) {
  // With no --standard given, the whole set of seven is written. The warnings belong to the
  // result: they stand under their standard on standard output, while standard error stays empty
  // and the status is 0. ISO 1585 warns because 0.8919 is below its 0.93, whereas J607 at 0.9455
  // has no warning line. The last digit of a corrected horsepower need not agree with a hand
  // product of the rounded factor: 500 x 0.8927 is 446.35, written here as 446.3.
  session_output text = torvel_calc(
      {"power-correction", "--temperature", "14F", "--pressure", "30.25", "--dew-point", "0F", "--horsepower", "500"});
  EXPECT_EQ(text.exit_status, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out,
            "Inputs: temperature 14 F (-10.0 C), pressure 30.25 inHg, dew-point 0 F (-17.8 C), horsepower 500 hp\n"
            "SAE J1349 (2004), at 25 C (77 F), 990 hPa (29.23 inHg) dry-air pressure:\n"
            "  correction factor 0.8930, corrected horsepower 446.5 hp\n"
            "  warning: the factor is outside the 0.90 to 1.10 SAE J1349 (2004) allows\n"
            "SAE J1349 (1990), at 25 C (77 F), 990 hPa (29.23 inHg) dry-air pressure:\n"
            "  correction factor 0.8927, corrected horsepower 446.3 hp\n"
            "  warning: the factor is outside the 0.90 to 1.10 SAE J1349 (1990) allows\n"
            "SAE J607, at 60 F (15.6 C), 29.92 inHg (1013.2 hPa), dry air:\n"
            "  correction factor 0.9455, corrected horsepower 472.8 hp\n"
            "STD (SAE J607), at 60 F (15.6 C), 29.92 inHg (1013.2 hPa), dry air:\n"
            "  correction factor 0.9455, corrected horsepower 472.8 hp\n"
            "DIN 70020, at 20 C (68 F), 1013 hPa (29.91 inHg) total pressure:\n"
            "  correction factor 0.9369, corrected horsepower 468.4 hp\n"
            "ISO 1585 / EEC 80/1269, at 25 C (77 F), 99 kPa (29.23 inHg) dry-air pressure:\n"
            "  correction factor 0.8919, corrected horsepower 445.9 hp\n"
            "  warning: the factor is outside the 0.93 to 1.07 ISO 1585 / EEC 80/1269 allows\n"
            "Motorsports Standard Atmosphere, at 60 F (15.6 C), 29.92 inHg (1013.2 hPa) total pressure:\n"
            "  correction factor 0.9443, corrected horsepower 472.2 hp\n");

  // Naming a standard narrows the table to its single row. The reference text contains commas, so
  // its field has to be quoted, while the title has none and stays bare. The warning field drops
  // the "warning: the factor is" lead of the text form and keeps the rest.
  session_output csv = torvel_calc({"power-correction", "--temperature", "14F", "--pressure", "30.25", "--dew-point",
                                "0F", "--horsepower", "500", "--standard", "iso-1585", "--format", "csv"});
  // The inputs lead each row; the standard is the row's own first field.
  EXPECT_EQ(csv.out,
            "temperature (F),pressure (inHg),dew-point (F),horsepower (hp),"
            "standard,title,reference,correction-factor,corrected-horsepower (hp),warning\n"
            "14,30.25,0,500,iso-1585,ISO 1585 / EEC 80/1269,\"25 C (77 F), 99 kPa (29.23 inHg) dry-air pressure\",0.8919,445.9,"
            "outside the 0.93 to 1.07 ISO 1585 / EEC 80/1269 allows\n");

  // The hot humid day this time, where the factors lie inside their windows: ISO 1585 gives 1.0634
  // against a limit of 1.07, and both SAE J1349 factors are near 1.06 against 1.10. That gives the
  // null warnings checked below, the opposite of the cold day above.
  session_output json = torvel_calc({"power-correction", "--temperature", "95F", "--pressure", "29.40", "--humidity",
                                 "70", "--horsepower", "500", "--format", "json"});
  nlohmann::json read = nlohmann::json::parse(json.out);
  // These three arrays run in parallel: entry i of each belongs to row i of the table. A standard
  // added or moved has to change in all three at the same place.
  const char* keys[] = {"j1349-2004", "j1349-1990", "j607", "std", "din-70020", "iso-1585", "msa"};
  const double factors[] = {1.0618, 1.0620, 1.0947, 1.0947, 1.0432, 1.0634, 1.0514};
  const double horsepower[] = {530.9, 531.0, 547.4, 547.4, 521.6, 531.7, 525.7};
  // One table, as every calculation's: the columns named with their units, a row a standard.
  const char* columns[][2] = {{"standard", ""},          {"title", ""},
                              {"reference", ""},         {"correction-factor", ""},
                              {"corrected-horsepower", "hp"}, {"warning", ""}};
  EXPECT_EQ(read["name"], "power-correction");
  EXPECT_TRUE(read["choice"].is_null());
  // A calculation that answers with a table leaves "results" present but empty; its figures are in
  // "columns" and "rows".
  EXPECT_EQ(read["results"].size(), 0u);
  ASSERT_EQ(read["columns"].size(), std::size(columns));
  for (std::size_t c = 0; c < std::size(columns); ++c) {
    EXPECT_EQ(read["columns"][c]["name"], columns[c][0]);
    EXPECT_EQ(read["columns"][c]["unit"], columns[c][1]);
  }
  ASSERT_EQ(read["rows"].size(), std::size(keys));
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    const nlohmann::json& row = read["rows"][i];
    // The row is read through a const reference, and nlohmann's const operator[] does not check
    // the index, so the length has to be established before fields 3 to 5 are read.
    ASSERT_EQ(row.size(), std::size(columns));
    // Fields follow the column order above: 0 is the key, 3 the factor, 4 the horsepower and 5 the
    // warning. Title and reference, 1 and 2, are not compared here.
    EXPECT_EQ(row[0], keys[i]);
    EXPECT_EQ(row[3].get<double>(), factors[i]) << keys[i];
    EXPECT_EQ(row[4].get<double>(), horsepower[i]) << keys[i];
    EXPECT_TRUE(row[5].is_null()) << keys[i];
  }
}

TEST(torvel_calc_power_correction, gives_1_at_each_standards_own_reference_air) {
  struct reference {
    std::string standard, temperature, pressure, humidity;
  };
  // The reference values are given in varied units on purpose of coverage: 15.5556C is 60 F,
  // 298.15K is 25 C, and 99kPa is 990 hPa. Standards referred to dry air or dry-air pressure get 0
  // % humidity, because vapour would lower the dry part of the same total pressure. DIN 70020 and
  // msa refer to total pressure, so they are given 50 % and 35 % to show that humidity leaves
  // their factor at 1.
  const reference references[] = {
      {"j1349-2004", "77F", "990hPa", "0%"}, {"j1349-1990", "25C", "99kPa", "0"},
      {"j607", "60F", "29.92inHg", "0"},     {"std", "15.5556C", "29.92", "0"},
      {"din-70020", "20C", "1013mbar", "50"}, {"iso-1585", "298.15K", "99kPa", "0"},
      {"msa", "60", "29.92inHg", "35"},
  };
  for (const reference& r : references) {
    session_output run = torvel_calc({"power-correction", "--standard", r.standard, "--temperature", r.temperature,
                                  "--pressure", r.pressure, "--humidity", r.humidity, "--horsepower", "612.3"});
    EXPECT_EQ(run.exit_status, 0) << r.standard << ": " << run.err;
    // The newlines at both ends pin the complete line, so extra text after the horsepower would
    // fail.
    EXPECT_NE(run.out.find("\n  correction factor 1.0000, corrected horsepower 612.3 hp\n"), std::string::npos)
        << r.standard << ": " << run.out;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << r.standard;
  }
}

// One line on standard error naming the input, nothing on standard output, status 2.
TEST(torvel_calc_weather, refuses_bad_values_naming_the_input) {
  // An initializer_list does not own its strings. Their backing arrays live as long as the cases
  // array only because each entry is brace-initialised in place there; copying a bad somewhere
  // that outlives the array would leave its arguments dangling.
  struct bad {
    std::initializer_list<std::string> arguments;
    const char* line;
  };
  // A complaint about a value starts with the option and quotes the value as typed; one about
  // which inputs were given starts with the calculation's name. Several values sit just past a
  // limit: 61C against 60 C, and a bare -41, read as Fahrenheit, against -40 F. The -50F dew point
  // is below the temperature and still refused, since it has a range of its own. The 71F dew point
  // is within that range and fails only against the 70F temperature.
  const bad cases[] = {
      {{"air", "--temperature", "77", "--pressure", "29.92", "--humidity", "101%"},
       "torvel-calc: --humidity: \"101%\" is outside 0 to 100 %\n"},
      {{"air", "--temperature", "70F", "--pressure", "29.92", "--dew-point", "71F"},
       "torvel-calc: --dew-point: \"71F\" is above the temperature\n"},
      {{"air", "--temperature", "77", "--pressure", "0hPa", "--humidity", "40"},
       "torvel-calc: --pressure: \"0hPa\" is not above 0\n"},
      {{"air", "--temperature", "61C", "--pressure", "29.92", "--humidity", "40"},
       "torvel-calc: --temperature: \"61C\" is outside -40 to 60 C (-40 to 140 F)\n"},
      {{"air", "--temperature", "-41", "--pressure", "29.92", "--humidity", "40"},
       "torvel-calc: --temperature: \"-41\" is outside -40 to 60 C (-40 to 140 F)\n"},
      {{"air", "--temperature", "77", "--pressure", "29.92", "--dew-point", "-50F"},
       "torvel-calc: --dew-point: \"-50F\" is outside -40 to 60 C (-40 to 140 F)\n"},
      {{"air", "--temperature", "77", "--pressure", "29.92mm", "--humidity", "40"},
       "torvel-calc: --pressure: \"29.92mm\" has a unit other than inHg, hPa, mbar, kPa or psi\n"},
      {{"air", "--temperature", "77", "--pressure", "29.92", "--humidity", ""},
       "torvel-calc: --humidity: \"\" is empty\n"},
      {{"air", "--temperature", "77", "--pressure", "29.92"},
       "torvel-calc: air: --humidity is missing (or give --dew-point)\n"},
      {{"air", "--pressure", "29.92", "--humidity", "40"}, "torvel-calc: air: --temperature is missing\n"},
      {{"air", "--temperature", "77", "--humidity", "40"},
       "torvel-calc: air: --pressure is missing (or give --altimeter with --elevation)\n"},
      {{"air", "--temperature", "77", "--altimeter", "29.92", "--humidity", "40"},
       "torvel-calc: air: --elevation is missing (an altimeter setting needs the elevation)\n"},
      {{"air", "--temperature", "77", "--pressure", "29.92", "--humidity", "40", "--dew-point", "40"},
       "torvel-calc: air: --dew-point is given with --humidity\n"},
      {{"air", "--temperature", "77", "--pressure", "29.92", "--humidity", "40", "--standard", "std"},
       "torvel-calc: air: --standard is no input of air (torvel-calc air --help lists them)\n"},
      {{"power-correction", "--temperature", "77", "--pressure", "29.92", "--humidity", "40"},
       "torvel-calc: power-correction: --horsepower is missing\n"},
      {{"power-correction", "--temperature", "77", "--pressure", "29.92", "--humidity", "40", "--horsepower", "4.0x"},
       "torvel-calc: --horsepower: \"4.0x\" is not a number alone\n"},
      {{"power-correction", "--temperature", "77", "--pressure", "29.92", "--humidity", "40", "--horsepower", "400",
        "--standard", "sae"},
       "torvel-calc: --standard: \"sae\" is not one of j1349-2004, j1349-1990, j607, std, din-70020, iso-1585, msa\n"},
      {{"power-correction", "--temperature", "77", "--pressure", "29.92", "--humidity", "400%", "--horsepower", "400"},
       "torvel-calc: --humidity: \"400%\" is outside 0 to 100 %\n"},
  };
  for (const bad& c : cases) {
    session_output run = torvel_calc(c.arguments);
    // The whole of standard error is compared, so a second complaint or a usage text after the
    // line would fail as well.
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "") << c.line;
    EXPECT_EQ(run.exit_status, 2) << c.line;
  }
}

// A figure beyond double precision is refused, never written: its text line
// left out, its CSV field empty, its JSON value null, the reason said once
// and status 1. 1e308 inHg is beyond double precision in pascals, and so is
// the station pressure 1e308 ft below sea level.
TEST(torvel_calc_weather, refuses_figures_that_are_not_finite) {
  const std::string refused = "torvel-calc: No result: a figure is beyond the range of double precision.\n";
  // Vapour pressures depend on temperature and humidity alone, so they survive a pressure that
  // overflows: 40 % of 31.70 hPa is 12.68 hPa.
  const std::string vapour_lines =
      "Saturation vapour pressure: 31.70 hPa, 0.936 inHg\nVapour pressure: 12.68 hPa, 0.374 inHg\n";
  // One inch of mercury is about 3386 Pa, so 1e308 inHg would be about 3.4e311 Pa, while the
  // largest double is about 1.8e308. Both inputs are finite as typed; the overflow arises during
  // the calculation, and so the status is 1 and not the 2 of a refused value.
  const std::vector<std::string> beyond[] = {
      {"air", "--temperature", "77", "--pressure", "1e308inHg", "--humidity", "40"},
      {"air", "--temperature", "77", "--altimeter", "29.92", "--elevation", "-1e308ft", "--humidity", "40"}};
  for (const std::vector<std::string>& arguments : beyond) {
    session_output text = torvel_calc(arguments);
    // The text after the Inputs line must be exactly the two vapour lines, which proves that the
    // dry air, density, relative density and density altitude lines are all left out.
    EXPECT_EQ(text.out.substr(text.out.find('\n') + 1), vapour_lines);
    EXPECT_EQ(text.err, refused);
    EXPECT_EQ(text.exit_status, 1);
  }
  session_output csv =
      torvel_calc({"air", "--temperature", "77", "--pressure", "1e308inHg", "--humidity", "40", "--format", "csv"});
  // The header row is cut off first. The row keeps its full 14 fields: three inputs, four vapour
  // figures, then seven empty ones, so the columns still line up with the header. The pressure
  // itself is finite in inHg and is written as 1e+308.
  EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1), "77,1e+308,40,31.70,0.936,12.68,0.374,,,,,,,\n");
  EXPECT_EQ(csv.err, refused);
  EXPECT_EQ(csv.exit_status, 1);
  session_output json =
      torvel_calc({"air", "--temperature", "77", "--pressure", "1e308inHg", "--humidity", "40", "--format", "json"});
  EXPECT_EQ(json.err, refused);
  EXPECT_EQ(json.exit_status, 1);
  nlohmann::json read = nlohmann::json::parse(json.out);
  ASSERT_EQ(read["results"].size(), 11u);
  // Results 0 to 3 are the two vapour quantities in two units each; from 4 on, starting with the
  // dry air pressure, everything depends on the overflowing pressure and must be null.
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(read["results"][i]["value"].is_null(), i >= 4) << i;

  // 1.79e308 hp times any factor above 1.0043 is beyond double precision;
  // the factors themselves stand.
  const std::vector<std::string> huge = {"power-correction", "--temperature", "77", "--pressure", "29.92",
                                                   "--humidity", "40", "--horsepower", "1.79e308"};
  session_output power = torvel_calc(huge);
  EXPECT_EQ(power.err, refused);
  EXPECT_EQ(power.exit_status, 1);
  EXPECT_EQ(power.out.find("inf"), std::string::npos) << power.out;
  // These three refer to 25 C and 990 hPa of dry air. The day is 77 F, also 25 C, with about 1000
  // hPa of dry air, so their factors fall below 1 and the product stays finite.
  EXPECT_TRUE(in_order(power.out, {"SAE J1349 (2004), at", "SAE J1349 (1990), at", "ISO 1585 / EEC 80/1269, at"}))
      << power.out;
  // Factor and horsepower share a text line, so an overflowing horsepower takes its factor's line
  // with it. Three of the seven standards keep theirs.
  EXPECT_EQ(count_of(power.out, "correction factor"), 3u) << power.out;
  std::vector<std::string> with_json(huge);
  with_json.insert(with_json.end(), {"--format", "json"});
  session_output power_json = torvel_calc(with_json);
  EXPECT_EQ(power_json.exit_status, 1);
  nlohmann::json standards = nlohmann::json::parse(power_json.out)["standards"];
  for (const nlohmann::json& s : standards) {
    bool overflows = s["results"][0]["value"].get<double>() > 1.0043;
    EXPECT_EQ(s["results"][1]["value"].is_null(), overflows) << s["standard"];
    EXPECT_TRUE(s["warning"].is_null()) << s["standard"];
  }
}

// The listing names both, on no menu, with the units each input takes, the
// inputs that may be left out and the standards' keys.
TEST(torvel_calc_weather, are_listed_with_their_units_and_alternatives) {
  session_output list = torvel_calc({"list", "--format", "json"});
  ASSERT_EQ(list.exit_status, 0);
  nlohmann::json read = nlohmann::json::parse(list.out);
  const nlohmann::json* air = nullptr;
  const nlohmann::json* power = nullptr;
  // The loop variable has to be a reference: the addresses kept here point into the parsed
  // document and stay good while it is alive and unchanged. With a copy per pass they would
  // dangle.
  for (const nlohmann::json& c : read) {
    if (c["name"] == "air") air = &c;
    if (c["name"] == "power-correction") power = &c;
  }
  // Both pointers are dereferenced below, so a missing calculation has to end the test here.
  ASSERT_NE(air, nullptr);
  ASSERT_NE(power, nullptr);
  EXPECT_TRUE((*air)["choice"].is_null());
  // The inputs are flattened to one line each, so a single comparison covers name, own unit, kind,
  // whether required, accepted units and the order of all of them. The unit after the name is the
  // one a bare number is read in, as with 29.40 for inHg above.
  std::string inputs;
  for (const nlohmann::json& in : (*air)["inputs"]) {
    inputs += in["name"].get<std::string>() + " " + in["unit"].get<std::string>() + " " + in["kind"].get<std::string>() +
              (in["required"].get<bool>() ? " required" : " optional") + " [";
    for (const nlohmann::json& unit : in["units"]) inputs += " " + unit.get<std::string>();
    inputs += " ]\n";
  }
  EXPECT_EQ(inputs,
            "temperature F number required [ F C K ]\n"
            "pressure inHg number optional [ inHg hPa mbar kPa psi ]\n"
            "humidity % number optional [ % ]\n"
            "dew-point F number optional [ F C K ]\n"
            "altimeter inHg number optional [ inHg hPa mbar kPa psi ]\n"
            "elevation ft number optional [ ft m ]\n");
  // The key input is expected last, after the numeric ones. It carries "keys" to choose from, in
  // the same order as the rows of the full table.
  const nlohmann::json& standard = (*power)["inputs"].back();
  EXPECT_EQ(standard["name"], "standard");
  EXPECT_EQ(standard["kind"], "key");
  EXPECT_EQ(standard["keys"],
            nlohmann::json::array({"j1349-2004", "j1349-1990", "j607", "std", "din-70020", "iso-1585", "msa"}));
  EXPECT_EQ((*power)["results"].size(), 0u);
  // The size is settled before columns 4 and 5 are indexed through a const object. They are the
  // same positions as in the rows of a power-correction run.
  ASSERT_EQ((*power)["columns"].size(), 6u);
  EXPECT_EQ((*power)["columns"][4]["name"], "corrected-horsepower");
  EXPECT_EQ((*power)["columns"][5]["format"], "") << "the warning is words";
}

}  // namespace
}  // namespace torvel::testing
