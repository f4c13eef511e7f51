// Choices 72 and 73: PSI to inches of mercury and back.
#include <torvel/corrections/pressure_units.h>

#include <torvel/kit/numeric.h>

namespace torvel::corrections {

namespace {

// Held as the extended type so that the constant can only be a double.
const ext psi_per_inch_of_mercury = 0.4913;

}  // namespace

stored psi_to_inches_of_mercury(stored psi) { return store(ext(psi) / psi_per_inch_of_mercury); }

stored inches_of_mercury_to_psi(stored inches) { return store(ext(inches) * psi_per_inch_of_mercury); }

void compute_psi_to_mercury(input_values in, result_sink& out) {
  stored psi = in[0].number;
  put(out, 0, "%3.2f PSI = %3.3f inches of Mercury\n", psi, psi_to_inches_of_mercury(psi));
}

void compute_mercury_to_psi(input_values in, result_sink& out) {
  stored inches = in[0].number;
  put(out, 0, "%3.3f inches of Mercury = %3.2f PSI\n", inches, inches_of_mercury_to_psi(inches));
}

}  // namespace torvel::corrections
