// Temperature, humidity and barometer corrections: the printed figures.
#include <gtest/gtest.h>
#include <string>

#include "corrections/atmospheric.h"
#include "support/printed.h"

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

}  // namespace
}  // namespace torvel::corrections
