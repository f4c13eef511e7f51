// Choice 67: the horsepower gained by enlarging the bore, stroke shortened to match.
#include <torvel/corrections/bore_increase.h>

#include <torvel/geometry/displacement.h>
#include <torvel/kit/numeric.h>

namespace torvel::corrections {

stored piston_area(stored bore) { return store(geometry::bore_area(bore)); }

// Bore 4 to 4.1 raises the area by 0.050625, a gain of 0.02025, or 10.125 HP on 500. A smaller new
// bore gives a negative gain.
stored fractional_gain(stored old_area, stored new_area) {
  ext g = ext(new_area) / old_area;
  g = g - 1;
  g = g / 2.5;
  return store(g);
}

stored added_horsepower(stored gain, stored horsepower) { return store(ext(gain) * horsepower); }

void compute_bore_increase_gain(input_values in, result_sink& out) {
  stored old_bore = in[0].number, new_bore = in[1].number, horsepower = in[2].number;
  stored old_area = piston_area(old_bore);
  stored new_area = piston_area(new_bore);
  // Must come before the division by the old area. A tiny nonzero bore can still square to a
  // stored 0, hence the two messages.
  if (refuse_if(out, old_area == 0, old_bore == 0 ? "the OLD bore is 0" : "the OLD piston area rounds to 0")) return;
  // An infinite area would otherwise reach the quotient and print a meaningless gain.
  if (refuse_if(out, !all_finite(old_area, new_area), beyond_single)) return;
  stored gain = fractional_gain(old_area, new_area);
  put(out, 0, "Added Horsepower is %4.2f.\n", added_horsepower(gain, horsepower));
  out.note("NOTE: Compression Ratio and Rod Stroke Ratio must be the same \n");
  out.note("      as before Bore size change \n");
}

}  // namespace torvel::corrections
