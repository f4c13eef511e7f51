/*
 * Each wrapper pairs one prompt with the one shared value it fills and leaves the writing and
 * reading to `ask`.
 */
#include "shell/kit/working_values.h"

#include "shell/kit/number_input.h"
#include "shell/kit/streams.h"

namespace torvel {

void ask(std::string_view prompt, stored& into) {
  // The console stream empties pending results first, so earlier output is out before the prompt
  // appears and the read begins.
  console_stream().write(prompt);
  read_number(standard_input(), into);
}

void ask_bore() { ask("Enter Bore Size in inches     ex.  4.325\n", bore); }
void ask_stroke() { ask("Enter Stroke in inches     ex.  3.750\n", stroke); }
void ask_max_horsepower() { ask("Enter Maximum Horsepower of engine\n", max_horsepower); }
void ask_port_diameter() { ask("Enter port (valve) diameter in inches     ex.  2.25\n", port_diameter); }
void ask_mph() { ask("Enter MPH     ex.  111.5\n", mph); }
void ask_engine_size() { ask("Enter Engine size in cubic inches     ex.  425.58\n", engine_size); }
void ask_max_rpm() { ask("Enter Maximum RPM     ex.  11500\n", max_rpm); }

}  // namespace torvel
