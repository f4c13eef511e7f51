// The intake and exhaust airflow one engine needs: fixed flow, from
// horsepower, and over volumetric efficiency.
#pragma once

#include "shell/kit/numeric.h"

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// 2.8, the cubic inches per CFM at 5 inches, as the single-precision value it is held in
stored cubic_inches_per_cfm();
// engine size / k
stored fixed_flow_5_inches(stored engine_size, stored k);
// engine size / (k / 2.366)
stored fixed_flow_28_inches(stored engine_size, stored k);
// intake flow x 0.7
stored exhaust_flow(stored intake_flow);
// (engine size / 1.1834319526627217) x ((horsepower / engine size) / 1.84) x 8 / cylinders
stored horsepower_flow(stored engine_size, stored horsepower, stored cylinders);
// ((engine size x rpm) / 3456) x volumetric efficiency
stored total_flow(stored engine_size, stored max_rpm, stored efficiency);
// (total flow / cylinders) x sqrt(9.333333333333334)
stored cylinder_flow_28_inches(stored total, stored cylinders);

// ---- Menu calculations ---------------------------------------------------

void airflow_estimate();  // 24

}  // namespace torvel::induction
