// The menu calculations of pressure_units.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/corrections/menus.h>

#include <torvel/corrections/pressure_units.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::corrections {

void convert_psi_to_mercury(state& kept) {
  stored& psi = kept.corrections.psi;
  ask("Enter PSI\n", psi);
  const input_value in[] = {{psi}};
  text_sink out;
  compute_psi_to_mercury(in, out);
}
void convert_mercury_to_psi(state& kept) {
  stored& inches = kept.corrections.inches_of_mercury;
  ask("Enter inches of Mercury\n", inches);
  const input_value in[] = {{inches}};
  text_sink out;
  compute_mercury_to_psi(in, out);
}

}  // namespace torvel::corrections
