// Displacement, needed bore, needed stroke and the bore-stroke ratio.
#include "geometry/displacement.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::geometry {

ext bore_area(stored bore) {
  ext h = ext(bore) / 2;
  ext a = h * h;
  return a * pi_as_figured;
}

stored displacement(stored bore, stored stroke, stored cylinders) {
  ext a = bore_area(bore);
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

namespace {

void ask_cylinders(geometry_inputs& g) { ask("Enter Number of Cylinders \n", g.cylinders); }

}  // namespace

void cubic_inches(state& kept) {
  working_values& w = kept.working;
  ask_bore(w);
  ask_stroke(w);
  ask_cylinders(kept.geometry);
  w.engine_size = displacement(w.bore, w.stroke, kept.geometry.cylinders);
  put(result_stream(), "%4.3f\n", w.engine_size);
}

void needed_bore(state& kept) {
  working_values& w = kept.working;
  const stored& cylinders = kept.geometry.cylinders;
  ask_stroke(w);
  ask_engine_size(w);
  ask_cylinders(kept.geometry);
  if (refuse_if(w.stroke == 0, "the stroke is 0")) return;
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  bool negative_divisor = (w.stroke < 0) != (cylinders < 0);
  if (refuse_if(w.engine_size != 0 && (w.engine_size < 0) != negative_divisor,
                "the bore would be the square root of a negative number"))
    return;
  w.bore = bore_for(w.stroke, w.engine_size, cylinders);
  put(result_stream(), "Needed Bore is %2.4f inches\n", w.bore);
}

void needed_stroke(state& kept) {
  working_values& w = kept.working;
  const stored& cylinders = kept.geometry.cylinders;
  ask_bore(w);
  ask_engine_size(w);
  ask_cylinders(kept.geometry);
  if (refuse_if(w.bore == 0, "the bore is 0")) return;
  if (refuse_if(cylinders == 0, "the number of cylinders is 0")) return;
  w.stroke = stroke_for(w.bore, w.engine_size, cylinders);
  put(result_stream(), "Needed Stroke is %2.4f inches\n", w.stroke);
}

void bore_stroke_ratio(state& kept) {
  working_values& w = kept.working;
  ask_bore(w);
  ask_stroke(w);
  if (refuse_if(w.stroke == 0, "the stroke is 0")) return;
  stored ratio = bore_to_stroke(w.bore, w.stroke);
  put(result_stream(), "Bore Stroke ratio is %1.3f:1.\n", ratio);
}

}  // namespace torvel::geometry
