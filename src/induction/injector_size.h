// The fuel injector a horsepower needs, in double precision (kit/real.h),
// apart from the menus' single-precision model.
#pragma once

#include <optional>

#include "kit/real.h"
#include "kit/refusal.h"
#include "kit/units.h"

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

}  // namespace torvel::induction
