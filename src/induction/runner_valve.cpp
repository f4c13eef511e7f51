// Intake runner length, and the valve lift from the gas velocity through a port.
#include "induction/runner_valve.h"

#include "geometry/piston_speed.h"
#include "shell/kit/number_input.h"
#include "shell/kit/numeric.h"
#include "shell/program/program.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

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

stored peak_torque_rpm;
stored length;
stored gas_velocity;
stored lift, street, strip;

bool is_port_key(int key) { return key == 'I' || key == 'i' || key == 'E' || key == 'e'; }

// With no terminal the key comes from standard input: the next character that
// is not white space. Nothing when the input ends first.
int next_input_key() {
  flush_results();
  char_source& in = standard_input();
  for (;;) {
    int c = in.peek();
    if (c < 0) return -1;
    in.advance(1);
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return c;
  }
}

// I or E, either case; any other key sounds the bell and the next is taken.
// False, having said why, when no key can come any more.
bool read_port_key(int& key) {
  bool from_terminal = keyboard_present();
  for (;;) {
    key = from_terminal ? read_key() : next_input_key();
    if (is_port_key(key)) return true;
    if (from_terminal && key == keyboard::gone) end_program(1);
    if (!from_terminal && key < 0) {
      say_no_result("the input ended before the port was named I or E");
      return false;
    }
    console_stream().write("\a");
  }
}

// A gas velocity of 0 would be the divisor of the valve lift; name the figure behind it.
bool refuse_still_gas() {
  if (gas_velocity != 0) return false;
  if (refuse_if(stroke == 0, "the stroke is 0")) return true;
  if (refuse_if(max_rpm == 0, "the maximum RPM is 0")) return true;
  if (refuse_if(bore == 0, "the bore is 0")) return true;
  return refuse_if(true, "the gas velocity is 0");
}

}  // namespace

void intake_runner_length() {
  ask_engine_size();
  ask("Enter peak torque RPM\n", peak_torque_rpm);
  ask_port_diameter();
  if (refuse_if(port_diameter == 0, "the port diameter is 0")) return;
  if (refuse_if(peak_torque_rpm == 0, "the peak torque RPM is 0")) return;
  length = runner_length(engine_size, peak_torque_rpm, port_diameter);
  put(result_stream(), "Intake runner length (includes port) is %2.3f Inches\n", length);
}

void street_strip_valve_lift() {
  std::optional<stored> velocity = geometry::gas_velocity_fps();
  if (!velocity) return;
  gas_velocity = *velocity;
  if (refuse_still_gas()) return;
  if (refuse_if(!all_finite(gas_velocity, geometry::piston_speed), beyond_single)) return;
  lift = valve_lift(geometry::piston_speed, bore, port_diameter, gas_velocity);
  put(result_stream(), "Ver 2.41/2.5 Routine \n");
  put(result_stream(), "Valve lift needed is %1.3f inches.\n\n", lift);
  put(result_stream(), "Gas Velocity %5.2f fps, Piston Speed %4.2f fps\n\n", gas_velocity, geometry::piston_speed);
  // The question goes with the results, not to the console.
  put(result_stream(), "Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n");
  int key = 0;
  if (!read_port_key(key)) return;
  street = street_lift(gas_velocity);
  strip = strip_lift(gas_velocity);
  if (key == 'E' || key == 'e') {
    street = exhaust_lift(street);
    strip = exhaust_lift(strip);
  }
  put(result_stream(), "Valve lift needed is %1.3f inches Street     %1.3f inches Strip.\n", street, strip);
  put(result_stream(), "NOTE: If Valve lift is unreal  RPM is to high or \n");
  put(result_stream(), "                               Valve/Port diameter is to small for engine size.\n");
}

}  // namespace torvel::induction
