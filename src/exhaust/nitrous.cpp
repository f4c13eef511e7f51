// Choices 44 and 45: spark plug heat range and timing retard for nitrous.
#include "exhaust/nitrous.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::exhaust {

stored heat_ranges_colder(stored increase) { return store(ext(increase) / 150.0); }

stored timing_retard_degrees(stored increase) {
  ext t = ext(increase) / 75;
  t = t * 2.0;
  return store(t);
}

namespace {

void ask_nitrous_increase(exhaust_inputs& e) { ask("Enter Horsepower increase from Nitrous\n", e.nitrous_increase); }

}  // namespace

void spark_plug_heat_range(state& kept) {
  ask_nitrous_increase(kept.exhaust);
  stored heat_ranges = heat_ranges_colder(kept.exhaust.nitrous_increase);
  put(result_stream(), "Make Spark Plugs %2.1f heat ranges colder\n", heat_ranges);
  put(result_stream(), "REMEMBER: Spark plug gap may need to be reduced\n");
}

void nitrous_timing_retard(state& kept) {
  ask_nitrous_increase(kept.exhaust);
  stored retard = timing_retard_degrees(kept.exhaust.nitrous_increase);
  put(result_stream(), "Retard timing %2.1f degrees\n", retard);
}

}  // namespace torvel::exhaust
