// Induction and airflow: range tables of airflow by displacement, horsepower
// by airflow, and airflow converted to another depression.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::induction {

// ---- Formulas: stored inputs in, stored results out -----------------------

struct airflow { stored intake, exhaust; };
// intake = ((CI / 1.1834319526627217) x (HP per CI / 1.84)) x 8 / cylinders; exhaust = intake x 0.7
airflow airflow_for_size(stored cubic_inches, stored horsepower_per_ci, stored cylinders);
// horsepower per CFM k = M / A, with A = 8 x (CI / 1.1834319526627217) and
// M = (cylinders x CI) x 1.84, each of the three stored
struct cfm_factor { stored a, m, k; };
cfm_factor horsepower_per_cfm(stored engine_size, stored cylinders);
// horsepower per CFM x CFM
stored horsepower_for_flow(stored per_cfm, stored flow);
// sqrt(NEW depression / OLD depression)
stored depression_factor(stored old_depression, stored new_depression);
// flow x depression factor
stored flow_at_depression(stored flow, stored factor);

// ---- Menu calculations ---------------------------------------------------

void airflow_over_size_range(state& kept);        // 25
void horsepower_over_airflow_range(state& kept);  // 26
void airflow_at_new_depression(state& kept);      // 27

}  // namespace torvel::induction
