// Intake runner length, and the valve lift from the gas velocity through a port.
#include <torvel/induction/runner_valve.h>

#include <optional>
#include <torvel/geometry/piston_speed.h>
#include <torvel/kit/numeric.h>

namespace torvel::induction {

// Calculates intake runner length in one step and valve lift in two. The first valve step prints
// the lift, gas velocity and piston speed, then returns the gas velocity; the second turns that
// into street and strip lifts for an intake or exhaust port. An empty optional from the first step
// means it refused, and the second must not run. compute_valve_lift chains both when the port key
// is already among the inputs.
stored runner_length(stored engine_size, stored peak_torque_rpm, stored port_diameter) {
  ext n = 690 * ext(engine_size);
  // For 350 cubic inches, 4000 RPM and a 2 inch port this is 241500 / 16000, about 15.09 inches.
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
bool refuse_still_gas(result_sink& out, stored stroke, stored max_rpm, stored bore, stored gas_velocity) {
  // A true result tells the caller to stop. The inputs are tried in turn so that the message names
  // the one that is 0.
  if (gas_velocity != 0) return false;
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return true;
  if (refuse_if(out, max_rpm == 0, "the maximum RPM is 0")) return true;
  if (refuse_if(out, bore == 0, "the bore is 0")) return true;
  // Reached when no input is 0 yet the velocity still is, as when a tiny result rounds to 0.
  return refuse_if(out, true, "the gas velocity is 0");
}

}  // namespace

void compute_intake_runner_length(input_values in, result_sink& out) {
  stored engine_size = in[0].number, peak_torque_rpm = in[1].number, port_diameter = in[2].number;
  // The diameter and the RPM are both factors of the divisor in runner_length, so neither may be
  // 0.
  if (refuse_if(out, port_diameter == 0, "the port diameter is 0")) return;
  if (refuse_if(out, peak_torque_rpm == 0, "the peak torque RPM is 0")) return;
  put(out, 0, "Intake runner length (includes port) is %2.3f Inches\n",
      runner_length(engine_size, peak_torque_rpm, port_diameter));
}

std::optional<stored> compute_valve_lift_first(stored stroke, stored max_rpm, stored bore, stored port_diameter,
                                               result_sink& out) {
  stored piston_speed = geometry::piston_speed_from(stroke, max_rpm);
  // Tested before the gas velocity is worked out, and needed again for valve_lift, where the
  // diameter is part of the divisor.
  if (refuse_if(out, port_diameter == 0, "the port diameter is 0")) return std::nullopt;
  stored gas_velocity = geometry::gas_velocity_from(piston_speed, bore, port_diameter);
  if (refuse_still_gas(out, stroke, max_rpm, bore, gas_velocity)) return std::nullopt;
  // A NaN velocity is not equal to 0 and so gets past the check above; it is caught here, before
  // any line has been printed.
  if (refuse_if(out, !all_finite(gas_velocity, piston_speed), beyond_single)) return std::nullopt;
  stored lift = valve_lift(piston_speed, bore, port_diameter, gas_velocity);
  out.text("Ver 2.41/2.5 Routine \n");
  // The second argument of put is an index into valve_lift_results: 0 here, 1 for the velocity and
  // speed, 3 for the street and strip lifts.
  put(out, 0, "Valve lift needed is %1.3f inches.\n\n", lift);
  put(out, 1, "Gas Velocity %5.2f fps, Piston Speed %4.2f fps\n\n", gas_velocity, piston_speed);
  // The question goes with the results, not to the console.
  out.text("Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n");
  return gas_velocity;
}

void compute_valve_lift_for_port(stored gas_velocity, char port, result_sink& out) {
  stored street = street_lift(gas_velocity);
  stored strip = strip_lift(gas_velocity);
  // Any key other than E or e counts as intake. At 250 fps the intake lifts are 0.505 street and
  // 0.588 strip; for exhaust they become 0.332 and 0.386.
  if (port == 'E' || port == 'e') {
    street = exhaust_lift(street);
    strip = exhaust_lift(strip);
  }
  put(out, 3, "Valve lift needed is %1.3f inches Street     %1.3f inches Strip.\n", street, strip);
  out.text("NOTE: If Valve lift is unreal  RPM is to high or \n");
  out.text("                               Valve/Port diameter is to small for engine size.\n");
}

void compute_valve_lift(input_values in, result_sink& out) {
  std::optional<stored> gas_velocity = compute_valve_lift_first(in[0].number, in[1].number, in[2].number,
                                                                in[3].number, out);
  if (gas_velocity) compute_valve_lift_for_port(*gas_velocity, in[4].key, out);
}

}  // namespace torvel::induction
