// Pressure in pounds per square inch and in inches of mercury.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// PSI / 0.4913
stored psi_to_inches_of_mercury(stored psi);
// inches x 0.4913
stored inches_of_mercury_to_psi(stored inches);

// ---- Menu calculations -----------------------------------------------------

void convert_psi_to_mercury(state& kept);  // 72
void convert_mercury_to_psi(state& kept);  // 73

}  // namespace torvel::corrections
