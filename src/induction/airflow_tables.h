// Induction and airflow: range tables of airflow by displacement, horsepower
// by airflow, and airflow converted to another depression.
#pragma once

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored results out -----------------------

struct airflow { float intake, exhaust; };
// intake = ((CI / 1.1834319526627217) x (HP per CI / 1.84)) x 8 / cylinders; exhaust = intake x 0.7
airflow airflow_for_size(float cubic_inches, float horsepower_per_ci, float cylinders);
// horsepower per CFM k = M / A, with A = 8 x (CI / 1.1834319526627217) and
// M = (cylinders x CI) x 1.84, each of the three stored
struct cfm_factor { float a, m, k; };
cfm_factor horsepower_per_cfm(float engine_size, float cylinders);
// horsepower per CFM x CFM
float horsepower_for_flow(float per_cfm, float flow);
// sqrt(NEW depression / OLD depression)
float depression_factor(float old_depression, float new_depression);
// flow x depression factor
float flow_at_depression(float flow, float factor);

// ---- Menu calculations ---------------------------------------------------

void airflow_over_size_range();        // 25
void horsepower_over_airflow_range();  // 26
void airflow_at_new_depression();      // 27

}  // namespace torvel::induction
