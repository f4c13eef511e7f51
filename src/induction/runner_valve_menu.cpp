// The menu calculations of runner_valve.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/induction/menus.h>

#include <torvel/induction/runner_valve.h>
#include <optional>
#include <torvel/geometry/piston_speed.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/session.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::induction {

void intake_runner_length(state& kept) {
  working_values& w = kept.working;
  stored& peak_torque_rpm = kept.induction.runner.peak_torque_rpm;
  ask_engine_size(w);
  ask("Enter peak torque RPM\n", peak_torque_rpm);
  ask_port_diameter(w);
  const input_value in[] = {{w.engine_size}, {peak_torque_rpm}, {w.port_diameter}};
  text_sink out;
  compute_intake_runner_length(in, out);
}
void street_strip_valve_lift(state& kept) {
  working_values& w = kept.working;
  // The piston speed the gas velocity is figured from stays for later choices.
  w.piston_speed = geometry::piston_speed_fps(w);
  ask_bore(w);
  ask_port_diameter(w);
  text_sink out;
  std::optional<stored> gas_velocity = compute_valve_lift_first(w.stroke, w.max_rpm, w.bore, w.port_diameter, out);
  if (!gas_velocity) return;
  // I or E, either case; any other key sounds the bell and the next is taken.
  std::optional<char> key = ask_key("IiEe");
  if (!key) {
    out.refused("the input ended before the port was named I or E");
    return;
  }
  compute_valve_lift_for_port(*gas_velocity, *key, out);
}

}  // namespace torvel::induction
