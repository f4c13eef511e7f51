// Piston speed and gas velocity.
#include "geometry/piston_speed.h"

#include "shell/numeric.h"
#include "shell/streams.h"
#include "shell/working_values.h"

namespace torvel::geometry {

// The stroke is covered twice a revolution: 2 x stroke x rpm / 12 feet a
// minute, so stroke x rpm / 360 a second.
float piston_speed_from(float stroke, float max_rpm) {
  ext p = ext(stroke) * max_rpm;
  p = p / 360;
  return store(p);
}

float gas_velocity_from(float piston_speed, float bore, float port_diameter) {
  ext n = ext(piston_speed) * bore;
  n = n * bore;
  ext d = ext(port_diameter) * port_diameter;
  return store(n / d);
}

float feet_per_minute(float feet_per_second) { return store(60 * ext(feet_per_second)); }

float piston_speed_fps() {
  ask_stroke();
  ask_max_rpm();
  return piston_speed_from(stroke, max_rpm);
}

std::optional<float> gas_velocity_fps() {
  piston_speed = piston_speed_fps();
  ask_bore();
  ask_port_diameter();
  if (refuse_if(port_diameter == 0, "the port diameter is 0")) return std::nullopt;
  return gas_velocity_from(piston_speed, bore, port_diameter);
}

namespace {

float speed_per_minute = 0;

}  // namespace

void piston_speed_per_minute() {
  // The feet-per-second figure is stored before it is scaled, then rounded again.
  float per_second = piston_speed_fps();
  speed_per_minute = feet_per_minute(per_second);
  put(result_stream(), "Piston Speed is %4.2f Feet per minute\n", speed_per_minute);
}

}  // namespace torvel::geometry
