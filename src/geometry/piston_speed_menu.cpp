// The menu calculations of piston_speed.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/geometry/menus.h>

#include <torvel/geometry/piston_speed.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::geometry {

stored piston_speed_fps(working_values& w) {
  ask_stroke(w);
  ask_max_rpm(w);
  return piston_speed_from(w.stroke, w.max_rpm);
}
void piston_speed_per_minute(state& kept) {
  working_values& w = kept.working;
  ask_stroke(w);
  ask_max_rpm(w);
  const input_value in[] = {{w.stroke}, {w.max_rpm}};
  text_sink out;
  compute_piston_speed(in, out);
}

}  // namespace torvel::geometry
