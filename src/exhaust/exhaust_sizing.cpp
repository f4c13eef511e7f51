// Exhaust sizing: choices 39, 41 and 43.
#include <torvel/exhaust/exhaust_sizing.h>

#include <torvel/geometry/displacement.h>
#include <torvel/kit/numeric.h>

namespace torvel::exhaust {

namespace {

// The header's figure: 1900 x engine size over the tube's length or diameter.
const ext header_factor = 1900;

}  // namespace

// Both products are worked in ext and the result goes to stored only at the return. Engine size
// 350, 6000 RPM and a 1.75 tube give 665000 / 18375, about 36.190.
stored header_tube_length(stored engine_size, stored rpm, stored tube_diameter) {
  ext top = header_factor * engine_size;
  ext bottom = ext(tube_diameter) * tube_diameter;
  bottom = bottom * rpm;
  return store(top / bottom);
}

// The length formula solved for the diameter: 350, a length of 36 and 6000 RPM give root(665000 /
// 216000), about 1.755. The quotient must not be negative, which compute_pipe_diameter checks
// beforehand.
stored header_tube_diameter(stored engine_size, stored tube_length, stored rpm) {
  ext top = header_factor * engine_size;
  ext bottom = ext(tube_length) * rpm;
  return store(root(top / bottom));
}

// The divisor has no factor of 4, as the diameter is squared, not the radius. Engine size 350 with
// a 3 inch collector gives 350 / 28.2744, about 12.379.
stored collector_length(stored engine_size, stored collector_diameter) {
  ext bottom = ext(collector_diameter) * collector_diameter;
  bottom = bottom * geometry::pi_as_figured;
  return store(engine_size / bottom);
}

void compute_header_length(input_values in, result_sink& out) {
  stored engine_size = in[0].number, max_rpm = in[1].number, tube_diameter = in[2].number;
  // Both zero tests must come before the formula, which divides by these inputs. When both are 0,
  // only the diameter is named.
  if (refuse_if(out, tube_diameter == 0, "the header tube diameter is 0")) return;
  if (refuse_if(out, max_rpm == 0, "the maximum RPM is 0")) return;
  put(out, 0, "Header tube length is %2.3f Inches\n", header_tube_length(engine_size, max_rpm, tube_diameter));
}

void compute_pipe_diameter(input_values in, result_sink& out) {
  stored engine_size = in[0].number, tube_length = in[1].number, max_rpm = in[2].number;
  if (refuse_if(out, tube_length == 0, "the header tube length is 0")) return;
  if (refuse_if(out, max_rpm == 0, "the maximum RPM is 0")) return;
  // The divisor's sign is found from the signs of its factors, neither of which is 0 by now.
  bool negative_divisor = (tube_length < 0) != (max_rpm < 0);
  // An engine size of 0 passes, since its root is 0. Two negatives cancel: -350 with a length of
  // 36 and -6000 RPM is accepted.
  if (refuse_if(out, engine_size != 0 && (engine_size < 0) != negative_divisor,
                "the diameter would be the square root of a negative number"))
    return;
  put(out, 0, "Header tube diameter is %1.3f Inches\n", header_tube_diameter(engine_size, tube_length, max_rpm));
}

void compute_minimum_collector(input_values in, result_sink& out) {
  stored engine_size = in[0].number, collector_diameter = in[1].number;
  if (refuse_if(out, collector_diameter == 0, "the collector diameter is 0")) return;
  // "collect length" is kept as the program has always printed it.
  put(out, 0, "Minimum collect length is %2.3f Inches\n", collector_length(engine_size, collector_diameter));
}

}  // namespace torvel::exhaust
