// Rod-stroke ratio and rod length, single and as range tables.
#include "geometry/rod_ratios.h"

#include "shell/kit/numeric.h"
#include "shell/kit/range_table.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::geometry {

stored rod_to_stroke(stored rod_length, stored stroke) { return store(ext(rod_length) / stroke); }

stored rod_length_for(stored ratio, stored stroke) { return store(ext(ratio) * stroke); }

namespace {

stored rod_length;
stored ratio;

}  // namespace

void rod_stroke_ratio() {
  ask("Enter Rod Length\n", rod_length);
  ask_stroke();
  if (refuse_if(stroke == 0, "the stroke is 0")) return;
  ratio = rod_to_stroke(rod_length, stroke);
  put(result_stream(), "Rod Stroke ratio is %1.3f:1.\n", ratio);
}

void rod_stroke_ratio_range() {
  range r = ask_range("Enter Shortest Rod Length\n", "Enter Longest Rod Length\n", "Show Ratio every .xxx inches\n");
  ask_stroke();
  if (refuse_if(stroke == 0, "the stroke is 0")) return;
  run_range(r,
            "Rod Stroke            Stroke                     Rod\n"
            "   Ratio                                        Length\n",
            [](stored x) {
              ratio = rod_to_stroke(x, stroke);
              put_row(x, "  %1.3f:1             %2.3f                     %2.4f\n", ratio, stroke, x);
            });
}

void needed_rod_length() {
  ask("Enter Rod Stroke ratio\n", ratio);
  ask_stroke();
  rod_length = rod_length_for(ratio, stroke);
  put(result_stream(), "Rod Length is %2.4f inches.\n", rod_length);
}

void needed_rod_length_range() {
  // The step prompt says inches, but the step is added to the ratio.
  range r = ask_range("Enter Smallest Rod Stroke ratio\n", "Enter Largest Rod Stroke ratio\n",
                      "Show Rod Length every .xxx inches\n");
  ask_stroke();
  run_range(r,
            "Rod Length            Stroke                 Rod Stroke\n"
            "  Needed                                        Ratio\n",
            [](stored x) {
              rod_length = rod_length_for(x, stroke);
              put_row(x, "  %2.4f               %2.3f                   %1.4f:1\n", rod_length, stroke, x);
            });
}

}  // namespace torvel::geometry
