// The intake and exhaust airflow one engine needs: fixed flow, from
// horsepower, and over volumetric efficiency.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::induction {

// The engine size is divided by this figure for the flow from horsepower.
inline const ext cubic_inches_divisor = 1.1834319526627217;
// The horsepower per cubic inch is divided by this figure for the same flow.
inline const ext horsepower_per_ci_divisor = 1.84;

// ---- Formulas: stored inputs in, stored result out ------------------------

// 2.8, the cubic inches per CFM at 5 inches, as the single-precision value it is held in
stored cubic_inches_per_cfm();
// engine size / k
stored fixed_flow_5_inches(stored engine_size, stored k);
// engine size / (k / 2.366)
stored fixed_flow_28_inches(stored engine_size, stored k);
// intake flow x 0.7
stored exhaust_flow(stored intake_flow);
// The intake flow at 28 inches from the displacement and the horsepower per
// cubic inch, as the caller holds it (stored, or still extended):
// ((CI / 1.1834319526627217) x (HP per CI / 1.84)) x 8 / cylinders
stored intake_flow_28_inches(stored cubic_inches, ext horsepower_per_ci, stored cylinders);
// the intake flow above with the horsepower per cubic inch (horsepower /
// engine size) left in the extended type
stored horsepower_flow(stored engine_size, stored horsepower, stored cylinders);
// (total flow / cylinders) x sqrt(9.333333333333334)
stored cylinder_flow_28_inches(stored total, stored cylinders);

// ---- Menu calculations ---------------------------------------------------

void airflow_estimate(state& kept);  // 24

}  // namespace torvel::induction
