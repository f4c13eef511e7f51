// Intake runner length, and the valve lift from the gas velocity through a port.
#include "induction/runner_valve.h"

#include <optional>

#include "geometry/piston_speed.h"
#include "kit/numeric.h"
#include "kit/session.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::induction {

stored runner_length(stored engine_size, stored peak_torque_rpm, stored port_diameter) {
  ext n = 690 * ext(engine_size);
  ext d = (ext(port_diameter) * port_diameter) * peak_torque_rpm;
  return store(n / d);
}

stored valve_lift(stored piston_speed, stored bore, stored port_diameter, stored gas_velocity) {
  ext n = (ext(piston_speed) * bore) * bore;
  ext d = (ext(port_diameter) * gas_velocity) * 4;
  return store(n / d);
}

stored street_lift(stored gas_velocity) { return store(ext(gas_velocity) / 495); }

stored strip_lift(stored gas_velocity) { return store(ext(gas_velocity) / 425); }

stored exhaust_lift(stored intake_lift) { return store(ext(intake_lift) * 0.657); }

namespace {

// A gas velocity of 0 would be the divisor of the valve lift; name the figure behind it.
bool refuse_still_gas(const working_values& w, stored gas_velocity) {
  if (gas_velocity != 0) return false;
  if (refuse_if(w.stroke == 0, "the stroke is 0")) return true;
  if (refuse_if(w.max_rpm == 0, "the maximum RPM is 0")) return true;
  if (refuse_if(w.bore == 0, "the bore is 0")) return true;
  return refuse_if(true, "the gas velocity is 0");
}

}  // namespace

void intake_runner_length(state& kept) {
  working_values& w = kept.working;
  stored& peak_torque_rpm = kept.induction.runner.peak_torque_rpm;
  ask_engine_size(w);
  ask("Enter peak torque RPM\n", peak_torque_rpm);
  ask_port_diameter(w);
  if (refuse_if(w.port_diameter == 0, "the port diameter is 0")) return;
  if (refuse_if(peak_torque_rpm == 0, "the peak torque RPM is 0")) return;
  stored length = runner_length(w.engine_size, peak_torque_rpm, w.port_diameter);
  put(result_stream(), "Intake runner length (includes port) is %2.3f Inches\n", length);
}

void street_strip_valve_lift(state& kept) {
  working_values& w = kept.working;
  std::optional<stored> velocity = geometry::gas_velocity_fps(w);
  if (!velocity) return;
  stored gas_velocity = *velocity;
  if (refuse_still_gas(w, gas_velocity)) return;
  if (refuse_if(!all_finite(gas_velocity, w.piston_speed), beyond_single)) return;
  stored lift = valve_lift(w.piston_speed, w.bore, w.port_diameter, gas_velocity);
  put(result_stream(), "Ver 2.41/2.5 Routine \n");
  put(result_stream(), "Valve lift needed is %1.3f inches.\n\n", lift);
  put(result_stream(), "Gas Velocity %5.2f fps, Piston Speed %4.2f fps\n\n", gas_velocity, w.piston_speed);
  // The question goes with the results, not to the console.
  put(result_stream(), "Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n");
  // I or E, either case; any other key sounds the bell and the next is taken.
  std::optional<char> key = ask_key("IiEe");
  if (!key) {
    say_no_result("the input ended before the port was named I or E");
    return;
  }
  stored street = street_lift(gas_velocity);
  stored strip = strip_lift(gas_velocity);
  if (*key == 'E' || *key == 'e') {
    street = exhaust_lift(street);
    strip = exhaust_lift(strip);
  }
  put(result_stream(), "Valve lift needed is %1.3f inches Street     %1.3f inches Strip.\n", street, strip);
  put(result_stream(), "NOTE: If Valve lift is unreal  RPM is to high or \n");
  put(result_stream(), "                               Valve/Port diameter is to small for engine size.\n");
}

}  // namespace torvel::induction
