// TORVEL's induction: airflow, fuel pump pressure, carburetor size, runners and valve lift;
// and in double precision, the injector size.
//
// The formulas as the interactive program computes them (stored inputs in,
// stored results out) and each calculation's description, whose compute
// function reports to a `result_sink` (torvel/description.h).
#pragma once

#include <torvel/numeric.h>

#include <torvel/induction/airflow_estimate.h>
#include <torvel/induction/airflow_tables.h>
#include <torvel/induction/fuel_carburetor.h>
#include <torvel/induction/injector_size.h>
#include <torvel/induction/runner_valve.h>
