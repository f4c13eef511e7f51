// The menu calculations of airflow_tables.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/induction/menus.h>

#include <torvel/induction/airflow_tables.h>
#include <cmath>
#include <string>
#include <torvel/induction/airflow_estimate.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::induction {

namespace {

// Asks for the inputs of the three range tables, keeps the answers in the state, and passes them
// to the matching compute function with a text_sink. The values travel as an array read by
// position, so the array order, the in[] indexes in the compute function and the input
// descriptions must change together.
void ask_cylinders(induction_inputs& in) { ask("Enter Number of Cylinders \n", in.tables.cylinders); }

}  // namespace

void airflow_over_size_range(state& kept) {
  auto& t = kept.induction.tables;
  // All three tables prompt into the same kept.sweep, so they share one set of bounds.
  range& r = ask_range(kept.sweep, "Enter LOWEST CubicInch\n", "Enter HIGHEST CubicInch\n",
                       "Show flow every xx.x CubicInch\n");
  ask_cylinders(kept.induction);
  ask("Enter HorsePower per CubicInch\n", t.horsepower_per_ci);
  // The entry for r holds a pointer to the range, not a copy, so the sweep moves the caller's own
  // range.
  const input_value in[] = {{r}, {t.cylinders}, {t.horsepower_per_ci}};
  text_sink out;
  compute_airflow_over_size_range(in, out);
}
void horsepower_over_airflow_range(state& kept) {
  working_values& w = kept.working;
  auto& t = kept.induction.tables;
  ask_engine_size(w);  // before the range prompts, unlike the other tables
  range& r = ask_range(kept.sweep, "Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                       "Show HorsePower every xx.x CFM\n");
  // This is the same kept count that the engine-size table asks for.
  ask_cylinders(kept.induction);
  const input_value in[] = {{w.engine_size}, {r}, {t.cylinders}};
  text_sink out;
  compute_horsepower_over_airflow_range(in, out);
}
void airflow_at_new_depression(state& kept) {
  auto& t = kept.induction.tables;
  range& r = ask_range(kept.sweep, "Enter LOWEST flow number xxx.x CFM\n", "Enter HIGHEST flow number xxx.x CFM\n",
                       "Show flow every x.xx CFM\n");
  // "Presure" is kept as the program has always printed it.
  ask("Enter OLD Presure/depression xx.x\n", t.old_depression);
  ask("Enter NEW Pressure/depression xx.x\n", t.new_depression);
  // Old comes before new; swapping them would invert the ratio under the square root.
  const input_value in[] = {{r}, {t.old_depression}, {t.new_depression}};
  text_sink out;
  compute_airflow_at_new_depression(in, out);
}

}  // namespace torvel::induction
