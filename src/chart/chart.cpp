// What a chart is made of, without drawing it: formats, ticks, set-ups.
#include <torvel/chart/chart.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace torvel::charts {

std::optional<format> format_for(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;  // none, or a hidden file's name
  std::string extension;
  for (char c : name.substr(dot + 1)) extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == "png") return format::png;
  if (extension == "svg") return format::svg;
  if (extension == "pdf") return format::pdf;
  return std::nullopt;
}

size size_of(format f) {
  switch (f) {
    case format::png:
    case format::svg:
      return {1600, 1000};
    case format::pdf:
      return {841.8898, 595.2756};  // 297 mm by 210 mm
  }
  return {1600, 1000};
}

// ---- Ticks --------------------------------------------------------------

namespace {

// i times the step, as near as a double holds the decimal: ten to a negative
// power is divided by, since 0.1 itself is not exact.
double multiple_of(long long i, int mantissa, int exponent) {
  double m = static_cast<double>(i * mantissa);
  return exponent >= 0 ? m * std::pow(10.0, exponent) : m / std::pow(10.0, -exponent);
}

// A figure within this part of a step of a tick counts as on it, so that a
// sweep ending a rounding error above its last round value adds no tick.
constexpr double on_tick = 1e-3;

}  // namespace

ticks choose_ticks(double lowest_figure, double highest_figure, int most_intervals) {
  double lo = lowest_figure, hi = highest_figure;
  if (!(lo < hi)) {
    // One value: a span of its own order of magnitude around it.
    double around = lo == 0 ? 1 : std::pow(10.0, std::floor(std::log10(std::fabs(lo))));
    lo -= around;
    hi += around;
  }
  int start = static_cast<int>(std::floor(std::log10((hi - lo) / most_intervals))) - 1;
  for (int exponent = start;; ++exponent) {
    for (int mantissa : {1, 2, 5}) {
      double step = multiple_of(1, mantissa, exponent);
      auto first = static_cast<long long>(std::floor(lo / step + on_tick));
      auto last = static_cast<long long>(std::ceil(hi / step - on_tick));
      if (last <= first) last = first + 1;
      if (last - first > most_intervals) continue;
      ticks t{multiple_of(first, mantissa, exponent), multiple_of(last, mantissa, exponent), step, exponent, {}};
      for (long long i = first; i <= last; ++i) t.values.push_back(multiple_of(i, mantissa, exponent));
      return t;
    }
  }
}

std::string tick_label(const ticks& t, double value) {
  if (value == 0) value = 0;  // never "-0"
  char text[64];
  double largest = std::max(std::fabs(t.lowest), std::fabs(t.highest));
  if (t.exponent >= -6 && largest < 1e9) {
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -t.exponent), value);
  } else {
    int digits = static_cast<int>(std::floor(std::log10(largest))) - t.exponent;
    std::snprintf(text, sizeof text, "%.*e", std::clamp(digits, 0, 16), value);
  }
  return text;
}

// ---- Set-ups ------------------------------------------------------------

setup_texts describe_setups(const std::vector<std::vector<typed_input>>& inputs) {
  setup_texts texts;
  if (inputs.empty()) return texts;
  auto shared = [&inputs](const typed_input& in) {
    return std::all_of(inputs.begin(), inputs.end(), [&in](const std::vector<typed_input>& other) {
      return std::any_of(other.begin(), other.end(),
                         [&in](const typed_input& o) { return o.name == in.name && o.value == in.value; });
    });
  };
  auto join = [](std::string& to, const typed_input& in) {
    if (!to.empty()) to += ", ";
    to += in.name + " " + in.value;
  };
  for (const typed_input& in : inputs.front())
    if (shared(in)) join(texts.subtitle, in);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::string label;
    for (const typed_input& in : inputs[i])
      if (!shared(in)) join(label, in);
    if (label.empty() && inputs.size() > 1) label = "set-up " + std::to_string(i + 1);
    texts.labels.push_back(label);
  }
  return texts;
}

}  // namespace torvel::charts
