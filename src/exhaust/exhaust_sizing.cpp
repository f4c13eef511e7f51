// Exhaust sizing: choices 39, 41 and 43.
#include "exhaust/exhaust_sizing.h"

#include "geometry/displacement.h"
#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::exhaust {

namespace {

// The header's figure: 1900 x engine size over the tube's length or diameter.
const ext header_factor = 1900;

}  // namespace

stored header_tube_length(stored engine_size, stored rpm, stored tube_diameter) {
  ext top = header_factor * engine_size;
  ext bottom = ext(tube_diameter) * tube_diameter;
  bottom = bottom * rpm;
  return store(top / bottom);
}

stored header_tube_diameter(stored engine_size, stored tube_length, stored rpm) {
  ext top = header_factor * engine_size;
  ext bottom = ext(tube_length) * rpm;
  return store(root(top / bottom));
}

stored collector_length(stored engine_size, stored collector_diameter) {
  ext bottom = ext(collector_diameter) * collector_diameter;
  bottom = bottom * geometry::pi_as_figured;
  return store(engine_size / bottom);
}

void header_length(state& kept) {
  working_values& w = kept.working;
  stored& tube_diameter = kept.exhaust.tube_diameter;
  ask_engine_size(w);
  ask_max_rpm(w);
  ask("Enter header tube diameter\n", tube_diameter);
  if (refuse_if(tube_diameter == 0, "the header tube diameter is 0")) return;
  if (refuse_if(w.max_rpm == 0, "the maximum RPM is 0")) return;
  stored length = header_tube_length(w.engine_size, w.max_rpm, tube_diameter);
  put(result_stream(), "Header tube length is %2.3f Inches\n", length);
}

void pipe_diameter(state& kept) {
  working_values& w = kept.working;
  stored& tube_length = kept.exhaust.tube_length;
  ask_engine_size(w);
  ask("Enter Header tube length\n", tube_length);
  ask_max_rpm(w);
  if (refuse_if(tube_length == 0, "the header tube length is 0")) return;
  if (refuse_if(w.max_rpm == 0, "the maximum RPM is 0")) return;
  bool negative_divisor = (tube_length < 0) != (w.max_rpm < 0);
  if (refuse_if(w.engine_size != 0 && (w.engine_size < 0) != negative_divisor,
                "the diameter would be the square root of a negative number"))
    return;
  stored diameter = header_tube_diameter(w.engine_size, tube_length, w.max_rpm);
  put(result_stream(), "Header tube diameter is %1.3f Inches\n", diameter);
}

void minimum_collector(state& kept) {
  working_values& w = kept.working;
  stored& collector_diameter = kept.exhaust.collector_diameter;
  ask_engine_size(w);
  ask("Enter collector diameter\n", collector_diameter);
  if (refuse_if(collector_diameter == 0, "the collector diameter is 0")) return;
  stored length = collector_length(w.engine_size, collector_diameter);
  put(result_stream(), "Minimum collect length is %2.3f Inches\n", length);
}

}  // namespace torvel::exhaust
