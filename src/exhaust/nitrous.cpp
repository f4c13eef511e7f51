// Choices 44 and 45: spark plug heat range and timing retard for nitrous.
#include <torvel/exhaust/nitrous.h>

#include <torvel/kit/numeric.h>

namespace torvel::exhaust {

// An increase of 100 gives 0.667, printed as 0.7.
stored heat_ranges_colder(stored increase) { return store(ext(increase) / 150.0); }

// An increase of 100 gives 1.333 x 2, printed as 2.7 degrees.
stored timing_retard_degrees(stored increase) {
  ext t = ext(increase) / 75;
  t = t * 2.0;
  return store(t);
}

// No input needs refusing for a zero divisor, since the formula divides by a constant. The gap
// reminder follows whatever the figure is.
void compute_spark_plug_heat_range(input_values in, result_sink& out) {
  put(out, 0, "Make Spark Plugs %2.1f heat ranges colder\n", heat_ranges_colder(in[0].number));
  out.text("REMEMBER: Spark plug gap may need to be reduced\n");
}

void compute_nitrous_timing_retard(input_values in, result_sink& out) {
  put(out, 0, "Retard timing %2.1f degrees\n", timing_retard_degrees(in[0].number));
}

}  // namespace torvel::exhaust
