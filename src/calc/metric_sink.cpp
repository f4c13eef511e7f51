/*
 * Stands between a calculation and its output and converts figures to metric units on the way. The
 * constructor works out the metric descriptions once, and `records_` then decides the route: when
 * set, an inner figures_sink writes the record, and when null, text is written here. In text,
 * results are held until `headers` or `finish` is called, whichever comes first, so `headers` must
 * come before the rows and `finish` must end the run.
 */
#include <torvel/calc/metric_sink.h>

#include <cmath>

#include <torvel/calc/units_option.h>
#include <torvel/kit/real_report.h>
#include <torvel/kit/streams.h>

namespace torvel::calc {
namespace {

// The digits a figure keeps in its metric unit: those of its own, and as
// many more as the metric unit is larger by powers of ten (hPa's 2 are
// bar's 5), so that no figure loses what it showed.
std::string metric_format(const result_description& r) {
  if (r.format.empty()) return {};
  // Taking the difference of two conversions cancels any offset, as between F and C, and leaves
  // the scale. For hPa to bar it is 0.001, so three digits are added to the 2; the 1e-9 keeps a
  // rounding error from making that four. A larger scale, such as 25.4 from inches to mm, adds
  // none.
  double size = in_metric(r.unit, 2).value - in_metric(r.unit, 1).value;
  int digits = figure_digits(r.format);
  if (size > 0 && size < 1) digits += static_cast<int>(std::ceil(-std::log10(size) - 1e-9));
  return "%." + std::to_string(digits) + "f";
}

std::vector<result_description> in_metric_units(std::span<const result_description> described,
                                                std::deque<std::string>& formats) {
  std::vector<result_description> metric(described.begin(), described.end());
  for (result_description& r : metric) {
    if (!r.format.empty()) {
      // metric_format reads the original unit, so it must run before `r.unit` is replaced below.
      // The text lives in a deque because adding to its end leaves the strings already pointed at
      // in place.
      formats.push_back(metric_format(r));
      r.format = formats.back();
    }
    r.unit = in_metric(r.unit, 0).unit;
  }
  return metric;
}

// Where each single result goes among the metric ones, or -1 for none: a
// result given in two units (air's hPa and inHg) is given once, in the unit
// of the one already metric when there is one, else of the first.
std::vector<int> metric_places(std::span<const result_description> described, std::vector<result_description>& kept,
                               std::deque<std::string>& formats) {
  std::vector<result_description> metric = in_metric_units(described, formats);
  std::vector<int> places(described.size(), -1);
  for (std::size_t i = 0; i < described.size(); ++i) {
    // Of the results with the same name and metric unit, one already metric wins, then the lowest
    // index. When hPa and inHg both become bar, neither is metric already and the first is kept.
    std::size_t chosen = i;
    for (std::size_t j = 0; j < described.size(); ++j) {
      if (described[j].name != described[i].name || metric[j].unit != metric[i].unit) continue;
      bool j_metric = described[j].unit == metric[j].unit, chosen_metric = described[chosen].unit == metric[chosen].unit;
      if ((j_metric && !chosen_metric) || (j_metric == chosen_metric && j < chosen)) chosen = j;
    }
    if (chosen != i) continue;
    places[i] = static_cast<int>(kept.size());
    kept.push_back(metric[i]);
  }
  return places;
}

}  // namespace

// The order of the members matters: metric_places fills `results_` and `formats_`, which must
// exist by then, and `values_` and `shown_` take their size from the filled `results_`.
metric_sink::metric_sink(const calculation_description& described, output_format format)
    : described_(described),
      format_(format),
      places_(metric_places(described.results, results_, formats_)),
      columns_(in_metric_units(described.columns, formats_)),
      metric_(described),
      values_(results_.size()),
      shown_(results_.size(), false) {
  metric_.results = results_;
  metric_.columns = columns_;
  if (format != output_format::text) records_ = std::make_unique<figures_sink>(metric_, format);
}

void metric_sink::real_figures(std::size_t first, std::span<const double> values) {
  for (std::size_t i = 0; i < values.size() && first + i < places_.size(); ++i) {
    int place = places_[first + i];
    if (place < 0) continue;
    double metric = in_metric(described_.results[first + i].unit, values[i]).value;
    values_[static_cast<std::size_t>(place)] = metric;
    shown_[static_cast<std::size_t>(place)] = true;
    if (records_) records_->real_figures(static_cast<std::size_t>(place), std::span<const double>(&metric, 1));
  }
}

void metric_sink::figures(const figure_line& line) {
  std::vector<double> widened;
  for (stored v : line.values()) widened.push_back(static_cast<double>(v.value()));
  real_figures(line.first(), widened);
}

void metric_sink::lead_with(std::string lines, leading_fields fields) {
  if (records_) {
    records_->lead_with(std::move(fields));
  } else {
    // Held for write_text_results; if given after the results are written, it would not appear.
    lead_ = std::move(lines);
  }
}

void metric_sink::write_text_results() {
  // Both `headers` and `finish` call this, and only the first call writes.
  if (results_written_) return;
  results_written_ = true;
  std::string text = std::move(lead_);
  lead_.clear();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // A result that was not reported is left out, not shown as 0.
    if (!shown_[i]) continue;
    text += label_of(results_[i].name) + ": ";
    append_real(text, values_[i], figure_digits(results_[i].format));
    if (!results_[i].unit.empty()) text += " " + std::string(results_[i].unit);
    text += '\n';
  }
  if (!text.empty() && text != lead_) result_stream().write(text);
}

// In text the header is built from the metric columns; the caller's `lines` are used only on the
// record route.
void metric_sink::headers(std::string_view lines) {
  if (records_) {
    records_->headers(lines);
    return;
  }
  // A table as text: the columns named with their units, then a row a line.
  write_text_results();
  std::string text;
  append_header_line(text, columns_, '\t');
  result_stream().write(text);
}

void metric_sink::real_row(std::span<const cell> cells) {
  std::vector<cell> metric(cells.begin(), cells.end());
  for (std::size_t i = 0; i < metric.size() && i < described_.columns.size(); ++i)
    if (metric[i].what == cell::kind::figure)
      metric[i].figure = in_metric(described_.columns[i].unit, metric[i].figure).value;
  if (records_) {
    records_->real_row(metric);
    return;
  }
  std::string text;
  // A cell that is neither a figure nor words still gets its tab, so the cells after it keep their
  // columns.
  for (std::size_t i = 0; i < metric.size(); ++i) {
    if (i > 0) text += '\t';
    if (metric[i].what == cell::kind::figure) append_real(text, metric[i].figure, figure_digits(columns_[i].format));
    if (metric[i].what == cell::kind::words) append_field(text, metric[i].words, output_format::tsv);
  }
  result_stream().write(text + "\n");
}

void metric_sink::row(const figure_line& line) {
  std::vector<cell> cells;
  for (stored v : line.values()) cells.emplace_back(static_cast<double>(v.value()));
  real_row(cells);
}

void metric_sink::refused(std::string_view cause) {
  // Counted on this sink itself, as well as passed on to the one that writes it.
  count_refusal();
  if (records_) {
    records_->refused(cause);
  } else {
    messages_.refused(cause);
  }
}

void metric_sink::table_message(std::string_view line) {
  count_refusal();
  if (records_) {
    records_->table_message(line);
  } else {
    messages_.table_message(line);
  }
}

void metric_sink::note(std::string_view lines) {
  if (records_) {
    records_->note(lines);
  } else {
    messages_.note(lines);
  }
}

bool metric_sink::stopped() const { return result_stream().error() != 0; }

void metric_sink::finish() {
  if (records_) {
    records_->finish();
  } else {
    write_text_results();
  }
}

}  // namespace torvel::calc
