// A shift chart from a gearbox's ratios.
#include <torvel/drivetrain/gear_chart.h>

#include <string>

#include <torvel/drivetrain/tire_size.h>
#include <torvel/kit/real_report.h>
#include <torvel/kit/units.h>

namespace torvel::drivetrain {

namespace {

// Turns a typed list of gear ratios into a shift chart and reports it as text lines, rows of
// figures and plot points. compute_gear_chart reads the inputs in order and stops at the first
// refusal. It then hands the numbers to gear_chart, which checks their ranges before building a
// row for each gear. Both speeds in a row come from road_speed_mph, and each gear starts from the
// RPM left by the shift before it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Choice 57's rpm x radius / (ratio x 168) on the diameter: 63360 in per mile
// / (60 min per hour x pi) is 336.1, rounded as the shop rounds it.
const real speed_divisor = 336;

}  // namespace

// Cuts the text at each comma and reads the pieces in turn, so "2.97, 2.07" gives 2.97 and 2.07.
// One bad item refuses the whole list, and a list that is returned holds at least one ratio.
outcome<std::vector<real>> read_gears(std::string_view text) {
  const std::string not_a_list = "is not a list of numbers above 0 by commas (2.97,2.07,1.43,1.00,0.84)";
  std::vector<real> gears;
  for (;;) {
    std::size_t comma = text.find(',');
    std::string_view item = trimmed(text.substr(0, comma));
    units::reading r = units::read_value(item, "");
    if (!r.read() || !(r.value > 0)) return refusal{"gears", not_a_list, {}};
    gears.push_back(r.value);
    // Must leave before the next line: npos + 1 wraps to 0, so nothing would be removed and the
    // last item would be read again without end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return gears;
}

// At 6000 rpm on a 28 in tire through 4.10 overall: 168000 / 1377.6 = 121.95 mph, or 115.85 mph
// with 5 % slip. The overall ratio is not checked here; gear_chart refuses ratios that would make
// it 0 before calling.
real road_speed_mph(real rpm, real tire_diameter, real overall_ratio, real slip) {
  return rpm * tire_diameter / (overall_ratio * speed_divisor) * (1 - slip / 100);
}

outcome<std::vector<gear_row>> gear_chart(const gearing& in) {
  if (in.gears.empty()) return refused("gears", "is empty");
  for (std::size_t i = 0; i < in.gears.size(); ++i)
    if (!(in.gears[i] > 0)) return refused("gears", "has gear " + std::to_string(i + 1) + " not above 0");
  if (!(in.final_drive > 0)) return refused("final-drive", "is not above 0");
  if (!(in.tire_diameter > 0)) return refused("tire-diameter", "is not above 0");
  if (!(in.shift_rpm > 0)) return refused("shift-rpm", "is not above 0");
  // At 100 % slip the factor 1 - slip / 100 is 0 and each road speed would be 0, so the upper
  // bound is left out.
  if (!(in.slip >= 0 && in.slip < 100)) return refused("slip", "is outside 0 to 100 % (100 not included)");

  std::vector<gear_row> rows;
  // Carried from one pass to the next: each gear begins at the RPM the previous shift left, and
  // first gear at 0.
  real entry_rpm = 0;
  for (std::size_t i = 0; i < in.gears.size(); ++i) {
    gear_row row{};
    row.gear = static_cast<int>(i + 1);
    row.ratio = in.gears[i];
    row.overall_ratio = row.ratio * in.final_drive;
    row.speed_at_shift = road_speed_mph(in.shift_rpm, in.tire_diameter, row.overall_ratio, in.slip);
    row.entry_rpm = entry_rpm;
    row.entry_speed = road_speed_mph(entry_rpm, in.tire_diameter, row.overall_ratio, in.slip);
    // The top gear has no next ratio to read, so its two optional figures stay empty.
    if (i + 1 < in.gears.size()) {
      real next_overall = in.gears[i + 1] * in.final_drive;
      // Road speed holds through the shift, so RPM falls in proportion to the ratio: 6000 rpm from
      // 2.97 to 2.07 gives 4181.8, a drop of 1818.2. The final drive cancels out.
      row.rpm_after_shift = in.shift_rpm * next_overall / row.overall_ratio;
      row.rpm_drop = in.shift_rpm - *row.rpm_after_shift;
      entry_rpm = *row.rpm_after_shift;
    }
    rows.push_back(row);
  }
  return rows;
}

// The last two digits are tested first, so 11 and 111 take "th" while 21 takes "st".
std::string ordinal(int n) {
  int last = n % 10, tens = n % 100;
  const char* suffix = tens >= 11 && tens <= 13 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

// The indexes into `in` follow the order of gear_chart_inputs, so a change to that table must be
// matched here.
void compute_gear_chart(input_values in, result_sink& out) {
  outcome<std::vector<real>> gears = read_gears(in[0].text);
  if (const refusal* r = std::get_if<refusal>(&gears)) {
    report_refusal(out, *r);
    return;
  }
  std::optional<real> final_drive = read_real(gear_chart_inputs[1], in[1], out);
  if (!final_drive) return;
  tire_diameter_reading tire = read_tire_diameter(in[2].text);
  if (!tire.read()) {
    out.input_refused("tire-diameter", tire.length.problem, true);
    return;
  }
  std::optional<real> shift_rpm = read_real(gear_chart_inputs[3], in[3], out);
  if (!shift_rpm) return;
  real slip = 0;
  if (in[4].given) {
    std::optional<real> typed_slip = read_real(gear_chart_inputs[4], in[4], out);
    if (!typed_slip) return;
    slip = *typed_slip;
  }
  const std::vector<real>& ratios = std::get<std::vector<real>>(gears);
  // The gearing only spans the ratios, so `gears` must outlive this call; the rows hold their own
  // values.
  outcome<std::vector<gear_row>> rows = gear_chart({ratios, *final_drive, tire.length.value, *shift_rpm, slip});
  if (const refusal* r = std::get_if<refusal>(&rows)) {
    report_refusal(out, *r);
    return;
  }
  // The text: a header, then a line a gear, each column as wide as its title.
  const char* titles[] = {"Gear", "Ratio", "Overall", "MPH at shift", "RPM after", "Drop"};
  std::string text;
  for (std::size_t c = 0; c < std::size(titles); ++c) text += (c > 0 ? "  " : "") + std::string(titles[c]);
  out.headers("");
  out.text(text + "\n");
  for (const gear_row& row : std::get<std::vector<gear_row>>(rows)) {
    const double figures[] = {static_cast<double>(row.gear), row.ratio.value(), row.overall_ratio.value(),
                              row.speed_at_shift.value(), row.rpm_after_shift ? row.rpm_after_shift->value() : double(),
                              row.rpm_drop ? row.rpm_drop->value() : double()};
    bool present[] = {true, true, true, true, row.rpm_after_shift.has_value(), row.rpm_drop.has_value()};
    std::string line;
    cell cells[std::size(gear_chart_columns)];
    for (std::size_t c = 0; c < std::size(gear_chart_columns); ++c) {
      std::string shown = present[c] ? real_figure_text(figures[c], gear_chart_columns[c].format) : "";
      line += (c > 0 ? "  " : "") + field(shown, std::string_view(titles[c]).size());
      if (present[c]) cells[c] = cell(figures[c]);
    }
    line.erase(line.find_last_not_of(' ') + 1);  // the top gear's empty fields
    out.text(line + "\n");
    out.real_row(cells);
    std::string name = ordinal(row.gear);
    // Two points under one name make the gear's line, from entry to shift. Its entry speed equals
    // the previous gear's shift speed, apart from rounding.
    out.chart_point(name, "rpm", row.entry_speed.value(), row.entry_rpm.value());
    out.chart_point(name, "rpm", row.speed_at_shift.value(), shift_rpm->value());
  }
}

}  // namespace torvel::drivetrain
