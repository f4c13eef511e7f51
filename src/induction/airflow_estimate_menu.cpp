// The menu calculations of airflow_estimate.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/induction/menus.h>

#include <torvel/induction/airflow_estimate.h>
#include <torvel/induction/fuel_carburetor.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::induction {

void airflow_estimate(state& kept) {
  working_values& w = kept.working;
  stored& cylinders = kept.induction.estimate.cylinders;
  text_sink out;
  ask_engine_size(w);
  compute_fixed_flow(w.engine_size, out);
  ask("Enter Number of cylinders \n", cylinders);
  ask_max_horsepower(w);
  compute_flow_from_horsepower(w.engine_size, cylinders, w.max_horsepower, out);
  ask_max_rpm(w);
  compute_flow_over_efficiency(w.engine_size, w.max_rpm, cylinders, out);
}

}  // namespace torvel::induction
