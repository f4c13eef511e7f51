// Piston speed and gas velocity.
#include <torvel/geometry/piston_speed.h>

#include <torvel/kit/numeric.h>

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

void compute_piston_speed(input_values in, result_sink& out) {
  // The feet-per-second figure is stored before it is scaled, then rounded again.
  stored per_second = piston_speed_from(in[0].number, in[1].number);
  put(out, 0, "Piston Speed is %4.2f Feet per minute\n", feet_per_minute(per_second));
}

}  // namespace torvel::geometry
