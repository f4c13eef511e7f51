// Displacement, needed bore, needed stroke and the bore-stroke ratio.
#include <torvel/geometry/displacement.h>

#include <torvel/kit/numeric.h>

namespace torvel::geometry {

// Each formula takes stored operands, works in ext and rounds only when store makes the return
// value; bore_area alone returns ext, so displacement and stroke_for carry the area on unrounded.
// The formulas test nothing, so a direct caller must rule out zero divisors. The compute functions
// do that for the three that divide: they read inputs by position, refuse undefined cases before
// the formula runs, and put one result at index 0.
ext bore_area(stored bore) {
  ext h = ext(bore) / 2;
  ext a = h * h;
  return a * pi_as_figured;
}

stored displacement(stored bore, stored stroke, stored cylinders) {
  ext a = bore_area(bore);
  // For bore 4, stroke 3.48 and 8 cylinders: 12.5664 x 8 = 100.5312, then x 3.48 gives about
  // 349.849.
  a = a * cylinders;
  a = a * stroke;
  return store(a);
}

stored bore_for(stored stroke, stored engine_size, stored cylinders) {
  ext d = ext(stroke) * pi_as_figured;
  d = d * cylinders;
  ext q = engine_size / d;
  ext r = root(q);
  return store(r * 2);
}

stored stroke_for(stored bore, stored engine_size, stored cylinders) {
  ext a = bore_area(bore);
  a = a * cylinders;
  return store(engine_size / a);
}

stored bore_to_stroke(stored bore, stored stroke) { return store(ext(bore) / stroke); }

void compute_cubic_inches(input_values in, result_sink& out) {
  stored bore = in[0].number, stroke = in[1].number, cylinders = in[2].number;
  put(out, 0, "%4.3f\n", displacement(bore, stroke, cylinders));
}

void compute_needed_bore(input_values in, result_sink& out) {
  stored stroke = in[0].number, engine_size = in[1].number, cylinders = in[2].number;
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return;
  if (refuse_if(out, cylinders == 0, "the number of cylinders is 0")) return;
  // The divisor in bore_for takes its sign from stroke x cylinders, so it is negative when exactly
  // one of them is.
  bool negative_divisor = (stroke < 0) != (cylinders < 0);
  // A size of 0 passes with either sign, because the root is then of zero. Size 300 with stroke -3
  // and 8 cylinders is refused; with both negative it passes.
  if (refuse_if(out, engine_size != 0 && (engine_size < 0) != negative_divisor,
                "the bore would be the square root of a negative number"))
    return;
  put(out, 0, "Needed Bore is %2.4f inches\n", bore_for(stroke, engine_size, cylinders));
}

void compute_needed_stroke(input_values in, result_sink& out) {
  stored bore = in[0].number, engine_size = in[1].number, cylinders = in[2].number;
  if (refuse_if(out, bore == 0, "the bore is 0")) return;
  if (refuse_if(out, cylinders == 0, "the number of cylinders is 0")) return;
  put(out, 0, "Needed Stroke is %2.4f inches\n", stroke_for(bore, engine_size, cylinders));
}

void compute_bore_stroke_ratio(input_values in, result_sink& out) {
  stored bore = in[0].number, stroke = in[1].number;
  if (refuse_if(out, stroke == 0, "the stroke is 0")) return;
  put(out, 0, "Bore Stroke ratio is %1.3f:1.\n", bore_to_stroke(bore, stroke));
}

}  // namespace torvel::geometry
