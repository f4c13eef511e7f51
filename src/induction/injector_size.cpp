// The flow per injector for a horsepower.
#include <torvel/induction/injector_size.h>

#include <torvel/kit/real_report.h>

namespace torvel::induction {

namespace {

// Finds the fuel flow each injector must deliver and, given two pressures, what that flow becomes
// at the second one. compute_injector_size reads the typed values into an injector_inputs, and
// injector_size checks them and calculates. Its outcome holds either a refusal, which is reported,
// or the figures, which are printed with the density used. Both stages stop at the first bad
// value.
bool whole(real value) { return floor(value) == value; }

}  // namespace

outcome<injector_figures> injector_size(const injector_inputs& in) {
  // Written as !(x > 0) rather than x <= 0 so that a NaN is refused too; the checks below follow
  // the same pattern.
  if (!(in.horsepower > 0)) return refused("horsepower", "is not above 0");
  if (!(in.bsfc > 0)) return refused("bsfc", "is not above 0");
  if (!(in.injectors >= 1 && whole(in.injectors))) return refused("injectors", "is not a whole number above 0");
  if (!(in.duty_cycle > 0 && in.duty_cycle <= 100)) return refused("duty-cycle", "is not above 0 and at most 100 %");
  if (!(in.fuel_density > 0)) return refused("fuel-density", "is not above 0");
  // Once these two checks pass, the pressures are both present or both absent, which is why
  // testing in.pressure alone is enough before both are dereferenced below.
  if (in.rated_pressure && !in.pressure) return refused("pressure", "is missing (it goes with --rated-pressure)");
  if (in.pressure && !in.rated_pressure) return refused("rated-pressure", "is missing (it goes with --pressure)");
  if (in.rated_pressure && !(*in.rated_pressure > 0)) return refused("rated-pressure", "is not above 0");
  if (in.pressure && !(*in.pressure > 0)) return refused("pressure", "is not above 0");

  injector_figures f{};
  // 500 hp at a bsfc of 0.5 through 8 injectors at 80 % gives 250 / 6.4, about 39.06 lb/h each.
  f.flow = in.horsepower * in.bsfc / (in.injectors * in.duty_cycle / 100);
  f.flow_cc = f.flow * units::grams_per_pound / 60 / in.fuel_density;
  // Going from 43.5 to 58 psi multiplies both flows by sqrt(1.3333), about 1.155.
  if (in.pressure) {
    // Flow through a fixed orifice goes with the square root of the pressure across it.
    real factor = sqrt(*in.pressure / *in.rated_pressure);
    f.flow_at_pressure = f.flow * factor;
    f.flow_at_pressure_cc = f.flow_cc * factor;
  }
  return f;
}


void compute_injector_size(input_values in, result_sink& out) {
  // Only the four required fields are zeroed here; the density keeps its gasoline default and the
  // pressures stay empty unless given.
  injector_inputs i{0, 0, 0, 0};
  // The order must match the first four entries of injector_size_inputs, because one index picks
  // the description, the value and the target.
  real* required[] = {&i.horsepower, &i.bsfc, &i.injectors, &i.duty_cycle};
  for (std::size_t k = 0; k < std::size(required); ++k) {
    std::optional<real> v = read_real(injector_size_inputs[k], in[k], out);
    if (!v) return;
    *required[k] = *v;
  }
  if (in[4].given) {
    std::optional<real> density = read_real(injector_size_inputs[4], in[4], out);
    if (!density) return;
    i.fuel_density = *density;
  }
  // The assignment stores the reading and tests it in one go. Checking given first keeps an
  // omitted pressure from counting as a failed read.
  if (in[5].given && !(i.rated_pressure = read_real(injector_size_inputs[5], in[5], out))) return;
  if (in[6].given && !(i.pressure = read_real(injector_size_inputs[6], in[6], out))) return;
  outcome<injector_figures> figures = injector_size(i);
  if (const refusal* r = std::get_if<refusal>(&figures)) {
    report_refusal(out, *r);
    return;
  }
  const injector_figures& f = std::get<injector_figures>(figures);
  bool at_pressure = f.flow_at_pressure.has_value();
  // Without pressures the last two slots hold filler zeros, marked absent in present, so that both
  // arrays stay lined up with injector_size_results.
  const double values[] = {f.flow.value(), f.flow_cc.value(), at_pressure ? f.flow_at_pressure->value() : double(),
                           at_pressure ? f.flow_at_pressure_cc->value() : double()};
  const bool present[] = {true, true, at_pressure, at_pressure};
  report_results(out, injector_size_results, values, present,
                 "Fuel density: " + real_figure_text(i.fuel_density.value(), "%.3f") + " g/cc" +
                     (in[4].given ? "" : " (gasoline)") + "\n");
}

}  // namespace torvel::induction
