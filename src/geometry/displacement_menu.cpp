// The menu calculations of displacement.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/geometry/menus.h>

#include <torvel/geometry/displacement.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::geometry {

namespace {

// Each calculation asks for its figures into the kept state, lists them in the order its compute
// function reads them, and runs that function on a sink. Three of them then call keep, which has
// to follow the compute call, to put the result into the bore, stroke or engine size field that
// the others ask for.
void ask_cylinders(geometry_inputs& g) { ask("Enter Number of Cylinders \n", g.cylinders); }

}  // namespace

void cubic_inches(state& kept) {
  working_values& w = kept.working;
  ask_bore(w);
  ask_stroke(w);
  ask_cylinders(kept.geometry);
  const input_value in[] = {{w.bore}, {w.stroke}, {kept.geometry.cylinders}};
  keeping_sink<1> out;
  compute_cubic_inches(in, out);
  out.keep(0, w.engine_size);
}
void needed_bore(state& kept) {
  working_values& w = kept.working;
  ask_stroke(w);
  ask_engine_size(w);
  ask_cylinders(kept.geometry);
  // The compute function knows these by position alone: a swapped pair would still compile and
  // give a wrong bore.
  const input_value in[] = {{w.stroke}, {w.engine_size}, {kept.geometry.cylinders}};
  keeping_sink<1> out;
  compute_needed_bore(in, out);
  out.keep(0, w.bore);
}
void needed_stroke(state& kept) {
  working_values& w = kept.working;
  ask_bore(w);
  ask_engine_size(w);
  ask_cylinders(kept.geometry);
  const input_value in[] = {{w.bore}, {w.engine_size}, {kept.geometry.cylinders}};
  keeping_sink<1> out;
  compute_needed_stroke(in, out);
  out.keep(0, w.stroke);
}
void bore_stroke_ratio(state& kept) {
  working_values& w = kept.working;
  ask_bore(w);
  ask_stroke(w);
  const input_value in[] = {{w.bore}, {w.stroke}};
  // The ratio has no field to be kept in, so there is no keep call here.
  text_sink out;
  compute_bore_stroke_ratio(in, out);
}

}  // namespace torvel::geometry
