// The menu calculations of bore_increase.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/corrections/menus.h>

#include <torvel/corrections/bore_increase.h>
#include <torvel/geometry/displacement.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::corrections {

void bore_increase_gain(state& kept) {
  corrections_inputs& c = kept.corrections;
  working_values& w = kept.working;
  ask("Enter OLD Bore X.XXX\n", c.old_bore);
  ask("Enter NEW Bore X.XXX\n", c.new_bore);
  // Every answer is read before any refusal, so none is left over for the menu.
  ask_max_horsepower(w);
  const input_value in[] = {{c.old_bore}, {c.new_bore}, {w.max_horsepower}};
  text_sink out;
  compute_bore_increase_gain(in, out);
}

}  // namespace torvel::corrections
