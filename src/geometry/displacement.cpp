// Displacement, needed bore, needed stroke and the bore-stroke ratio.
#include "geometry/geometry.h"
#include "shell/kit/numeric.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::geometry {

stored displacement(stored bore, stored stroke, stored cylinders) {
  ext h = ext(bore) / 2;
  ext a = h * h;
  a = a * 3.1416;
  a = a * cylinders;
  a = a * stroke;
  return store(a);
}

stored bore_for(stored stroke, stored engine_size, stored cylinders) {
  ext d = ext(stroke) * 3.1416;
  d = d * cylinders;
  ext q = engine_size / d;
  ext r = root(q);
  return store(r * 2);
}

stored stroke_for(stored bore, stored engine_size, stored cylinders) {
  ext h = ext(bore) / 2;
  ext a = h * h;
  a = a * 3.1416;
  a = a * cylinders;
  return store(engine_size / a);
}

stored bore_to_stroke(stored bore, stored stroke) { return store(ext(bore) / stroke); }

namespace {

stored cylinders;  // the count as typed: fractions and negatives are used as they come
stored ratio;

void ask_cylinders() { ask("Enter Number of Cylinders \n", cylinders); }

}  // namespace

void cubic_inches() {
  ask_bore();
  ask_stroke();
  ask_cylinders();
  engine_size = displacement(bore, stroke, cylinders);
  put(result_stream(), "%4.3f\n", engine_size);
}

void needed_bore() {
  ask_stroke();
  ask_engine_size();
  ask_cylinders();
  if (refuse_if(stroke == 0, "the stroke is 0")) return;
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  bool negative_divisor = (stroke < 0) != (cylinders < 0);
  if (refuse_if(engine_size != 0 && (engine_size < 0) != negative_divisor,
                "the bore would be the square root of a negative number"))
    return;
  bore = bore_for(stroke, engine_size, cylinders);
  put(result_stream(), "Needed Bore is %2.4f inches\n", bore);
}

void needed_stroke() {
  ask_bore();
  ask_engine_size();
  ask_cylinders();
  if (refuse_if(bore == 0, "the bore is 0")) return;
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  stroke = stroke_for(bore, engine_size, cylinders);
  put(result_stream(), "Needed Stroke is %2.4f inches\n", stroke);
}

void bore_stroke_ratio() {
  ask_bore();
  ask_stroke();
  if (refuse_if(stroke == 0, "the stroke is 0")) return;
  ratio = bore_to_stroke(bore, stroke);
  put(result_stream(), "Bore Stroke ratio is %1.3f:1.\n", ratio);
}

}  // namespace torvel::geometry
