/*
 * Draws charts by two routes. plot_tables computes each set-up's table itself, writing rows while
 * a chart_sink gathers the lines, and draws once all set-ups are done. draw_kept_chart computes
 * nothing: it draws points that a kept_points_sink collected while the calculation ran. Both hand
 * the finished chart to a drawer_run and turn its chart_error into a message and status 1. Built
 * without charts, the same functions exist but only refuse.
 */
#include <torvel/calc/plot.h>

#include <algorithm>
#include <memory>

#include <torvel/calc/data_sinks.h>
#include <torvel/kit/streams.h>

#if TORVEL_HAS_CHARTS
#include <torvel/chart/drawer.h>
#include <torvel/chart/table_chart.h>
#endif

namespace torvel::calc {

// A line is found by its name alone: its first point creates it and fixes its unit, and lines stay
// in the order they first appear.
void kept_points_sink::chart_point(std::string_view line, std::string_view unit, double x, double y) {
  auto same = [line](const kept_line& l) { return l.name == line; };
  auto at = std::find_if(lines_.begin(), lines_.end(), same);
  if (at == lines_.end()) at = lines_.insert(lines_.end(), kept_line{std::string(line), std::string(unit), {}});
  at->points.emplace_back(x, y);
}

#if TORVEL_HAS_CHARTS

std::optional<std::string> plot_refusal(const calculation_description& d, std::string_view path) {
  if (path.empty()) return "the value is empty";
  if (!charts::format_for(path))
    return "cannot tell the chart's format from " + std::string(path) + ": name the file " +
           std::string(charts::format_choices);
  // A calculation qualifies with either a swept input or a chart description of its own.
  if (!charts::swept_input(d) && d.plot == nullptr) return std::string(d.name) + " sweeps no range, so it has no table to chart";
  return std::nullopt;
}

int plot_tables(const calculation_description& d, std::vector<plotted_setup>& setups, output_format format,
                const std::string& path, std::size_t (*rows)(const void* start)) {
  // Started ahead of the table; should it not start, the rows are still written.
  std::optional<charts::drawer_run> drawer;
  // Keeps the reason the drawer did not start, so that it is said after the rows and not among
  // them.
  std::string no_drawer;
  try {
    drawer.emplace(charts::drawer_path(), path);
  } catch (const charts::chart_error& e) {
    no_drawer = e.what();
  }
  bool refused = false, all_charted = true;
  std::vector<charts::typed_setup> charted;
  for (plotted_setup& s : setups) {
    std::unique_ptr<counted_sink> out;
    figures_sink* figures = nullptr;
    if (format == output_format::text) {
      out = std::make_unique<calc_text_sink>();
    } else if (format == output_format::none) {
      out = std::make_unique<messages_sink>();
    } else {
      auto f = std::make_unique<figures_sink>(d, format);
      // A plain pointer is kept because `finish` is called on the figures_sink itself after `out`
      // has taken ownership.
      figures = f.get();
      out = std::move(f);
    }
    // Progress is measured from `start`, as `swept` changes while the table is computed.
    out->show_progress(rows, s.start);
    charts::chart_sink sink(d, *s.swept, *out);
    d.compute(s.values, sink);
    if (figures != nullptr) figures->finish();
    out->end_progress();
    refused = refused || out->refused_any();
    if (sink.nothing_to_chart()) {
      // The remaining set-ups are still computed so that their rows are written, but one set-up
      // with nothing to chart gives up the whole chart.
      all_charted = false;
      continue;
    }
    charts::typed_setup typed{{}, sink.lines()};
    for (std::size_t i = 0; i < d.inputs.size() && i < s.texts.size(); ++i)
      typed.typed.push_back({std::string(d.inputs[i].name), s.texts[i]});
    charted.push_back(std::move(typed));
  }
  // Rows first, whatever becomes of the chart.
  flush_results();
  if (!all_charted) {
    say("no chart written to " + path + ": " +
        (setups.size() == 1 ? "the table was refused\n" : "a set-up's table was refused\n"));
    return 1;
  }
  if (!drawer) {
    say(no_drawer + "\n");
    return 1;
  }
  try {
    drawer->draw(charts::table_chart(d, std::move(charted)), path);
  } catch (const charts::chart_error& e) {
    say(std::string(e.what()) + "\n");
    return 1;
  }
  // A refusal in a table still gives 1, even though the chart was drawn.
  return refused ? 1 : 0;
}

int draw_kept_chart(const calculation_description& d, const std::vector<kept_setup>& setups,
                    const std::string& path) {
  // `d.plot` must not be null here.
  const plot_description& p = *d.plot;
  for (const kept_setup& s : setups) {
    if (!s.lines.empty()) continue;
    // Chooses the message: a chart given by no input needs no range, otherwise that input's text
    // must hold a colon, as in 1000:3000:500. Without one, the missing range is named as the
    // cause, not a refused calculation.
    bool given_by_range = p.given_by.empty();
    for (std::size_t i = 0; i < d.inputs.size() && i < s.texts.size() && !given_by_range; ++i)
      given_by_range = d.inputs[i].name == p.given_by && s.texts[i].find(':') != std::string::npos;
    std::string why = !given_by_range ? std::string(d.name) + " draws its chart over a range of --" +
                                            std::string(p.given_by) + " (LOWEST:HIGHEST:STEP)\n"
                      : setups.size() == 1 ? std::string("the calculation was refused\n")
                                           : std::string("a set-up's calculation was refused\n");
    say("no chart written to " + path + ": " + why);
    return 1;
  }
  // The input that gives the chart names no set-up when every one sweeps the same.
  std::vector<std::vector<charts::typed_input>> named;
  for (const kept_setup& s : setups) {
    std::vector<charts::typed_input> inputs;
    for (std::size_t i = 0; i < d.inputs.size() && i < s.texts.size(); ++i) {
      if (s.texts[i].empty()) continue;  // left out
      bool swept_alike = d.inputs[i].name == p.given_by &&
                         std::all_of(setups.begin(), setups.end(),
                                     [&](const kept_setup& o) { return i < o.texts.size() && o.texts[i] == s.texts[i]; });
      // A range typed the same everywhere tells no set-ups apart, while 100:500:50 against
      // 100:900:50 is kept for both. With a single set-up the range matches itself and is left
      // out.
      if (!swept_alike) inputs.push_back({std::string(d.inputs[i].name), s.texts[i]});
    }
    named.push_back(std::move(inputs));
  }
  charts::setup_texts texts = charts::describe_setups(named);
  charts::chart c{std::string(d.title), texts.subtitle, {std::string(p.x_name), std::string(p.x_unit)}, {}};
  c.y_name = p.y_name;
  for (std::size_t k = 0; k < setups.size(); ++k) {
    std::vector<charts::series> lines;
    for (const kept_line& l : setups[k].lines) {
      charts::series line{l.name, l.unit, {}};
      for (auto [x, y] : l.points) line.points.push_back({x, y});
      lines.push_back(std::move(line));
    }
    // A set-up beyond the labels returned gets an empty one.
    c.setups.push_back({k < texts.labels.size() ? texts.labels[k] : "", std::move(lines)});
  }
  try {
    charts::drawer_run drawer(charts::drawer_path(), path);
    drawer.draw(c, path);
  } catch (const charts::chart_error& e) {
    say(std::string(e.what()) + "\n");
    return 1;
  }
  return 0;
}

void end_plot_at_signal() noexcept { charts::end_drawer_at_signal(); }

#else

std::optional<std::string> plot_refusal(const calculation_description&, std::string_view) {
  return "charts are not built in: this torvel-calc was built without cairo";
}

int plot_tables(const calculation_description&, std::vector<plotted_setup>&, output_format, const std::string&,
                std::size_t (*)(const void*)) {
  // The usage status. In this build plot_refusal gives a reason for every path, so a caller that
  // asks it first does not get here.
  return 2;
}

int draw_kept_chart(const calculation_description&, const std::vector<kept_setup>&, const std::string&) {
  return 2;
}

void end_plot_at_signal() noexcept {}

#endif

}  // namespace torvel::calc
