// A range table's figures kept as a chart while the table is computed.
#include <torvel/chart/table_chart.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace torvel::charts {

std::optional<std::size_t> swept_input(const calculation_description& d) {
  for (std::size_t i = 0; i < d.inputs.size(); ++i)
    if (d.inputs[i].kind == input_kind::range) return i;
  return std::nullopt;
}

std::size_t chart_sink::kept_columns() {
  double widest = 0;
  for (format f : {format::png, format::svg, format::pdf}) widest = std::max(widest, size_of(f).width);
  return 4 * raster_columns_per_pixel * static_cast<std::size_t>(std::ceil(widest));
}

// Columns from the sweep's first x, one step wide for a short table, which
// then keeps every row, and for a long one as wide as its end needs.
chart_sink::chart_sink(const calculation_description& d, const range& swept, result_sink& also)
    : described_(d),
      swept_(swept),
      also_(also),
      columns_(d.columns.size(), column_reducer(swept.x.value(), swept.s.value(), kept_columns(), swept.h.value())),
      equals_x_(d.columns.size(), true) {}

void chart_sink::headers(std::string_view lines) {
  also_.headers(lines);
  started_ = true;
}

void chart_sink::refused(std::string_view cause) {
  also_.refused(cause);
  refused_ = true;
}

void chart_sink::reported(const figure_line& line) { also_.reported(line); }

void chart_sink::row(const figure_line& line) {
  also_.row(line);
  if (!started_) return;
  float x = swept_.x.value();
  std::span<const stored> values = line.values();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    float y = i < values.size() ? values[i].value() : NAN;
    columns_[i].add(x, y);
    if (y != x) equals_x_[i] = false;
    any_shown_ = any_shown_ || !std::isnan(y);
  }
}

// A row left out, or a message ending the table: a point with no figure at
// the sweep's x, which breaks every line there.
void chart_sink::table_message(std::string_view line) {
  also_.table_message(line);
  if (!started_) return;
  for (auto& column : columns_) column.add(swept_.x.value(), NAN);
}

std::vector<series> chart_sink::lines() const {
  // The x column: the one named as the swept input, else the first that
  // held the sweep's x in every row shown.
  const input_description& input = described_.inputs[*swept_input(described_)];
  std::optional<std::size_t> x_column;
  for (std::size_t i = 0; i < columns_.size() && !x_column; ++i)
    if (described_.columns[i].name == input.name && (equals_x_[i] || !any_shown_)) x_column = i;
  for (std::size_t i = 0; i < columns_.size() && !x_column; ++i)
    if (any_shown_ ? equals_x_[i] : described_.columns[i].unit == input.unit) x_column = i;

  std::vector<series> lines;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i == x_column) continue;
    lines.push_back(series{std::string(described_.columns[i].name), std::string(described_.columns[i].unit),
                           columns_[i].points()});
  }
  return lines;
}

chart table_chart(const calculation_description& d, std::vector<typed_setup> setups) {
  std::size_t swept = swept_input(d).value_or(0);
  const input_description& input = d.inputs[swept];
  // The swept input names a set-up only when the set-ups sweep differently;
  // otherwise it is the x axis, and no fixed input.
  bool same_sweep = std::all_of(setups.begin(), setups.end(), [&](const typed_setup& s) {
    return swept < s.typed.size() && s.typed[swept] == setups.front().typed[swept];
  });
  std::vector<std::vector<typed_input>> named;
  for (const typed_setup& s : setups) {
    std::vector<typed_input> inputs = s.typed;
    if (same_sweep && swept < inputs.size()) inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(swept));
    named.push_back(std::move(inputs));
  }
  setup_texts texts = describe_setups(named);
  chart c{std::string(d.title), texts.subtitle, {std::string(input.name), std::string(input.unit)}, {}};
  for (std::size_t i = 0; i < setups.size(); ++i)
    c.setups.push_back({i < texts.labels.size() ? texts.labels[i] : "", std::move(setups[i].lines)});
  return c;
}

}  // namespace torvel::charts
