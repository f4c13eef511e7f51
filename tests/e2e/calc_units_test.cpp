// Units and tire sizes on the inputs of the menus' calculations through
// torvel-calc: a value with a unit is converted in double precision and
// stored once in single precision, so its figures are those of the stored
// value typed bare; a unit of the wrong kind is a usage error naming the
// input and the kinds it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

// Each pair gives the same figures: the value with a unit, and the bare
// value it is stored as (101.6 mm = 4 in; 88.392 mm = 3.48 in; 275/40R17 =
// 17 + 2 x 275 x 40 / 100 / 25.4 = 25.6614 in; 241.401600 km/h = 150 mph).
TEST(torvel_calc_units, a_value_with_a_unit_is_the_stored_value_typed_bare) {
  struct pair {
    std::vector<std::string> with_unit, bare;
  };
  const pair pairs[] = {
      {{"cubic-inches", "--bore", "101.6mm", "--stroke", "88.392MM", "--cylinders", "8"},
       {"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"}},
      {{"cubic-inches", "--bore", "10.16 cm", "--stroke", "3.48in", "--cylinders", "8"},
       {"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"}},
      {{"rear-gear-ratio", "--mph", "241.4016km/h", "--tire-diameter", "275/40R17", "--max-rpm", "6500RPM"},
       {"rear-gear-ratio", "--mph", "150", "--tire-diameter", "25.6614173", "--max-rpm", "6500"}},
      {{"rear-gear-ratio", "--mph", "150", "--tire-diameter", "P275/40ZR17", "--max-rpm", "6500"},
       {"rear-gear-ratio", "--mph", "150", "--tire-diameter", "25.6614173", "--max-rpm", "6500"}},
      {{"rear-gear-ratio", "--mph", "100", "--tire-diameter", "31x10.50R15", "--max-rpm", "6500"},
       {"rear-gear-ratio", "--mph", "100", "--tire-diameter", "31", "--max-rpm", "6500"}},
      {{"speeds-for-rpm-range", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73", "--tire-diameter", "711.2mm"},
       {"speeds-for-rpm-range", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73", "--tire-diameter", "28"}},
  };
  for (const pair& p : pairs) {
    session_output with_unit = torvel_calc(p.with_unit), bare = torvel_calc(p.bare);
    EXPECT_EQ(bare.exit_status, 0) << p.bare[0] << bare.err;
    EXPECT_NE(bare.out, "");
    EXPECT_EQ(with_unit.out, bare.out) << p.with_unit[2] << " " << p.with_unit[4];
    EXPECT_EQ(with_unit.err, bare.err);
    EXPECT_EQ(with_unit.exit_status, bare.exit_status);
  }
}

// The help says what each input may carry.
TEST(torvel_calc_units, the_help_names_the_units_and_the_tire_size) {
  session_output help = torvel_calc({"57", "--help"});
  EXPECT_NE(help.out.find("  --tire-diameter VALUE                inches; a number may carry one of: in, mm, cm, ft, "
                          "m, or be a tire size (275/40R17, 31x10.50R15)\n"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("  --gear-ratio VALUE                   number\n"), std::string::npos) << help.out;
  session_output chart = torvel_calc({"gear-chart", "--help"});
  EXPECT_NE(chart.out.find("one of: in mm cm ft m, or a tire size (275/40R17, 31x10.50R15)\n"), std::string::npos)
      << chart.out;
  // A value that is no number says what it is, in the usage line and beside the input.
  EXPECT_NE(chart.out.find("Usage: torvel-calc gear-chart --gears RATIO,RATIO,... --final-drive VALUE"),
            std::string::npos)
      << chart.out;
  EXPECT_NE(chart.out.find("  --gears RATIO,RATIO,...              the gear ratios, first gear first, parted by "
                           "commas (2.97,1.94,1.34,1.00)\n"),
            std::string::npos)
      << chart.out;
  session_output tire = torvel_calc({"tire-size", "--help"});
  EXPECT_NE(tire.out.find("  --size SIZE                          a tire size: metric (275/40R17, P225/60R16, "
                          "LT265/75R16) or flotation (31x10.50R15)\n"),
            std::string::npos)
      << tire.out;
}

TEST(torvel_calc_units, a_wrong_unit_or_size_is_a_usage_error_naming_the_input) {
  struct refused_case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<std::string> engine = {"cubic-inches", "--stroke", "3.48", "--cylinders", "8", "--bore"};
  auto with = [&engine](std::string bore) {
    std::vector<std::string> a = engine;
    a.push_back(std::move(bore));
    return a;
  };
  const refused_case cases[] = {
      {with("5psi"), "torvel-calc: --bore: \"5psi\" is a pressure, not a length (in, mm, cm, ft, m)\n"},
      {with("4kg"), "torvel-calc: --bore: \"4kg\" is a weight, not a length (in, mm, cm, ft, m)\n"},
      {{"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8cc"},
       "torvel-calc: --cylinders: \"8cc\" is a volume, not a bare number\n"},
      {{"rear-gear-ratio", "--mph", "150psi", "--tire-diameter", "28", "--max-rpm", "6500"},
       "torvel-calc: --mph: \"150psi\" is a pressure, not a speed (mph, km/h)\n"},
      {{"rear-gear-ratio", "--mph", "150", "--tire-diameter", "275/40Q17", "--max-rpm", "6500"},
       "torvel-calc: --tire-diameter: \"275/40Q17\" is not a tire size (such as 275/40R17, P275/40R17, "
       "LT285/70R17, 275/40ZR17, 275/40-17 or 31x10.50R15)\n"},
      {{"speeds-for-rpm-range", "--rpm", "1000:3000:5psi", "--gear-ratio", "3.73", "--tire-diameter", "28"},
       "torvel-calc: --rpm STEP: \"1000:3000:5psi\" is a pressure, not a number of RPM\n"},
      // Text after the number that is no unit stays "not a number".
      {with("4x"), "torvel-calc: --bore: \"4x\" is not a number: \"x\" follows it\n"},
  };
  for (const refused_case& c : cases) {
    session_output run = torvel_calc(c.arguments);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exit_status, 2) << c.err;
  }
}

// --units metric: each figure in its metric counterpart with the unit in the
// header, and text as "Name: value unit" lines.
TEST(torvel_calc_units, metric_gives_every_result_and_column_in_metric) {
  // 4 x 3.48 in x 8 is 349.8485 ci in single precision (shown 349.849);
  // x 16.387064 = 5732.991 cc, with the three decimals of its own figure.
  const std::vector<std::string> engine = {"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8",
                                           "--units", "metric"};
  auto with = [](std::vector<std::string> a, std::vector<std::string> more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  session_output text = torvel_calc(engine);
  EXPECT_EQ(text.out, "Engine size: 5732.991 cc\n");
  EXPECT_EQ(text.exit_status, 0);
  EXPECT_EQ(torvel_calc(with(engine, {"--format", "csv"})).out, "engine-size (cc)\n5732.991\n");
  EXPECT_EQ(torvel_calc(with(engine, {"--format", "json"})).out,
            "{\"name\":\"cubic-inches\",\"choice\":3,\"results\":[{\"name\":\"engine-size\",\"unit\":\"cc\","
            "\"value\":5732.991}]}\n");

  // 22.34, 44.68 and 67.02 mph (choice 57 on 28 in and 3.73) x 1.609344 km/h.
  session_output table = torvel_calc({"57", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73", "--tire-diameter",
                                      "28", "--units", "metric", "--format", "csv"});
  EXPECT_EQ(table.out, "speed (km/h),rpm (RPM)\n35.95,1000\n71.91,2000\n107.86,3000\n");

  // air: a figure given in two units is given once, in bar with three more
  // decimals than hPa's two; the density altitude in m. The inputs lead in
  // the calculation's own units.
  session_output air = torvel_calc({"air", "--temperature", "77", "--pressure", "29.92", "--humidity", "40",
                                    "--units", "metric", "--format", "csv"});
  EXPECT_EQ(air.out.substr(0, air.out.find('\n')),
            "temperature (F),pressure (inHg),humidity (%),"
            "saturation-vapour-pressure (bar),vapour-pressure (bar),dry-air-pressure (bar),air-density (kg/m3),"
            "air-density (lb/ft3),relative-air-density (%),density-altitude (m)");

  session_output wrong = torvel_calc(with({"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"},
                                          {"--units", "si"}));
  EXPECT_EQ(wrong.err, "torvel-calc: --units: \"si\" is not one of metric, us\n");
  EXPECT_EQ(wrong.exit_status, 2);
}

// A calculation in double precision begins its text with its inputs as
// understood: a bare temperature is Fahrenheit, and says so with its Celsius
// ((29.4 - 32) x 5 / 9 = -1.44); a unit typed in any case is shown as listed.
// JSON carries them as an object in the calculation's own units.
TEST(torvel_calc_units, says_how_the_inputs_were_understood) {
  session_output text = torvel_calc({"air", "--temperature", "29.4", "--pressure", "29.52INHG", "--humidity", "60"});
  EXPECT_TRUE(text.out.starts_with("Inputs: temperature 29.4 F (-1.4 C), pressure 29.52 inHg, humidity 60 %\n"))
      << text.out;
  session_output celsius = torvel_calc({"power-correction", "--temperature", "-1.5C", "--altimeter", "1013hPa",
                                        "--elevation", "300m", "--humidity", "60", "--horsepower", "500", "--standard",
                                        "J607"});
  EXPECT_TRUE(celsius.out.starts_with("Inputs: temperature -1.5 C (29.3 F), humidity 60 %, altimeter 1013 hPa, "
                                      "elevation 300 m, horsepower 500 hp, standard J607\n"))
      << celsius.out;
  session_output json = torvel_calc({"air", "--temperature", "-1.5C", "--pressure", "29.52", "--humidity", "60",
                                     "--format", "json"});
  EXPECT_NE(json.out.find("\"inputs\":{\"temperature\":{\"value\":29.3,\"unit\":\"F\"},"
                          "\"pressure\":{\"value\":29.52,\"unit\":\"inHg\"},\"humidity\":{\"value\":60,\"unit\":\"%\"}}"),
            std::string::npos)
      << json.out;
  // A refused input writes no line of inputs.
  session_output refused = torvel_calc({"air", "--temperature", "29.4", "--pressure", "29.52", "--humidity", "160"});
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.exit_status, 2);
}

}  // namespace
}  // namespace torvel::testing
