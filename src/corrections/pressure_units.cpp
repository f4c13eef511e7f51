// Choices 72 and 73: PSI to inches of mercury and back.
#include "corrections/pressure_units.h"

#include "kit/numeric.h"
#include "kit/streams.h"
#include "kit/working_values.h"

namespace torvel::corrections {
namespace {

// Held as the extended type so that the constant can only be a double.
const ext psi_per_inch_of_mercury = 0.4913;

}  // namespace

stored psi_to_inches_of_mercury(stored psi) { return store(ext(psi) / psi_per_inch_of_mercury); }

stored inches_of_mercury_to_psi(stored inches) { return store(ext(inches) * psi_per_inch_of_mercury); }

void convert_psi_to_mercury(state& kept) {
  stored& psi = kept.corrections.psi;
  ask("Enter PSI\n", psi);
  stored inches = psi_to_inches_of_mercury(psi);
  put(result_stream(), "%3.2f PSI = %3.3f inches of Mercury\n", psi, inches);
}

void convert_mercury_to_psi(state& kept) {
  stored& inches = kept.corrections.inches_of_mercury;
  ask("Enter inches of Mercury\n", inches);
  stored psi = inches_of_mercury_to_psi(inches);
  put(result_stream(), "%3.3f inches of Mercury = %3.2f PSI\n", inches, psi);
}

}  // namespace torvel::corrections
