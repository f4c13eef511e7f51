// Temperature, humidity and barometer corrections: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include <torvel/corrections/atmospheric.h>
#include "support/printed.h"
#include "support/stored_bits.h"

namespace torvel::corrections {
namespace {

std::string printed(stored value) { return testing::printed("%4.2f", value); }

struct weather_case {
  const weather_correction* correction;
  float old_reading, new_reading, horsepower;
  const char* expected;
};

TEST(corrected_horsepower, follows_each_correction_and_its_direction) {
  const weather_case cases[] = {
      {&temperature, 60, 90, 400, "386.29"},  // warmer air lowers the horsepower
      {&temperature, 90, 60, 400, "413.71"},
      {&humidity, 20, 80, 400, "390.40"},
      {&humidity, 80, 20, 400, "409.60"},
      {&barometer, 29.92f, 28.5f, 400, "377.28"},  // a falling barometer lowers it
      {&barometer, 28.5f, 29.92f, 400, "422.72"},
      {&temperature, 75, 75, 400, "400.00"},
      {&humidity, 50, 50, 400, "400.00"},
      {&barometer, 29.92f, 29.92f, 400, "400.00"},
      // only the distance between the readings counts, whatever their signs
      {&temperature, -10, 20, 400, "386.29"},
      {&temperature, 20, -10, 400, "413.71"},
      {&humidity, 80, 140, 400, "390.40"},  // over 100 percent is taken as typed
      {&barometer, 0, 25, 400, "800.00"},   // 1/25 per unit: a rise of 25 doubles it
      {&barometer, 25, 0, 400, "0.00"},
      {&temperature, 60, 90, 0, "0.00"},
      {&temperature, 60, 90, -400, "-386.29"},
      // single-precision arithmetic would print 943.31
      {&temperature, 74.8f, 84.7f, 954.1f, "943.30"},
      // a change left unrounded before it is applied would print 1438.87 and 1397.08
      {&temperature, 51.8f, 57.2f, 1447.8f, "1438.86"},
      {&humidity, 79.6f, 13.9f, 1361.3f, "1397.07"},
  };
  for (const weather_case& c : cases)
    EXPECT_EQ(printed(corrected_horsepower(*c.correction, c.old_reading, c.new_reading, c.horsepower)),
              c.expected)
        << c.correction->divisor << ": " << c.old_reading << " -> " << c.new_reading << " at " << c.horsepower;
}

// ---- Reference bits ----------------------------------------------------------
// These bits are the reference: recorded once from the program whose figures
// match every worked example. Later changes to the code must not change any
// of them. The rows come from tools/sharp_inputs: each lies next to a
// rounding boundary, so each slip named in its note moves a stored bit.

// Each correction with the reading rising and falling. Readings of a barometer
// lie within a factor of two of each other, so their difference is exact and
// its store cannot change a bit there; the temperature and humidity rows
// catch that slip in the shared code.
TEST(corrected_horsepower, keeps_its_reference_bits) {
  const testing::sharp_row<3> temperature_rows[] = {
      {{-3.2f, 68.3f, 1320},
       0x1.2f08c8p+10f,
       "1212.14",
       "no store of the difference; store after store(...) / 875; no store of the change"},
      {{61.8f, -18.5f, 601},
       0x1.4813ccp+9f,
       "656.15",
       "no store of the difference; store after store(...) / 875; no store of the change"},
  };
  testing::expect_rows(temperature_rows, "%4.2f",
                       [](const float* in) { return corrected_horsepower(temperature, in[0], in[1], in[2]); });
  const testing::sharp_row<3> humidity_rows[] = {
      {{7.3f, 92.4f, 1791},
       0x1.b08234p+10f,
       "1730.03",
       "no store of the difference; store after store(...) / 2500; no store of the change"},
      {{89.4f, 2.4f, 1097},
       0x1.1bcb3cp+10f,
       "1135.18",
       "no store of the difference; store after store(...) / 2500; no store of the change"},
  };
  testing::expect_rows(humidity_rows, "%4.2f",
                       [](const float* in) { return corrected_horsepower(humidity, in[0], in[1], in[2]); });
  const testing::sharp_row<3> barometer_rows[] = {
      {{27.5f, 28.71f, 491.45f}, 0x1.019e3cp+9f, "515.24", "store after store(...) / 25; no store of the change"},
      {{30.272f, 28, 97}, 0x1.60bd14p+6f, "88.18", "store after store(...) / 25; no store of the change"},
  };
  testing::expect_rows(barometer_rows, "%4.2f",
                       [](const float* in) { return corrected_horsepower(barometer, in[0], in[1], in[2]); });
}

}  // namespace
}  // namespace torvel::corrections
