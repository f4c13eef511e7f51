// Piston speed and gas velocity.
#include "geometry/piston_speed.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/text_sink.h"
#include "kit/working_values.h"

namespace torvel::geometry {

// The stroke is covered twice a revolution: 2 x stroke x rpm / 12 feet a
// minute, so stroke x rpm / 360 a second.
stored piston_speed_from(stored stroke, stored max_rpm) {
  ext p = ext(stroke) * max_rpm;
  p = p / 360;
  return store(p);
}

stored gas_velocity_from(stored piston_speed, stored bore, stored port_diameter) {
  ext n = ext(piston_speed) * bore;
  n = n * bore;
  ext d = ext(port_diameter) * port_diameter;
  return store(n / d);
}

stored feet_per_minute(stored feet_per_second) { return store(60 * ext(feet_per_second)); }

stored piston_speed_fps(working_values& w) {
  ask_stroke(w);
  ask_max_rpm(w);
  return piston_speed_from(w.stroke, w.max_rpm);
}

void compute_piston_speed(input_values in, result_sink& out) {
  // The feet-per-second figure is stored before it is scaled, then rounded again.
  stored per_second = piston_speed_from(in[0].number, in[1].number);
  put(out, 0, "Piston Speed is %4.2f Feet per minute\n", feet_per_minute(per_second));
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
