// Rod-stroke ratio and rod length, single and as range tables.
#include <torvel/geometry/rod_ratios.h>

#include <torvel/kit/numeric.h>
#include <torvel/kit/range_table.h>

namespace torvel::geometry {

// Two opposite formulas, a division and a multiplication by the stroke, each serve one
// single-result function and one table. For a table, run_range takes the range from input 0 and a
// row function, which works out one row from the x it is handed and the fixed stroke. Only the
// dividing pair refuses a zero stroke; the multiplying pair simply gives length 0.
stored rod_to_stroke(stored rod_length, stored stroke) { return store(ext(rod_length) / stroke); }

stored rod_length_for(stored ratio, stored stroke) { return store(ext(ratio) * stroke); }

void compute_rod_stroke_ratio(input_values in, result_sink& out) {
  stored rod_length = in[0].number, stroke = in[1].number;
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return;
  put(out, 0, "Rod Stroke ratio is %1.3f:1.\n", rod_to_stroke(rod_length, stroke));
}

void compute_rod_stroke_ratio_range(input_values in, result_sink& out) {
  stored stroke = in[1].number;
  // One test before the table is enough, since the stroke is the same in every row.
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return;
  run_range(out, *in[0].sweep,
        "Rod Stroke            Stroke                     Rod\n"
        "   Ratio                                        Length\n",
        [&out, stroke](stored x) {
          put_row(out, x, "  %1.3f:1             %2.3f                     %2.4f\n", rod_to_stroke(x, stroke), stroke,
                  x);
        });
}

void compute_needed_rod_length(input_values in, result_sink& out) {
  stored ratio = in[0].number, stroke = in[1].number;
  put(out, 0, "Rod Length is %2.4f inches.\n", rod_length_for(ratio, stroke));
}

void compute_needed_rod_length_range(input_values in, result_sink& out) {
  stored stroke = in[1].number;
  run_range(out, *in[0].sweep,
        "Rod Length            Stroke                 Rod Stroke\n"
        "  Needed                                        Ratio\n",
        [&out, stroke](stored x) {
          // The swept ratio is printed last and the computed length first: x = 1.75 with stroke 4
          // gives 7.0000, 4.000, 1.7500:1.
          put_row(out, x, "  %2.4f               %2.3f                   %1.4f:1\n", rod_length_for(x, stroke), stroke,
                  x);
        });
}

}  // namespace torvel::geometry
