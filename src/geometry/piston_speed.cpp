// Piston speed and gas velocity.
#include "geometry/piston_speed.h"

#include "kit/numeric.h"
#include "kit/streams.h"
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

std::optional<stored> gas_velocity_fps(working_values& w) {
  w.piston_speed = piston_speed_fps(w);
  ask_bore(w);
  ask_port_diameter(w);
  if (refuse_if(w.port_diameter == 0, "the port diameter is 0")) return std::nullopt;
  return gas_velocity_from(w.piston_speed, w.bore, w.port_diameter);
}

void piston_speed_per_minute(state& kept) {
  // The feet-per-second figure is stored before it is scaled, then rounded again.
  stored per_second = piston_speed_fps(kept.working);
  stored per_minute = feet_per_minute(per_second);
  put(result_stream(), "Piston Speed is %4.2f Feet per minute\n", per_minute);
}

}  // namespace torvel::geometry
