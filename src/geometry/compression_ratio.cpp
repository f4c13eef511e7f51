// Static and dynamic compression ratios.
#include <torvel/geometry/compression_ratio.h>

#include <numbers>

#include <torvel/kit/real_report.h>
#include <torvel/kit/units.h>

namespace torvel::geometry {

// A negative height gives a negative volume, which compression_ratio relies on for a piston above
// the deck. A 4 in bore and 3.48 in stroke give about 716.62 cc.
real cylinder_cc(real diameter, real height) {
  return std::numbers::pi / 4 * diameter * diameter * height * units::cc_per_cubic_inch;
}

outcome<compression_figures> compression_ratio(const compression_inputs& in) {
  // The tests are written as negated comparisons so that a NaN, which compares false, is refused
  // too. Piston volume and deck clearance have no test of their own because both may be negative;
  // the clearance test below covers them.
  if (!(in.bore > 0)) return refused("bore", "is not above 0");
  if (!(in.stroke > 0)) return refused("stroke", "is not above 0");
  if (!(in.chamber_volume >= 0)) return refused("chamber-volume", "is below 0");
  if (!(in.gasket_bore > 0)) return refused("gasket-bore", "is not above 0");
  if (!(in.gasket_thickness >= 0)) return refused("gasket-thickness", "is below 0");

  real swept = cylinder_cc(in.bore, in.stroke);
  real gasket = cylinder_cc(in.gasket_bore, in.gasket_thickness);
  real deck = cylinder_cc(in.bore, in.deck_clearance);
  // With that 716.62 cc swept, a 64 cc chamber, 5 cc piston, 4.1 x 0.04 in gasket and 0.01 in deck
  // add up to about 79.71 cc, for a ratio of 9.99.
  real clearance = in.chamber_volume + in.piston_volume + gasket + deck;
  // A dome or a piston out of the deck that fills the chamber leaves nothing to compress into.
  if (!(clearance > 0))
    return refused("", "the clearance volume (chamber + piston + gasket + deck) is not above 0 cc");
  return compression_figures{swept, clearance, (swept + clearance) / clearance};
}

// The angle is in degrees from top dead centre: 0 gives 0 and 180 gives the full stroke. The rod
// must be longer than half the stroke, or the root's argument can fall below 0;
// dynamic_compression_ratio checks this before calling.
real piston_from_top(real stroke, real rod_length, real crank_degrees) {
  real r = stroke / 2;
  real t = crank_degrees * std::numbers::pi / 180;
  real s = sin(t);
  return r + rod_length - r * cos(t) - sqrt(rod_length * rod_length - r * r * s * s);
}

outcome<dynamic_compression_figures> dynamic_compression_ratio(const dynamic_compression_inputs& in) {
  auto engine = compression_ratio(in.engine);
  // A refusal of the static inputs is passed on unchanged, so the tests below can count on a valid
  // stroke and a clearance above 0.
  if (auto* no = std::get_if<refusal>(&engine)) return *no;
  if (!(in.rod_length > in.engine.stroke / 2)) return refused("rod-length", "is not above half the stroke");
  if (!(in.intake_closing >= 0 && in.intake_closing <= 180))
    return refused("intake-closing", "is outside 0 to 180 degrees after bottom dead centre");
  if (in.boost && !(*in.boost > -sea_level_psi)) return refused("boost", "is not above -14.7 psi (a full vacuum)");

  dynamic_compression_figures f{};
  f.engine = std::get<compression_figures>(engine);
  // The closing is counted from bottom dead centre, hence the added 180. Closing at 60 degrees
  // means 240: a 3.48 in stroke and 5.7 in rod leave about 2.813 in of travel.
  f.closing_travel = piston_from_top(in.engine.stroke, in.rod_length, 180 + in.intake_closing);
  real clearance = f.engine.clearance_volume;
  // Only the travel left replaces the stroke; the clearance is the static one. The example engine
  // falls from 9.99 to about 8.27. A closing of 0 gives the static ratio back, and 180 gives 1.
  f.dynamic_ratio = (cylinder_cc(in.engine.bore, f.closing_travel) + clearance) / clearance;
  // The power works on absolute pressure, so the atmosphere is taken off again to leave gauge
  // pressure: a ratio of 8.27 gives about 171 psi.
  f.cranking_pressure = sea_level_psi * pow(f.dynamic_ratio, cranking_exponent) - sea_level_psi;
  // A boost of 10 psi multiplies the ratio by 24.7 / 14.7, taking 8.27 to about 13.89. Without a
  // boost the field stays empty.
  if (in.boost) f.effective_ratio = f.dynamic_ratio * ((*in.boost + sea_level_psi) / sea_level_psi);
  return f;
}


namespace {

// The static ratio's seven inputs, in the description's order, or nothing
// once one is refused.
std::optional<compression_inputs> read_engine(input_values in, result_sink& out) {
  real values[std::size(compression_ratio_inputs)];
  for (std::size_t i = 0; i < std::size(compression_ratio_inputs); ++i) {
    std::optional<real> v = read_real(compression_ratio_inputs[i], in[i], out);
    // Stops at the first refused input. The callers then return without a report of their own, as
    // read_real was given the sink.
    if (!v) return std::nullopt;
    values[i] = *v;
  }
  // Values are matched to members by position, so the order of compression_ratio_inputs and of the
  // struct's members must change together.
  return compression_inputs{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

}  // namespace

void compute_compression_ratio(input_values in, result_sink& out) {
  std::optional<compression_inputs> engine = read_engine(in, out);
  if (!engine) return;
  outcome<compression_figures> figures = compression_ratio(*engine);
  if (const refusal* r = std::get_if<refusal>(&figures)) {
    report_refusal(out, *r);
    return;
  }
  const compression_figures& f = std::get<compression_figures>(figures);
  const double values[] = {f.swept_volume.value(), f.clearance_volume.value(), f.static_ratio.value()};
  const bool present[] = {true, true, true};
  report_results(out, compression_ratio_results, values, present);
}

void compute_dynamic_compression_ratio(input_values in, result_sink& out) {
  std::optional<compression_inputs> engine = read_engine(in, out);
  if (!engine) return;
  // The joined inputs begin with the seven static ones, so the rod length is at index 7, the
  // closing at 8 and the boost at 9.
  constexpr std::size_t rod = std::size(compression_ratio_inputs);
  // The two zeros are placeholders, overwritten before the calculation runs.
  dynamic_compression_inputs d{*engine, 0, 0};
  std::optional<real> rod_length = read_real(dynamic_compression_ratio_inputs[rod], in[rod], out);
  if (!rod_length) return;
  std::optional<real> closing = read_real(dynamic_compression_ratio_inputs[rod + 1], in[rod + 1], out);
  if (!closing) return;
  d.rod_length = *rod_length;
  d.intake_closing = *closing;
  // Only the boost may be left out. One that is given but refused ends the calculation instead of
  // counting as absent.
  if (in[rod + 2].given) {
    d.boost = read_real(dynamic_compression_ratio_inputs[rod + 2], in[rod + 2], out);
    if (!d.boost) return;
  }
  outcome<dynamic_compression_figures> figures = dynamic_compression_ratio(d);
  if (const refusal* r = std::get_if<refusal>(&figures)) {
    report_refusal(out, *r);
    return;
  }
  const dynamic_compression_figures& f = std::get<dynamic_compression_figures>(figures);
  // The order must follow dynamic_compression_ratio_results. Without a boost the last slot is a
  // filler, marked as not present below.
  const double values[] = {f.engine.static_ratio.value(), f.dynamic_ratio.value(), f.cranking_pressure.value(),
                           f.effective_ratio ? f.effective_ratio->value() : double()};
  const bool present[] = {true, true, true, f.effective_ratio.has_value()};
  // The cranking pressure is an estimate whose exponent is named.
  report_results(out, dynamic_compression_ratio_results, values, present,
                 "Cranking pressure: a polytropic compression from 14.7 psi with exponent " +
                     real_figure_text(cranking_exponent.value(), "%.1f") + "\n");
}

}  // namespace torvel::geometry
