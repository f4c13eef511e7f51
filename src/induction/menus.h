// The menu calculations of induction: each asks its inputs on the console,
// keeps them in the state and prints through the text sink. They stand on the
// console part of the kit, and so are not in libtorvel.
#pragma once

#include <torvel/kit/state.h>

namespace torvel::induction {

// ---- airflow_estimate

void airflow_estimate(state& kept);  // 24

// ---- airflow_tables

void airflow_over_size_range(state& kept);        // 25
void horsepower_over_airflow_range(state& kept);  // 26
void airflow_at_new_depression(state& kept);      // 27

// ---- fuel_carburetor

void minimum_fuel_pump_pressure(state& kept);  // 29
void carburetor_size(state& kept);             // 30

// ---- runner_valve

void intake_runner_length(state& kept);     // 33
void street_strip_valve_lift(state& kept);  // 36

}  // namespace torvel::induction
