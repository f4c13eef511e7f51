// The menu calculations of exhaust_sizing.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/exhaust/menus.h>

#include <torvel/exhaust/exhaust_sizing.h>
#include <torvel/geometry/displacement.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::exhaust {

void header_length(state& kept) {
  working_values& w = kept.working;
  // A reference, so that the answer is kept in the state and not in a local.
  stored& tube_diameter = kept.exhaust.tube_diameter;
  ask_engine_size(w);
  ask_max_rpm(w);
  ask("Enter header tube diameter\n", tube_diameter);
  // compute_header_length picks its inputs by position: engine size, RPM, tube diameter. The array
  // is built after the questions so that it carries the new answers.
  const input_value in[] = {{w.engine_size}, {w.max_rpm}, {tube_diameter}};
  text_sink out;
  compute_header_length(in, out);
}
void pipe_diameter(state& kept) {
  working_values& w = kept.working;
  stored& tube_length = kept.exhaust.tube_length;
  ask_engine_size(w);
  ask("Enter Header tube length\n", tube_length);
  ask_max_rpm(w);
  // Here the RPM comes third, after the tube length, unlike in header_length. Swapping the two
  // would leave the diameter unchanged but name the wrong input in a refusal.
  const input_value in[] = {{w.engine_size}, {tube_length}, {w.max_rpm}};
  text_sink out;
  compute_pipe_diameter(in, out);
}
void minimum_collector(state& kept) {
  working_values& w = kept.working;
  stored& collector_diameter = kept.exhaust.collector_diameter;
  ask_engine_size(w);
  ask("Enter collector diameter\n", collector_diameter);
  // No RPM is asked, because the collector formula doesn't use one.
  const input_value in[] = {{w.engine_size}, {collector_diameter}};
  text_sink out;
  compute_minimum_collector(in, out);
}

}  // namespace torvel::exhaust
