// Choice 67: the horsepower gained by enlarging the bore, stroke shortened to match.
#include "corrections/bore_increase.h"

#include "geometry/displacement.h"
#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::corrections {

stored piston_area(stored bore) { return store(geometry::bore_area(bore)); }

stored fractional_gain(stored old_area, stored new_area) {
  ext g = ext(new_area) / old_area;
  g = g - 1;
  g = g / 2.5;
  return store(g);
}

stored added_horsepower(stored gain, stored horsepower) { return store(ext(gain) * horsepower); }

void bore_increase_gain(state& kept) {
  corrections_inputs& c = kept.corrections;
  working_values& w = kept.working;
  ask("Enter OLD Bore X.XXX\n", c.old_bore);
  ask("Enter NEW Bore X.XXX\n", c.new_bore);
  // Every answer is read before any refusal, so none is left over for the menu.
  ask_max_horsepower(w);
  stored old_area = piston_area(c.old_bore);
  stored new_area = piston_area(c.new_bore);
  if (refuse_if(old_area == 0, c.old_bore == 0 ? "the OLD bore is 0" : "the OLD piston area rounds to 0"))
    return;
  if (refuse_if(!all_finite(old_area, new_area), beyond_single)) return;
  stored gain = fractional_gain(old_area, new_area);
  stored added = added_horsepower(gain, w.max_horsepower);
  put(result_stream(), "Added Horsepower is %4.2f.\n", added);
  put(console_stream(), "NOTE: Compression Ratio and Rod Stroke Ratio must be the same \n");
  put(console_stream(), "      as before Bore size change \n");
}

}  // namespace torvel::corrections
