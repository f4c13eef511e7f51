// The intake and exhaust airflow one engine needs: fixed flow, from
// horsepower, and over volumetric efficiency.
#pragma once

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored result out ------------------------

// 2.8, the cubic inches per CFM at 5 inches, as the single-precision value it is held in
float cubic_inches_per_cfm();
// engine size / k
float fixed_flow_5_inches(float engine_size, float k);
// engine size / (k / 2.366)
float fixed_flow_28_inches(float engine_size, float k);
// intake flow x 0.7
float exhaust_flow(float intake_flow);
// (engine size / 1.1834319526627217) x ((horsepower / engine size) / 1.84) x 8 / cylinders
float horsepower_flow(float engine_size, float horsepower, float cylinders);
// ((engine size x rpm) / 3456) x volumetric efficiency
float total_flow(float engine_size, float max_rpm, float efficiency);
// (total flow / cylinders) x sqrt(9.333333333333334)
float cylinder_flow_28_inches(float total, float cylinders);

// ---- Menu calculations ---------------------------------------------------

void airflow_estimate();  // 24

}  // namespace torvel::induction
