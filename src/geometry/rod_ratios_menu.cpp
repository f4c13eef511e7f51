// The menu calculations of rod_ratios.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/geometry/menus.h>

#include <torvel/geometry/rod_ratios.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::geometry {

// These calculations ask into the kept state, pass the figures by position to a compute function
// and then keep result 0. Rod length and ratio trade places: the single calculations ask for one
// and keep the other, so each overwrites a field that the other one asks for. The two table
// calculations share kept.sweep as well, so the range entered for one takes the place of the
// other's.
void rod_stroke_ratio(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  ask("Enter Rod Length\n", g.rod_length);
  ask_stroke(w);
  const input_value in[] = {{g.rod_length}, {w.stroke}};
  keeping_sink<1> out;
  compute_rod_stroke_ratio(in, out);
  out.keep(0, g.rod_stroke_ratio);
}
void rod_stroke_ratio_range(state& kept) {
  working_values& w = kept.working;
  // The range is asked before the stroke, the same order as the inputs below.
  range& r = ask_range(kept.sweep, "Enter Shortest Rod Length\n", "Enter Longest Rod Length\n",
                       "Show Ratio every .xxx inches\n");
  ask_stroke(w);
  const input_value in[] = {{r}, {w.stroke}};
  keeping_sink<1> out;
  compute_rod_stroke_ratio_range(in, out);
  // Index 0 is the computed ratio, the first column of the row; the swept length is not kept in
  // g.rod_length's field.
  out.keep(0, kept.geometry.rod_stroke_ratio);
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
void needed_rod_length_range(state& kept) {
  working_values& w = kept.working;
  // The step prompt says inches, but the step is added to the ratio.
  range& r = ask_range(kept.sweep, "Enter Smallest Rod Stroke ratio\n", "Enter Largest Rod Stroke ratio\n",
                       "Show Rod Length every .xxx inches\n");
  ask_stroke(w);
  const input_value in[] = {{r}, {w.stroke}};
  keeping_sink<1> out;
  compute_needed_rod_length_range(in, out);
  // In this table the first column is the rod length, so the field differs from the one in
  // rod_stroke_ratio_range.
  out.keep(0, kept.geometry.rod_length);
}

}  // namespace torvel::geometry
