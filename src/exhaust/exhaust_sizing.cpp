// Exhaust sizing: choices 39, 41 and 43.
#include "exhaust/exhaust_sizing.h"

#include "shell/kit/numeric.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::exhaust {

stored header_tube_length(stored engine_size, stored rpm, stored tube_diameter) {
  ext top = ext(1900) * engine_size;
  ext bottom = ext(tube_diameter) * tube_diameter;
  bottom = bottom * rpm;
  return store(top / bottom);
}

stored header_tube_diameter(stored engine_size, stored tube_length, stored rpm) {
  ext top = ext(1900) * engine_size;
  ext bottom = ext(tube_length) * rpm;
  return store(root(top / bottom));
}

stored collector_length(stored engine_size, stored collector_diameter) {
  ext bottom = ext(collector_diameter) * collector_diameter;
  bottom = bottom * 3.1416;
  return store(engine_size / bottom);
}

namespace {

stored tube_diameter;
stored tube_length;
stored collector_diameter;
stored result;

}  // namespace

void header_length() {
  ask_engine_size();
  ask_max_rpm();
  ask("Enter header tube diameter\n", tube_diameter);
  if (refuse_if(tube_diameter == 0, "the header tube diameter is 0")) return;
  if (refuse_if(max_rpm == 0, "the maximum RPM is 0")) return;
  result = header_tube_length(engine_size, max_rpm, tube_diameter);
  put(result_stream(), "Header tube length is %2.3f Inches\n", result);
}

void pipe_diameter() {
  ask_engine_size();
  ask("Enter Header tube length\n", tube_length);
  ask_max_rpm();
  if (refuse_if(tube_length == 0, "the header tube length is 0")) return;
  if (refuse_if(max_rpm == 0, "the maximum RPM is 0")) return;
  bool negative_divisor = (tube_length < 0) != (max_rpm < 0);
  if (refuse_if(engine_size != 0 && (engine_size < 0) != negative_divisor,
                "the diameter would be the square root of a negative number"))
    return;
  result = header_tube_diameter(engine_size, tube_length, max_rpm);
  put(result_stream(), "Header tube diameter is %1.3f Inches\n", result);
}

void minimum_collector() {
  ask_engine_size();
  ask("Enter collector diameter\n", collector_diameter);
  if (refuse_if(collector_diameter == 0, "the collector diameter is 0")) return;
  result = collector_length(engine_size, collector_diameter);
  put(result_stream(), "Minimum collect length is %2.3f Inches\n", result);
}

}  // namespace torvel::exhaust
