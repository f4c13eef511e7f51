// Temperature, humidity and barometer corrections of the maximum horsepower.
#include <torvel/corrections/atmospheric.h>

#include <torvel/kit/numeric.h>

namespace torvel::corrections {

using enum when_reading_rises;

// "Terperature" is kept as the program has always printed it.
const weather_correction temperature = {"Enter OLD Terperature in degrees Fahrenheit\n",
                                        "Enter NEW Temperature in degrees Fahrenheit\n", 875,
                                        lowers_horsepower};
const weather_correction humidity = {"Enter OLD Humidity in %\n", "Enter NEW Humidity in %\n", 2500,
                                     lowers_horsepower};
// The opposite rule to the other two: from 29 to 30 at 500 HP the change is 1 / 25 x 500 = 20,
// giving 520.
const weather_correction barometer = {"Enter OLD Barometer\n", "Enter NEW Barometer\n", 25,
                                      raises_horsepower};

stored corrected_horsepower(const weather_correction& correction, stored old_reading, stored new_reading,
                           stored horsepower) {
  // The difference is kept never negative; only the direction depends on which reading is larger.
  stored difference = new_reading > old_reading ? store(ext(new_reading) - old_reading)
                                               : store(ext(old_reading) - new_reading);
  // The quotient and product stay in ext and are stored once, as the change; storing between the
  // steps could alter the printed digits.
  ext c = ext(difference) / correction.divisor;
  c = c * horsepower;
  stored change = store(c);
  // Temperature from 70 to 87.5 at 400 HP: 17.5 / 875 x 400 = 8, and the rising reading makes this
  // false, so 392 is returned.
  bool raise = correction.rule == lowers_horsepower ? !(new_reading > old_reading)
                                                    : new_reading >= old_reading;
  return raise ? store(ext(horsepower) + change) : store(ext(horsepower) - change);
}

namespace {

// Shared body of the three functions below, reading OLD, NEW and horsepower in the order the
// descriptions in atmospheric.h list them.
void compute_correction(const weather_correction& correction, input_values in, result_sink& out) {
  put(out, 0, "NEW Horsepower is %4.2f.\n",
      corrected_horsepower(correction, in[0].number, in[1].number, in[2].number));
}

}  // namespace

// These wrappers bind one correction each, because a description holds a plain compute function
// that has no parameter for the correction.
void compute_temperature_correction(input_values in, result_sink& out) { compute_correction(temperature, in, out); }
void compute_humidity_correction(input_values in, result_sink& out) { compute_correction(humidity, in, out); }
void compute_barometer_correction(input_values in, result_sink& out) { compute_correction(barometer, in, out); }

}  // namespace torvel::corrections
