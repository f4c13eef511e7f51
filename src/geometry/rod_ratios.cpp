// Rod-stroke ratio and rod length, single and as range tables.
#include "geometry/rod_ratios.h"

#include "kit/numeric.h"
#include "kit/range_table.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::geometry {

stored rod_to_stroke(stored rod_length, stored stroke) { return store(ext(rod_length) / stroke); }

stored rod_length_for(stored ratio, stored stroke) { return store(ext(ratio) * stroke); }

void rod_stroke_ratio(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  ask("Enter Rod Length\n", g.rod_length);
  ask_stroke(w);
  if (refuse_if(w.stroke == 0, "the stroke is 0")) return;
  g.rod_stroke_ratio = rod_to_stroke(g.rod_length, w.stroke);
  put(result_stream(), "Rod Stroke ratio is %1.3f:1.\n", g.rod_stroke_ratio);
}

void rod_stroke_ratio_range(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  range& r = ask_range(kept.sweep, "Enter Shortest Rod Length\n", "Enter Longest Rod Length\n",
                       "Show Ratio every .xxx inches\n");
  ask_stroke(w);
  if (refuse_if(w.stroke == 0, "the stroke is 0")) return;
  run_range(r,
            "Rod Stroke            Stroke                     Rod\n"
            "   Ratio                                        Length\n",
            [&w, &g](stored x) {
              g.rod_stroke_ratio = rod_to_stroke(x, w.stroke);
              put_row(x, "  %1.3f:1             %2.3f                     %2.4f\n", g.rod_stroke_ratio, w.stroke, x);
            });
}

void needed_rod_length(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  ask("Enter Rod Stroke ratio\n", g.rod_stroke_ratio);
  ask_stroke(w);
  g.rod_length = rod_length_for(g.rod_stroke_ratio, w.stroke);
  put(result_stream(), "Rod Length is %2.4f inches.\n", g.rod_length);
}

void needed_rod_length_range(state& kept) {
  working_values& w = kept.working;
  geometry_inputs& g = kept.geometry;
  // The step prompt says inches, but the step is added to the ratio.
  range& r = ask_range(kept.sweep, "Enter Smallest Rod Stroke ratio\n", "Enter Largest Rod Stroke ratio\n",
                       "Show Rod Length every .xxx inches\n");
  ask_stroke(w);
  run_range(r,
            "Rod Length            Stroke                 Rod Stroke\n"
            "  Needed                                        Ratio\n",
            [&w, &g](stored x) {
              g.rod_length = rod_length_for(x, w.stroke);
              put_row(x, "  %2.4f               %2.3f                   %1.4f:1\n", g.rod_length, w.stroke, x);
            });
}

}  // namespace torvel::geometry
