#include <torvel/calc/plot.h>

#include <memory>

#include <torvel/calc/data_sinks.h>
#include <torvel/kit/streams.h>

#if TORVEL_HAS_CHARTS
#include <torvel/chart/drawer.h>
#include <torvel/chart/table_chart.h>
#endif

namespace torvel::calc {

#if TORVEL_HAS_CHARTS

std::optional<std::string> plot_refusal(const calculation_description& d, std::string_view path) {
  if (path.empty()) return "the value is empty";
  if (!charts::format_for(path))
    return "cannot tell the chart's format from " + std::string(path) + ": name the file " +
           std::string(charts::format_choices);
  if (!charts::swept_input(d)) return std::string(d.name) + " sweeps no range, so it has no table to chart";
  return std::nullopt;
}

int plot_tables(const calculation_description& d, std::vector<plotted_setup>& setups, output_format format,
                const std::string& path, std::size_t (*rows)(const void* start)) {
  // Started ahead of the table; should it not start, the rows are still written.
  std::optional<charts::drawer_run> drawer;
  std::string no_drawer;
  try {
    drawer.emplace(charts::drawer_path());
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
      figures = f.get();
      out = std::move(f);
    }
    out->show_progress(rows, s.start);
    charts::chart_sink sink(d, *s.swept, *out);
    d.compute(s.values, sink);
    if (figures != nullptr) figures->finish();
    out->end_progress();
    refused = refused || out->refused_any();
    if (sink.nothing_to_chart()) {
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
  return refused ? 1 : 0;
}

void end_plot_at_signal() noexcept { charts::end_drawer_at_signal(); }

#else

std::optional<std::string> plot_refusal(const calculation_description&, std::string_view) {
  return "charts are not built in: this torvel-calc was built without cairo";
}

int plot_tables(const calculation_description&, std::vector<plotted_setup>&, output_format, const std::string&,
                std::size_t (*)(const void*)) {
  return 2;
}

void end_plot_at_signal() noexcept {}

#endif

}  // namespace torvel::calc
