/*
 * Gets a calculation's inputs from the user, one number at a time, by writing a prompt to the
 * console stream and then reading standard input straight into the caller's variable.
 */
#include <torvel/kit/working_values.h>

#include <torvel/kit/number_input.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>

namespace torvel {

// The result of read_number is dropped here, so a caller learns whether an answer held a number
// only through ask_again.
void ask(std::string_view prompt, stored& into) {
  console_stream().write(prompt);
  read_number(standard_input(), into);
}

bool ask_again(stored& into) { return read_number(standard_input(), into); }

void ask_bore(working_values& w) { ask("Enter Bore Size in inches     ex.  4.325\n", w.bore); }
void ask_stroke(working_values& w) { ask("Enter Stroke in inches     ex.  3.750\n", w.stroke); }
void ask_max_horsepower(working_values& w) { ask("Enter Maximum Horsepower of engine\n", w.max_horsepower); }
void ask_port_diameter(working_values& w) {
  ask("Enter port (valve) diameter in inches     ex.  2.25\n", w.port_diameter);
}
void ask_mph(working_values& w) { ask("Enter MPH     ex.  111.5\n", w.mph); }
void ask_engine_size(working_values& w) { ask("Enter Engine size in cubic inches     ex.  425.58\n", w.engine_size); }
void ask_max_rpm(working_values& w) { ask("Enter Maximum RPM     ex.  11500\n", w.max_rpm); }

// The reference returned is to the caller's own object, so changes made through it change `kept`.
range& ask_range(range& kept, std::string_view lowest, std::string_view highest, std::string_view step) {
  ask(lowest, kept.x);
  ask(highest, kept.h);
  // From here on the range holds what with_allowance made of the typed highest value, not the
  // figure as typed.
  kept.h = with_allowance(kept.h);
  ask(step, kept.s);
  return kept;
}

}  // namespace torvel
