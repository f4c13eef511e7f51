// Weather values typed with their units, and the values refused.
#include <torvel/corrections/weather_inputs.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include <torvel/corrections/air.h>
#include <torvel/corrections/weather.h>

namespace torvel::corrections {
namespace {

// Formats through a fixed 64-byte buffer. snprintf cuts off longer text instead of overrunning, so
// a format that prints more than 63 characters would compare a shortened string.
std::string printed(const char* format, real value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value.value());
  return text;
}

TEST(weather_inputs, read_each_unit_and_a_bare_number_in_the_us_unit) {
  struct typed {
    // A plain function pointer lets one table and one loop drive all five readers, which share
    // this signature. Each row therefore carries its own reader.
    reading (*reader)(std::string_view);
    std::string_view text;
    const char* expected;  // in C, Pa, % or m, to three places
  };
  // The expected figures are in the reader's result unit, not the typed one. 77F is (77 - 32) x 5
  // / 9 = 25 C, 29.92 inHg is 29.92 x 3386.389 = 101320.759 Pa, and 1200 ft is 1200 x 0.3048 =
  // 365.76 m. The row "+.5e1c" combines a sign, a missing leading digit, an exponent and a
  // lower-case unit: 0.5 x 10 = 5 C.
  const typed cases[] = {
      {read_temperature, "77F", "25.000"},     {read_temperature, "77", "25.000"},
      {read_temperature, "25C", "25.000"},     {read_temperature, "298.15K", "25.000"},
      {read_temperature, "-40F", "-40.000"},   {read_temperature, "140f", "60.000"},
      {read_temperature, "233.15K", "-40.000"}, {read_temperature, "333.15k", "60.000"},
      {read_temperature, "+.5e1c", "5.000"},   {read_pressure, "29.92inHg", "101320.759"},
      {read_pressure, "29.92", "101320.759"},     {read_pressure, "29.92INHG", "101320.759"},
      {read_pressure, "1013hPa", "101300.000"},   {read_pressure, "1013mbar", "101300.000"},
      {read_pressure, "101.3kPa", "101300.000"},  {read_pressure, "14.7psi", "101352.932"},
      {read_humidity, "40%", "40.000"},        {read_humidity, "40", "40.000"},
      {read_humidity, "0", "0.000"},           {read_humidity, "100%", "100.000"},
      {read_elevation, "1200ft", "365.760"},   {read_elevation, "1200", "365.760"},
      {read_elevation, "366m", "366.000"},     {read_elevation, "-200ft", "-60.960"},
      {read_horsepower, "500", "500.000"},     {read_horsepower, "1e3", "1000.000"},
  };
  for (const typed& c : cases) {
    reading r = c.reader(c.text);
    // ASSERT ends the whole test at the first refused row, so the value of a failed reading is
    // never compared.
    ASSERT_TRUE(r.read()) << c.text << ": " << r.problem;
    EXPECT_EQ(printed("%.3f", r.value), c.expected) << c.text;
  }
}

// The units torvel-calc lists for each input are the ones its reader takes,
// and a number with any other is refused.
TEST(weather_inputs, read_every_unit_the_descriptions_list) {
  // Walks the descriptions themselves instead of a list kept here, so a unit added to one of these
  // two calculations is tried without touching this test.
  for (const calculation_description* d : {&air_calc, &power_correction_calc}) {
    for (const input_description& in : d->inputs) {
      if (in.kind == input_kind::key) continue;
      // A complete set that reads without a problem. The lambda copies it on each call and changes
      // one input, so a refusal can only come from the text under test.
      typed_weather typed{.temperature = "77", .pressure = "29.92", .humidity = "40"};
      auto read = [&](std::string_view text) {
        // Horsepower is not part of the weather set, so it goes straight to its own reader.
        if (in.name == "horsepower") return read_horsepower(text).read();
        typed_weather t = typed;
        if (in.name == "temperature") t.temperature = text;
        if (in.name == "pressure") t.pressure = text;
        if (in.name == "humidity") t.humidity = text;
        // Assigning a whole new set also clears the humidity, which may not be given together with
        // a dew point. The altimeter and elevation cases below drop the pressure for the same
        // reason, and supply each other because neither is accepted alone.
        if (in.name == "dew-point") t = {.temperature = "77", .pressure = "29.92", .dew_point = text};
        if (in.name == "altimeter") t = {.temperature = "77", .humidity = "40", .altimeter = text, .elevation = "0"};
        if (in.name == "elevation") t = {.temperature = "77", .humidity = "40", .altimeter = "29.92", .elevation = text};
        // A description input with no branch above would leave the set unchanged and read as good
        // whatever the text. The "20furlong" check at the end of the loop then fails, which shows
        // that a branch is needed here.
        return std::holds_alternative<weather>(read_weather(t));
      };
      // 20 of each unit is a value each input takes, but 20 K.
      EXPECT_TRUE(read("20")) << d->name << " --" << in.name;
      std::string_view units = in.units;
      // Takes the space-separated list apart from the front: "F C K" gives "F" and leaves "C K".
      // An input that lists no units skips the loop and is tried only bare and with the unknown
      // unit.
      while (!units.empty()) {
        std::string_view unit = units.substr(0, units.find(' '));
        // For the last unit find returns npos and the unit is the whole remainder. Skipping one
        // character past it would make substr throw, so the remainder becomes empty and the loop
        // ends.
        units = unit.size() < units.size() ? units.substr(unit.size() + 1) : std::string_view();
        // 20 K lies far below the -40 C limit, while 290 K is 16.85 C, in range as a temperature
        // and also below the 25 C air when it is used as a dew point.
        std::string value = (unit == "K" ? "290" : "20") + std::string(unit);
        EXPECT_TRUE(read(value)) << d->name << " --" << in.name << " " << value;
      }
      EXPECT_FALSE(read("20furlong")) << d->name << " --" << in.name;
    }
  }
}

// Each refusal names the input; the command line puts the line together.
TEST(weather_inputs, refuse_bad_values_naming_the_input) {
  // Fields left out of a row's initializer stay unset, which differs from an empty text: an unset
  // temperature "is missing", while "" "is empty".
  struct bad {
    typed_weather typed;
    std::string_view input, problem;
  };
  // Some rows pin which refusal wins. A pressure of 0 is also below the vapour pressure, yet must
  // be reported as not above 0. Others sit just past a limit: 69F is 20.56 C against air at 20 C,
  // and 141F is 60.56 C against 60.
  const bad cases[] = {
      // humidity outside 0-100 %
      {{.temperature = "77F", .pressure = "29.92", .humidity = "101%"}, "humidity", "is outside 0 to 100 %"},
      {{.temperature = "77F", .pressure = "29.92", .humidity = "-0.1"}, "humidity", "is outside 0 to 100 %"},
      // a dew point above the temperature, in the same unit and across units
      {{.temperature = "77F", .pressure = "29.92", .dew_point = "77.1F"}, "dew-point", "is above the temperature"},
      {{.temperature = "20C", .pressure = "29.92", .dew_point = "69F"}, "dew-point", "is above the temperature"},
      // a pressure not above 0, for the station pressure and the altimeter setting
      {{.temperature = "77F", .pressure = "0", .humidity = "40"}, "pressure", "is not above 0"},
      {{.temperature = "77F", .pressure = "-5hPa", .humidity = "40"}, "pressure", "is not above 0"},
      {{.temperature = "77F", .humidity = "40", .altimeter = "0inHg", .elevation = "100"}, "altimeter",
       "is not above 0"},
      // temperatures outside the vapour equations' range, and dew points too
      {{.temperature = "-40.1F", .pressure = "29.92", .humidity = "40"}, "temperature",
       "is outside -40 to 60 C (-40 to 140 F)"},
      {{.temperature = "60.01C", .pressure = "29.92", .humidity = "40"}, "temperature",
       "is outside -40 to 60 C (-40 to 140 F)"},
      {{.temperature = "333.16K", .pressure = "29.92", .humidity = "40"}, "temperature",
       "is outside -40 to 60 C (-40 to 140 F)"},
      {{.temperature = "141", .pressure = "29.92", .humidity = "40"}, "temperature",
       "is outside -40 to 60 C (-40 to 140 F)"},
      {{.temperature = "-30C", .pressure = "29.92", .dew_point = "-41C"}, "dew-point",
       "is outside -40 to 60 C (-40 to 140 F)"},
      // values that are not numbers with a known unit
      {{.temperature = "77X", .pressure = "29.92", .humidity = "40"}, "temperature",
       "has a unit other than F, C or K"},
      {{.temperature = "77 F", .pressure = "29.92", .humidity = "40"}, "temperature",
       "has a unit other than F, C or K"},
      {{.temperature = "F", .pressure = "29.92", .humidity = "40"}, "temperature", "is not a number"},
      {{.temperature = "", .pressure = "29.92", .humidity = "40"}, "temperature", "is empty"},
      {{.temperature = "77", .pressure = "29.92mmHg", .humidity = "40"}, "pressure",
       "has a unit other than inHg, hPa, mbar, kPa or psi"},
      {{.temperature = "77", .pressure = "1e999", .humidity = "40"}, "pressure", "is too large a number"},
      {{.temperature = "77", .pressure = "29.92", .humidity = "40 %"}, "humidity", "has a unit other than %"},
      {{.temperature = "77", .humidity = "40", .altimeter = "29.92", .elevation = "12km"}, "elevation",
       "has a unit other than ft or m"},
      {{.temperature = "77", .humidity = "40", .altimeter = "29.92", .elevation = "11001m"}, "elevation",
       "is above the ISA troposphere (11000 m, 36089 ft)"},
      // inputs missing or given twice
      {{.pressure = "29.92", .humidity = "40"}, "temperature", "is missing"},
      {{.temperature = "77", .humidity = "40"}, "pressure", "is missing (or give --altimeter with --elevation)"},
      {{.temperature = "77", .humidity = "40", .altimeter = "29.92"}, "elevation",
       "is missing (an altimeter setting needs the elevation)"},
      {{.temperature = "77", .humidity = "40", .elevation = "1200"}, "altimeter",
       "is missing (the elevation goes with an altimeter setting)"},
      {{.temperature = "77", .pressure = "29.92", .humidity = "40", .altimeter = "29.92", .elevation = "0"},
       "altimeter", "is given with --pressure"},
      {{.temperature = "77", .pressure = "29.92"}, "humidity", "is missing (or give --dew-point)"},
      {{.temperature = "77", .pressure = "29.92", .humidity = "40", .dew_point = "50"}, "dew-point",
       "is given with --humidity"},
      // air that would hold more vapour than its whole pressure
      {{.temperature = "60C", .pressure = "150hPa", .humidity = "100"}, "pressure",
       "is not above the vapour pressure"},
  };
  for (const bad& c : cases) {
    auto read = read_weather(c.typed);
    // Must come before the std::get calls, which throw if the reader accepted the row and returned
    // weather instead.
    ASSERT_TRUE(std::holds_alternative<input_problem>(read)) << c.input << ": " << c.problem;
    // The input and the problem are compared separately, and each failure message prints the other
    // one to identify the row.
    EXPECT_EQ(std::get<input_problem>(read).input, c.input) << c.problem;
    EXPECT_EQ(std::get<input_problem>(read).problem, c.problem) << c.input;
  }
}

TEST(weather_inputs, take_the_edges_of_each_range) {
  // The saturated rows need an equal dew point to pass even after both values are converted from
  // different units. The 0.001hPa row is only 0.1 Pa, and it passes because zero humidity leaves
  // no vapour pressure to exceed it.
  const typed_weather edges[] = {
      {.temperature = "-40F", .pressure = "29.92", .humidity = "0"},
      {.temperature = "140F", .pressure = "29.92", .humidity = "100%"},
      {.temperature = "77F", .pressure = "29.92", .dew_point = "77F"},   // saturated air
      {.temperature = "25C", .pressure = "29.92", .dew_point = "77F"},   // the same across units
      {.temperature = "298.15K", .pressure = "29.92", .dew_point = "25C"},
      {.temperature = "77", .pressure = "0.001hPa", .humidity = "0"},
      {.temperature = "77", .humidity = "40", .altimeter = "29.92", .elevation = "11000m"},
  };
  // The failure message dereferences the temperature, so every row added to the table has to set
  // one.
  for (const typed_weather& t : edges)
    EXPECT_TRUE(std::holds_alternative<weather>(read_weather(t))) << *t.temperature;
}

// The altimeter setting and elevation stand for the station pressure the
// ISA gives there; the vapour follows the humidity or the dew point.
TEST(weather_inputs, give_the_air_they_stand_for) {
  auto by_altimeter = std::get<weather>(
      read_weather({.temperature = "77", .humidity = "50", .altimeter = "29.92inHg", .elevation = "1200ft"}));
  // Compares doubles exactly, so the reader has to convert 29.92 inHg and 1200 ft with the same
  // constants and arithmetic as this line. A differently rounded step could fail it.
  EXPECT_EQ(by_altimeter.station_pressure.value(),
            station_pressure_from_altimeter(29.92 * pascals_per_inch_of_mercury, 1200 * metres_per_foot).value());
  // The typed 77 has no unit and is read as Fahrenheit, hence the 25 C passed here.
  EXPECT_EQ(by_altimeter.vapour_pressure.value(), vapour_pressure_from_humidity(25, 50).value());
  auto by_dew_point = std::get<weather>(read_weather({.temperature = "25C", .pressure = "1000hPa", .dew_point = "10C"}));
  EXPECT_EQ(by_dew_point.station_pressure.value(), 100000);
  // The vapour pressure is the saturation pressure at the 10 C dew point, not at the 25 C air
  // temperature.
  EXPECT_EQ(by_dew_point.vapour_pressure.value(), saturation_vapour_pressure(10).value());
}

}  // namespace
}  // namespace torvel::corrections
