// Rod-stroke ratio and rod length, single and as range tables.
#include "geometry/rod_ratios.h"

#include "kit/numeric.h"
#include "kit/range_table.h"
#include "kit/streams.h"
#include "kit/text_sink.h"
#include "kit/working_values.h"

namespace torvel::geometry {

// A 6 inch rod on a 3 inch stroke gives 2. The stroke must not be 0; both callers here refuse that
// before they divide.
stored rod_to_stroke(stored rod_length, stored stroke) { return store(ext(rod_length) / stroke); }

stored rod_length_for(stored ratio, stored stroke) { return store(ext(ratio) * stroke); }

void compute_rod_stroke_ratio(input_values in, result_sink& out) {
  stored rod_length = in[0].number, stroke = in[1].number;
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return;
  put(out, 0, "Rod Stroke ratio is %1.3f:1.\n", rod_to_stroke(rod_length, stroke));
}

void rod_stroke_ratio(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  ask("Enter Rod Length\n", g.rod_length);
  ask_stroke(w);
  const input_value in[] = {{g.rod_length}, {w.stroke}};
  keeping_sink<1> out;
  compute_rod_stroke_ratio(in, out);
  // The ratio lands in the field that needed_rod_length asks into, and that function in turn keeps
  // its rod length in the field asked for above.
  out.keep(0, g.rod_stroke_ratio);
}

void compute_rod_stroke_ratio_range(input_values in, result_sink& out) {
  stored stroke = in[1].number;
  // One stroke serves the whole table, so a single test before run_range covers every row, and a
  // refusal comes before the headings are passed on.
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return;
  run_range(out, *in[0].sweep,
        "Rod Stroke            Stroke                     Rod\n"
        "   Ratio                                        Length\n",
        [&out, stroke](stored x) {
          // x is the rod length of this row. The values go in the order ratio, stroke, rod length,
          // which has to match both the headings above and rod_stroke_ratio_range_columns.
          put_row(out, x, "  %1.3f:1             %2.3f                     %2.4f\n", rod_to_stroke(x, stroke), stroke,
                  x);
        });
}

void rod_stroke_ratio_range(state& kept) {
  working_values& w = kept.working;
  // The limits and step are asked into kept.sweep, which needed_rod_length_range uses as well, so
  // the two tables share one set of answers.
  range& r = ask_range(kept.sweep, "Enter Shortest Rod Length\n", "Enter Longest Rod Length\n",
                       "Show Ratio every .xxx inches\n");
  ask_stroke(w);
  // The range comes first because the compute function reads in[0] through its sweep and in[1] as
  // a plain number.
  const input_value in[] = {{r}, {w.stroke}};
  keeping_sink<1> out;
  compute_rod_stroke_ratio_range(in, out);
  out.keep(0, kept.geometry.rod_stroke_ratio);
}

void compute_needed_rod_length(input_values in, result_sink& out) {
  stored ratio = in[0].number, stroke = in[1].number;
  // This is a product, so a stroke of 0 needs no refusal and simply gives 0. A ratio of 1.75 with
  // a stroke of 4 gives 7.0000 inches.
  put(out, 0, "Rod Length is %2.4f inches.\n", rod_length_for(ratio, stroke));
}

void needed_rod_length(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  ask("Enter Rod Stroke ratio\n", g.rod_stroke_ratio);
  ask_stroke(w);
  const input_value in[] = {{g.rod_stroke_ratio}, {w.stroke}};
  keeping_sink<1> out;
  compute_needed_rod_length(in, out);
  out.keep(0, g.rod_length);
}

void compute_needed_rod_length_range(input_values in, result_sink& out) {
  stored stroke = in[1].number;
  run_range(out, *in[0].sweep,
        "Rod Length            Stroke                 Rod Stroke\n"
        "  Needed                                        Ratio\n",
        [&out, stroke](stored x) {
          // Here x is the ratio, so the computed rod length leads the row and x closes it. With
          // stroke 4, a row at ratio 1.5 shows a rod length of 6.0000.
          put_row(out, x, "  %2.4f               %2.3f                   %1.4f:1\n", rod_length_for(x, stroke), stroke,
                  x);
        });
}

void needed_rod_length_range(state& kept) {
  working_values& w = kept.working;
  // The step prompt says inches, but the step is added to the ratio.
  range& r = ask_range(kept.sweep, "Enter Smallest Rod Stroke ratio\n", "Enter Largest Rod Stroke ratio\n",
                       "Show Rod Length every .xxx inches\n");
  ask_stroke(w);
  const input_value in[] = {{r}, {w.stroke}};
  keeping_sink<1> out;
  compute_needed_rod_length_range(in, out);
  // Goes to the same field as the result of needed_rod_length, not to the ratio that was swept.
  out.keep(0, kept.geometry.rod_length);
}

}  // namespace torvel::geometry
