// The flow per injector for a horsepower.
#include "induction/injector_size.h"

namespace torvel::induction {

namespace {

bool whole(real value) { return floor(value) == value; }

}  // namespace

outcome<injector_figures> injector_size(const injector_inputs& in) {
  if (!(in.horsepower > 0)) return refused("horsepower", "is not above 0");
  if (!(in.bsfc > 0)) return refused("bsfc", "is not above 0");
  if (!(in.injectors >= 1 && whole(in.injectors))) return refused("injectors", "is not a whole number above 0");
  if (!(in.duty_cycle > 0 && in.duty_cycle <= 100)) return refused("duty-cycle", "is not above 0 and at most 100 %");
  if (!(in.fuel_density > 0)) return refused("fuel-density", "is not above 0");
  if (in.rated_pressure && !in.pressure) return refused("pressure", "is missing (it goes with --rated-pressure)");
  if (in.pressure && !in.rated_pressure) return refused("rated-pressure", "is missing (it goes with --pressure)");
  if (in.rated_pressure && !(*in.rated_pressure > 0)) return refused("rated-pressure", "is not above 0");
  if (in.pressure && !(*in.pressure > 0)) return refused("pressure", "is not above 0");

  injector_figures f{};
  f.flow = in.horsepower * in.bsfc / (in.injectors * in.duty_cycle / 100);
  f.flow_cc = f.flow * units::grams_per_pound / 60 / in.fuel_density;
  if (in.pressure) {
    // Flow through a fixed orifice goes with the square root of the pressure across it.
    real factor = sqrt(*in.pressure / *in.rated_pressure);
    f.flow_at_pressure = f.flow * factor;
    f.flow_at_pressure_cc = f.flow_cc * factor;
  }
  return f;
}

}  // namespace torvel::induction
