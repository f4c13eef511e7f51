// The fuel injector a horsepower needs, in double precision (kit/real.h),
// apart from the menus' single-precision model.
#pragma once

#include <optional>

#include <torvel/kit/description.h>
#include <torvel/kit/real.h>
#include <torvel/kit/refusal.h>
#include <torvel/kit/units.h>

namespace torvel::induction {

struct injector_inputs {
  real horsepower;
  real bsfc;        // lb/hp/h, brake-specific fuel consumption
  real injectors;   // a whole number
  real duty_cycle;  // %, of the time each injector is open at full power
  real fuel_density = units::gasoline_density;  // g/cc
  // The pressure the flow is rated at and the pressure it runs at, psi: both or neither.
  std::optional<real> rated_pressure = std::nullopt;
  std::optional<real> pressure = std::nullopt;
};

struct injector_figures {
  real flow;              // lb/h per injector
  real flow_cc;           // cc/min per injector
  // An injector of that flow at the rated pressure, at the other pressure.
  std::optional<real> flow_at_pressure;     // lb/h
  std::optional<real> flow_at_pressure_cc;  // cc/min
};

// flow = horsepower x bsfc / (injectors x duty / 100), lb/h; in cc/min,
// flow x 453.59237 / 60 / density; at another pressure, each x sqrt(pressure
// / rated pressure). Refused: a horsepower, bsfc or density not above 0,
// injectors not a whole number above 0, a duty cycle outside 0 (not
// included) to 100 %, a pressure not above 0 or given without the other.
outcome<injector_figures> injector_size(const injector_inputs& in);

// ---- Description -----------------------------------------------------------
// On no menu, in double precision, each value typed with its unit.

inline constexpr input_description injector_size_inputs[] = {
    {.name = "horsepower", .unit = "hp", .units = units::power_units},
    {.name = "bsfc", .unit = "lb/hp/h", .units = "lb/hp/h"},
    {.name = "injectors", .unit = ""},
    {.name = "duty-cycle", .unit = "%", .units = "%"},
    {.name = "fuel-density", .unit = "g/cc", .units = "g/cc", .required = false},
    {.name = "rated-pressure", .unit = "psi", .units = units::pressure_units, .required = false},
    {.name = "pressure", .unit = "psi", .units = units::pressure_units, .required = false},
};

// Each flow in lb/h and cc/min; the flow at pressure only with both
// pressures. The density taken is stated beside them.
inline constexpr result_description injector_size_results[] = {
    {"injector-flow", "lb/h", "%.1f"},
    {"injector-flow", "cc/min", "%.0f"},
    {"flow-at-pressure", "lb/h", "%.1f"},
    {"flow-at-pressure", "cc/min", "%.0f"},
};

// Reads the typed values, reports text lines and figures to `out`.
void compute_injector_size(input_values in, result_sink& out);

inline constexpr calculation_description injector_size_calc = {
    .choice = no_choice,
    .name = "injector-size",
    .title = "Fuel injector size for a horsepower",
    .summary = "the flow each injector needs for a horsepower and, with its rated pressure, its flow at another",
    .inputs = injector_size_inputs,
    .results = injector_size_results,
    .columns = {},
    .compute = compute_injector_size,
    .model = figure_model::double_precision,
};

}  // namespace torvel::induction
