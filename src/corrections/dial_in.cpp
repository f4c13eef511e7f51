// The dial-in of one run carried to today's air.
#include <torvel/corrections/dial_in.h>

#include <charconv>
#include <string>
#include <variant>

#include <torvel/kit/real_report.h>
#include <torvel/kit/units.h>

namespace torvel::corrections {

namespace {

// The run's weather inputs, named as the command line spells them.
struct base_name {
  std::string_view today, base;
};
// The rows stand in the same order as the `fields` array in typed_value, which picks a field by
// its row number here, so a change of order must be made in both.
constexpr base_name base_names[] = {{"temperature", "base-temperature"}, {"pressure", "base-pressure"},
                                    {"humidity", "base-humidity"},       {"dew-point", "base-dew-point"},
                                    {"altimeter", "base-altimeter"},     {"elevation", "base-elevation"}};

std::string_view of_base(std::string_view input) {
  for (const base_name& n : base_names)
    if (n.today == input) return n.base;
  // An input with no row in the table keeps the name it came with.
  return input;
}

// "is given with --pressure" of the run's weather is "is given with --base-pressure".
std::string with_base_options(std::string_view cause) {
  std::string text(cause);
  // The step of 7 passes the two dashes and the five characters of "base-" just put in:
  // "--pressure" at 0 becomes "--base-pressure" and the search goes on at "pressure". Searching
  // from `at` again would find the same dashes and never end.
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 7))
    text.insert(at + 2, "base-");
  return text;
}

// The text typed for one weather input.
std::string_view typed_value(const typed_weather& typed, std::string_view input) {
  const std::optional<std::string_view>* fields[] = {&typed.temperature, &typed.pressure,  &typed.humidity,
                                                     &typed.dew_point,   &typed.altimeter, &typed.elevation};
  for (std::size_t i = 0; i < std::size(base_names); ++i)
    if (base_names[i].today == input) return fields[i]->value_or(std::string_view());
  return {};
}

// A day's weather read, or the refusal of its first input at fault.
std::variant<weather, refusal> read_day(const typed_weather& typed, bool base) {
  auto read = read_weather(typed);
  auto* problem = std::get_if<input_problem>(&read);
  if (!problem) return std::get<weather>(read);
  // The typed text goes with the refusal only when the fault lies in the value itself; otherwise,
  // as for an input that is missing, the value stays empty.
  return refusal{base ? of_base(problem->input) : problem->input,
                 base ? with_base_options(problem->problem) : std::string(problem->problem),
                 problem->of_value ? typed_value(typed, problem->input) : std::string_view()};
}

// A temperature as typed in `unit`: the shortest decimal that reads back to it.
std::string typed_temperature(real value, std::string_view unit) {
  char text[64];
  auto [end, fault] = std::to_chars(text, text + sizeof text, value.value());
  (void)fault;  // 64 characters always hold a double
  // to_chars writes no terminating null, so the string is built from the two ends. The unit
  // follows without a space: 72.5 in F gives "72.5F".
  return std::string(text, end) + std::string(unit);
}

}  // namespace

observed_air observed_from(const weather& day) {
  return {day.celsius, day.station_pressure, day.station_pressure - day.vapour_pressure};
}

outcome<dial_in_figures> dial_in(real et, real mph, const weather& base, const weather& today,
                                 const power_standard& standard) {
  // The negated comparison also refuses a NaN, which `et <= 0` would let through.
  if (!(et > 0)) return refusal{"et", "is not above 0", {}};
  if (!(mph > 0)) return refusal{"mph", "is not above 0", {}};
  dial_in_figures f{};
  f.base_factor = standard.factor(observed_from(base));
  f.factor = standard.factor(observed_from(today));
  // Dividing as `real` matters, since 1 / 3 in integers is 0 and would leave both figures
  // unchanged.
  const real third = real(1) / 3;
  // The two ratios are inverse, so ET and MPH move in opposite directions. With factors of 1.00 on
  // the run's day and 1.03 today the cube root is about 1.0099: a 12.000 s run at 110 mph becomes
  // 12.119 s at 108.92 mph.
  f.predicted_et = et * pow(f.factor / f.base_factor, third);
  f.predicted_mph = mph * pow(f.base_factor / f.factor, third);
  f.base_air = air_at(base.celsius, base.station_pressure, base.vapour_pressure);
  f.air = air_at(today.celsius, today.station_pressure, today.vapour_pressure);
  return f;
}

// Inputs are read in a fixed order, ET, MPH, the run's weather, today's weather, the standard, and
// the first fault ends the reading. Whether ET and MPH are above 0 is checked last, in dial_in, so
// a fault in the weather is named before a zero ET.
outcome<dial_in_figures> read_dial_in(const typed_dial_in& typed) {
  if (!typed.et) return refusal{"et", "is missing", {}};
  units::reading et = units::read_value(*typed.et, "s");
  if (!et.read()) return refusal{"et", et.problem, *typed.et};
  if (!typed.mph) return refusal{"mph", "is missing", {}};
  units::reading mph = units::read_value(*typed.mph, "mph");
  if (!mph.read()) return refusal{"mph", mph.problem, *typed.mph};
  auto base = read_day(typed.base, true);
  if (auto* no = std::get_if<refusal>(&base)) return *no;
  auto today = read_day(typed.today, false);
  if (auto* no = std::get_if<refusal>(&today)) return *no;
  std::string_view key = typed.standard.value_or(default_dial_in_standard);
  const power_standard* standard = find_power_standard(key);
  if (!standard) return refusal{"standard", "is not a standard this program knows", key};
  return dial_in(et.value, mph.value, std::get<weather>(base), std::get<weather>(today), *standard);
}

std::optional<refusal> dial_in_over_temperature(const typed_dial_in& typed, std::string_view temperatures,
                                                bool (*row)(void* context, const dial_in_point& point),
                                                void* context) {
  // The points are in the unit the lowest is typed in (F when bare).
  units::reading lowest = units::read_value(temperatures.substr(0, temperatures.find(':')), "F");
  // The lowest value is read here just for its unit. A fault in it is not looked at, because
  // read_sweep goes over the whole range next and its problem is the one returned.
  std::string_view symbol = lowest.typed_unit ? lowest.typed_unit->symbol : "F";
  units::sweep_reading sweep = units::read_sweep(temperatures, symbol);
  if (!sweep.read()) return refusal{"temperature", sweep.problem, temperatures};
  // A point's own text lives only as long as its reading: a refusal shows the range.
  auto refused_at = [&](const refusal& no) {
    // The run's own temperature is called "base-temperature", so a fault there keeps its own value
    // and is not shown as the range.
    return refusal{no.input, no.cause, no.input == "temperature" ? temperatures : no.value};
  };
  auto at = [&](double index) {
    typed_dial_in one = typed;
    std::string text = typed_temperature(sweep.point(index), symbol);
    // The option holds a view of `text`, which therefore has to live until read_dial_in has
    // returned.
    one.today.temperature = text;
    return read_dial_in(one);
  };
  // Either end out of range refuses the whole table before its first row.
  double last = sweep.points() - 1;
  for (bool at_highest : {false, true}) {
    auto figures = at(at_highest ? last : 0);
    if (auto* no = std::get_if<refusal>(&figures)) return refused_at(*no);
  }
  for (double i = 0; i <= last; ++i) {
    auto figures = at(i);
    // A refusal at a point between the ends comes after the earlier rows have already gone to
    // `row`.
    if (auto* no = std::get_if<refusal>(&figures)) return refused_at(*no);
    // The point refers to the local `figures`, so `row` must not keep it after returning. Stopping
    // early is no refusal: the function still returns nullopt.
    if (!row(context, {sweep.point(i), std::get<dial_in_figures>(figures)})) break;
  }
  return std::nullopt;
}


namespace {

// Six inputs of a day's weather from `first` on, in air's order.
typed_weather typed_day(input_values in, std::size_t first) {
  auto at = [&](std::size_t i) -> std::optional<std::string_view> {
    if (!in[first + i].given) return std::nullopt;
    return in[first + i].text;
  };
  return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

// The text's titles, each column as wide as its title.
constexpr std::string_view temperature_titles[] = {"Temp F", "  ET s", "   MPH", "Factor", "Density kg/m3",
                                                   "Density alt ft"};
// This checks the count alone; titles, columns and the figures of a row must be kept in the same
// order by hand.
static_assert(std::size(temperature_titles) == std::size(dial_in_temperature_columns));

bool report_temperature_row(void* context, const dial_in_point& point) {
  result_sink& out = *static_cast<result_sink*>(context);
  const dial_in_figures& f = point.figures;
  const double figures[] = {point.temperature.value(),   f.predicted_et.value(),
                            f.predicted_mph.value(),     f.factor.value(),
                            f.air.density.value(),       (f.air.density_altitude / metres_per_foot).value()};
  std::string line;
  cell cells[std::size(dial_in_temperature_columns)];
  // A title's leading spaces count towards its column: "  ET s" is 6 wide, just enough for 12.119.
  for (std::size_t c = 0; c < std::size(figures); ++c) {
    line += (c > 0 ? "  " : "") +
            field(real_figure_text(figures[c], dial_in_temperature_columns[c].format), temperature_titles[c].size());
    cells[c] = cell(figures[c]);
  }
  out.text(line + "\n");
  out.real_row(cells);
  out.chart_point(dial_in_temperature_columns[1].name, dial_in_temperature_columns[1].unit, figures[0], figures[1]);
  // A sink that has stopped makes this false, which ends the loop in dial_in_over_temperature.
  return !out.stopped();
}

// The table over today's temperature: the points are read in the unit the
// range was typed in, and the column is in F.
void report_over_temperature(const typed_dial_in& typed, result_sink& out) {
  // The caller must have made sure that today's temperature is given. Its unit is worked out again
  // here because the points come back as bare numbers in that unit.
  units::reading lowest = units::read_value(typed.today.temperature->substr(0, typed.today.temperature->find(':')), "F");
  const units::unit* typed_unit = lowest.typed_unit != nullptr ? lowest.typed_unit : units::find_unit("F");
  const units::unit* fahrenheit = units::find_unit("F");
  // The row callback is a plain function pointer, so its lambda can capture nothing and reaches
  // the sink and units through this struct.
  struct context {
    result_sink& out;
    const units::unit* from;
    const units::unit* to;
    bool started = false;
  } state{out, typed_unit, fahrenheit};
  auto row = [](void* c, const dial_in_point& point) {
    auto& at = *static_cast<context*>(c);
    // The header waits for the first row, so a range refused at either end prints its refusal
    // without an empty table above it.
    if (!at.started) {
      at.started = true;
      std::string header;
      for (std::size_t i = 0; i < std::size(temperature_titles); ++i)
        header += (i > 0 ? "  " : "") + std::string(temperature_titles[i]);
      at.out.headers("");
      at.out.text(header + "\n");
    }
    return report_temperature_row(&at.out, {units::convert(point.temperature, *at.from, *at.to), point.figures});
  };
  std::optional<refusal> refused = dial_in_over_temperature(typed, *typed.today.temperature, row, &state);
  if (refused) report_refusal(out, *refused);
}

}  // namespace

void compute_dial_in(input_values in, result_sink& out) {
  // These offsets follow the order in which dial_in_inputs joins its lists: the run at 0, its
  // weather at 2, today's at 8, then the standard.
  constexpr std::size_t base = std::size(dial_in_run_inputs);
  constexpr std::size_t today = base + std::size(dial_in_base_weather_inputs);
  constexpr std::size_t standard = today + std::size(air_inputs);
  typed_dial_in typed;
  if (in[0].given) typed.et = in[0].text;
  if (in[1].given) typed.mph = in[1].text;
  typed.base = typed_day(in, base);
  typed.today = typed_day(in, today);
  if (in[standard].given) typed.standard = in[standard].text;
  // A colon in today's temperature chooses the table; the run's temperature is not looked at for
  // one.
  if (typed.today.temperature && typed.today.temperature->find(':') != std::string_view::npos) {
    report_over_temperature(typed, out);
    return;
  }
  outcome<dial_in_figures> figures = read_dial_in(typed);
  if (const refusal* r = std::get_if<refusal>(&figures)) {
    report_refusal(out, *r);
    return;
  }
  const dial_in_figures& f = std::get<dial_in_figures>(figures);
  // The order is that of dial_in_results, and the assertion below compares only the counts.
  const double values[] = {f.predicted_et.value(),
                           f.predicted_mph.value(),
                           f.base_factor.value(),
                           f.factor.value(),
                           f.base_air.density.value(),
                           f.air.density.value(),
                           (f.base_air.density_altitude / metres_per_foot).value(),
                           (f.air.density_altitude / metres_per_foot).value()};
  static_assert(std::size(values) == std::size(dial_in_results));
  const bool present[] = {true, true, true, true, true, true, true, true};
  // The lookup cannot give null here, because read_dial_in has already refused an unknown key.
  report_results(out, dial_in_results, values, present,
                 "Standard: " + std::string(find_power_standard(typed.standard.value_or(default_dial_in_standard))->title) +
                     "\n");
}

}  // namespace torvel::corrections
