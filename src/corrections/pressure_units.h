// Pressure in pounds per square inch and in inches of mercury.
#pragma once

#include <torvel/kit/description.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>

namespace torvel::corrections {

// ---- Formulas: stored inputs in, stored result out ------------------------

// PSI / 0.4913
stored psi_to_inches_of_mercury(stored psi);
// inches x 0.4913
stored inches_of_mercury_to_psi(stored inches);

// ---- Descriptions --------------------------------------------------------

void compute_psi_to_mercury(input_values in, result_sink& out);
void compute_mercury_to_psi(input_values in, result_sink& out);

inline constexpr input_description psi_to_mercury_inputs[] = {{"psi", "PSI"}};
// The input comes back as the first result, in the order and formats compute_psi_to_mercury
// prints: 14.7 PSI gives 14.70 and 29.921.
inline constexpr result_description psi_to_mercury_results[] = {
    {"psi", "PSI", "%3.2f"}, {"inches-of-mercury", "inches of mercury", "%3.3f"}};
// The fields go by position, so the empty braces must stay: they hold the place of the table
// columns, which this calculation does not have.
inline constexpr calculation_description psi_to_mercury_calc = {
    72, "psi-to-mercury", "Convert PSI to inches of Mercury", "a pressure in PSI as inches of mercury",
    psi_to_mercury_inputs, psi_to_mercury_results, {}, compute_psi_to_mercury};

inline constexpr input_description mercury_to_psi_inputs[] = {{"inches-of-mercury", "inches of mercury"}};
// The formats change places with the units, so each unit keeps its digits both ways: 29.92 inches
// gives 29.920 and 14.70.
inline constexpr result_description mercury_to_psi_results[] = {
    {"inches-of-mercury", "inches of mercury", "%3.3f"}, {"psi", "PSI", "%3.2f"}};
// The number 73 is the menu choice, as 72 is for the other direction.
inline constexpr calculation_description mercury_to_psi_calc = {
    73, "mercury-to-psi", "Convert inches of Mercury to PSI", "a pressure in inches of mercury as PSI",
    mercury_to_psi_inputs, mercury_to_psi_results, {}, compute_mercury_to_psi};

}  // namespace torvel::corrections
