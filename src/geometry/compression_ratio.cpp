// Static and dynamic compression ratios.
#include "geometry/compression_ratio.h"

#include <numbers>

#include "kit/units.h"

namespace torvel::geometry {

real cylinder_cc(real diameter, real height) {
  return std::numbers::pi / 4 * diameter * diameter * height * units::cc_per_cubic_inch;
}

outcome<compression_figures> compression_ratio(const compression_inputs& in) {
  if (!(in.bore > 0)) return refused("bore", "is not above 0");
  if (!(in.stroke > 0)) return refused("stroke", "is not above 0");
  if (!(in.chamber_volume >= 0)) return refused("chamber-volume", "is below 0");
  if (!(in.gasket_bore > 0)) return refused("gasket-bore", "is not above 0");
  if (!(in.gasket_thickness >= 0)) return refused("gasket-thickness", "is below 0");

  real swept = cylinder_cc(in.bore, in.stroke);
  real gasket = cylinder_cc(in.gasket_bore, in.gasket_thickness);
  real deck = cylinder_cc(in.bore, in.deck_clearance);
  real clearance = in.chamber_volume + in.piston_volume + gasket + deck;
  // A dome or a piston out of the deck that fills the chamber leaves nothing to compress into.
  if (!(clearance > 0))
    return refused("", "the clearance volume (chamber + piston + gasket + deck) is not above 0 cc");
  return compression_figures{swept, clearance, (swept + clearance) / clearance};
}

real piston_from_top(real stroke, real rod_length, real crank_degrees) {
  real r = stroke / 2;
  real t = crank_degrees * std::numbers::pi / 180;
  real s = sin(t);
  return r + rod_length - r * cos(t) - sqrt(rod_length * rod_length - r * r * s * s);
}

outcome<dynamic_compression_figures> dynamic_compression_ratio(const dynamic_compression_inputs& in) {
  auto engine = compression_ratio(in.engine);
  if (auto* no = std::get_if<refusal>(&engine)) return *no;
  if (!(in.rod_length > in.engine.stroke / 2)) return refused("rod-length", "is not above half the stroke");
  if (!(in.intake_closing >= 0 && in.intake_closing <= 180))
    return refused("intake-closing", "is outside 0 to 180 degrees after bottom dead centre");
  if (in.boost && !(*in.boost > -sea_level_psi)) return refused("boost", "is not above -14.7 psi (a full vacuum)");

  dynamic_compression_figures f{};
  f.engine = std::get<compression_figures>(engine);
  f.closing_travel = piston_from_top(in.engine.stroke, in.rod_length, 180 + in.intake_closing);
  real clearance = f.engine.clearance_volume;
  f.dynamic_ratio = (cylinder_cc(in.engine.bore, f.closing_travel) + clearance) / clearance;
  f.cranking_pressure = sea_level_psi * pow(f.dynamic_ratio, cranking_exponent) - sea_level_psi;
  if (in.boost) f.effective_ratio = f.dynamic_ratio * ((*in.boost + sea_level_psi) / sea_level_psi);
  return f;
}

}  // namespace torvel::geometry
