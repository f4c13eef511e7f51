#include <torvel/calc/calc.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <optional>
#include <string>
#include <vector>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <torvel/calc/data_sinks.h>
#include <torvel/calc/did_you_mean.h>
#include <torvel/calc/plot.h>
#include <torvel/platform/signals.h>
#include <torvel/kit/number_input.h>
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/calc/batch.h>
#include <torvel/calc/exit_status.h>
#include <torvel/calc/inputs_line.h>
#include <torvel/calc/metric_sink.h>
#include <torvel/calc/setup.h>
#include <torvel/calc/units_option.h>
#include <torvel/platform/printable_text.h>
#include <torvel/platform/standard_output.h>
#include <torvel/catalogue/catalogue.h>

#ifndef TORVEL_VERSION
// Stands in when the build defines no version, so that --version still compiles and prints
// "torvel-calc unknown".
#define TORVEL_VERSION "unknown"
#endif

namespace torvel::calc {
namespace {

// A usage error: one line on standard error, and the status that says so.
class usage_error {
 public:
  // The class does not derive from std::exception, so the handlers for CLI11's errors let it pass
  // and it reaches run.
  explicit usage_error(std::string line) : line_(std::move(line)) {}
  const std::string& line() const { return line_; }

 private:
  std::string line_;
};

std::string in_quotes(std::string_view text) {
  std::string q = "\"";
  q += text;
  q += '"';
  return q;
}

std::string option_of(const input_description& in) { return "--" + std::string(in.name); }

// These words appear in the help and as "kind" in the JSON listing, so changing one changes what
// readers of that listing get.
std::string_view kind_name(input_kind kind) {
  switch (kind) {
    case input_kind::number:
      return "number";
    case input_kind::range:
      return "range";
    case input_kind::key:
      return "key";
  }
  return "number";
}

// An empty result doubles as the sign of the first key: "abc" with ", " between gives "a, b, c".
std::string keys_listed(std::string_view keys, std::string_view between) {
  std::string listed;
  for (char c : keys) {
    if (!listed.empty()) listed += between;
    listed += c;
  }
  return listed;
}

// A key's allowed characters, or its allowed words.
std::string keys_listed(const input_description& in, std::string_view between) {
  // Words win over characters: keys is listed only for an input that has no words.
  if (in.words.empty()) return keys_listed(in.keys, between);
  std::string listed;
  for (std::string_view word : in.words) {
    if (!listed.empty()) listed += between;
    listed += word;
  }
  return listed;
}

std::vector<std::string> calculation_names() {
  std::vector<std::string> names = {"list"};
  for (const calculation_description* d : catalogue()) names.emplace_back(d->name);
  return names;
}

// Every option `described` takes.
std::vector<std::string> options_of(const calculation_description& described) {
  std::vector<std::string> options = {"--help",    "--format",  "--units", "--plot", "--plot-format",
                                      "--compare", "--batch",   "--setup"};
  for (const input_description& in : described.inputs) options.push_back("--" + std::string(in.name));
  return options;
}

// ---- Reading the values ---------------------------------------------------

stored read_number_value(const std::string& option, std::string_view text, std::string_view whole) {
  // text is the part to be read and whole is what the user typed, which the messages quote. They
  // differ only for a piece of a range: a bad STEP is shown inside its complete
  // LOWEST:HIGHEST:STEP.
  if (text.empty()) throw usage_error(option + ": the value is empty");
  stored value;
  std::size_t taken = scan_whole_float(text, value);
  if (taken == 0) throw usage_error(option + ": " + in_quotes(whole) + " is not a number");
  // The scan may stop early. If it takes one character of "4x", the message says that "x" follows
  // the number.
  if (taken != text.size())
    throw usage_error(option + ": " + in_quotes(whole) + " is not a number: " + in_quotes(text.substr(taken)) +
                      " follows it");
  return value;
}

// A number of the menus' model, with a unit or a tire size where the input
// takes one; `part` names a range's part ("LOWEST"), empty for a value.
stored read_typed_value(const std::string& option, const input_description& in, std::string_view text,
                        std::string_view whole, std::string_view part = {}) {
  std::string named = part.empty() ? option : option + " " + std::string(part);
  if (std::optional<unit_reading> r = read_range_part_with_unit(in, text, part == "STEP")) {
    if (!r->problem.empty()) throw usage_error(named + ": " + in_quotes(whole) + " " + r->problem);
    return r->value;
  }
  return read_number_value(named, text, whole);
}

range read_range_value(const std::string& option, const input_description& in, std::string_view text) {
  if (text.empty()) throw usage_error(option + ": the value is empty");
  std::size_t first = text.find(':');
  std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos)
    throw usage_error(option + ": " + in_quotes(text) + " is not LOWEST:HIGHEST:STEP");
  stored lowest = read_typed_value(option, in, text.substr(0, first), text, "LOWEST");
  stored highest = read_typed_value(option, in, text.substr(first + 1, second - first - 1), text, "HIGHEST");
  stored step = read_typed_value(option, in, text.substr(second + 1), text, "STEP");
  // As the table prompts keep them: HIGHEST raised by the allowance.
  return range(lowest, with_allowance(highest), step);
}

// Takes exactly one character, compared as it stands, so the case of a letter counts.
char read_key_value(const std::string& option, const input_description& in, std::string_view text) {
  if (text.empty()) throw usage_error(option + ": the value is empty");
  if (text.size() != 1 || in.keys.find(text[0]) == std::string_view::npos)
    throw usage_error(option + ": " + in_quotes(text) + " is not one of " + keys_listed(in.keys, ", "));
  return text[0];
}

void check_word_value(const std::string& option, const input_description& in, std::string_view text) {
  if (text.empty()) throw usage_error(option + ": the value is empty");
  for (std::string_view word : in.words)
    if (same_word(word, text)) return;
  throw usage_error(option + ": " + in_quotes(text) + " is not one of " + keys_listed(in, ", "));
}

// figures_too is false for the list command, which has no figures to put in columns and so takes
// text and json alone.
output_format read_format(const std::string& text, bool figures_too) {
  if (text == "text") return output_format::text;
  if (text == "json") return output_format::json;
  if (figures_too && text == "csv") return output_format::csv;
  if (figures_too && text == "tsv") return output_format::tsv;
  if (figures_too && text == "none") return output_format::none;
  throw usage_error("--format: " + in_quotes(text) + " is not one of " +
                    (figures_too ? "text, csv, tsv, json, none" : "text, json"));
}

// ---- Help, listing and completion ---------------------------------------

std::string unit_or_dash(std::string_view unit) { return unit.empty() ? std::string("-") : std::string(unit); }

// The extra space is added even when the text is already wider than the column, so a long option
// never runs into what follows it. A width of 36 puts the next column at 37.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text + ' ';
}

std::string value_word(const input_description& in) {
  switch (in.kind) {
    case input_kind::range:
      return "LOWEST:HIGHEST:STEP";
    case input_kind::key:
      return keys_listed(in, "|");
    case input_kind::number:
      break;
  }
  return in.value_word.empty() ? "VALUE" : std::string(in.value_word);
}

// "--bore VALUE", in brackets for an input that may be left out.
std::string usage_of(const input_description& in) {
  std::string given = option_of(in) + " " + value_word(in);
  return in.required ? given : "[" + given + "]";
}

std::string general_help() {
  return "Usage: torvel-calc NAME|CHOICE [--INPUT VALUE]... [--setup FILE] [--units metric|us]\n"
         "                  [--format text|csv|tsv|json|none] [--plot FILE]\n"
         "       torvel-calc NAME|CHOICE [--INPUT VALUE]... [--compare [--INPUT VALUE]...]...\n"
         "                  [--plot FILE] [--format csv|tsv|json]\n"
         "       torvel-calc NAME|CHOICE --batch FILE|- [--format csv|tsv|json]\n"
         "       torvel-calc NAME --help\n"
         "       torvel-calc list [--format text|json]\n"
         "       torvel-calc --help | --version\n"
         "\n"
         "Runs one of TORVEL's calculations with its inputs given as options and writes\n"
         "exactly the figures the interactive program torvel writes for them. A range\n"
         "input is LOWEST:HIGHEST:STEP and is swept as the interactive table sweeps it.\n"
         "Any number may carry a unit (102.36mm, 5psi, 29.4C); a tire diameter may be\n"
         "a size (275/40R17, 31x10.50R15).\n"
         "\n"
         "  list             every calculation with its choice, inputs and results\n"
         "  NAME --help      one calculation's inputs and results\n"
         "  --format FORMAT  text (the interactive program's lines, the default), or the\n"
         "                   figures alone as csv, tsv or json, with names and units,\n"
         "                   or none\n"
         "  --setup FILE     inputs from a TOML set-up file; options given here win\n"
         "  --units metric   every result and column in metric units (mm, cc, km/h,\n"
         "                   kg, kW, bar, C), text as \"Name: value unit\" lines\n"
         "  --plot FILE      a range table as a chart too: FILE.png, .svg or .pdf; - for\n"
         "                   standard output, with --plot-format png, svg or pdf\n"
         "  --compare        the inputs after it are another set-up, on the same chart\n"
         "                   or written beside the others as records\n"
         "  --batch FILE     many cases, CSV or JSON Lines (- for standard input), a\n"
         "                   record each\n"
         "  --               ends the options: the next argument is the NAME\n"
         "\n"
         "Exit status: 0 when every figure was written; 1 when a result, table or case\n"
         "was refused or the output could not be written; 2 for a usage error.\n";
}

std::string calculation_help(const calculation_description& d) {
  std::string text = "Usage: torvel-calc " + std::string(d.name);
  for (const input_description& in : d.inputs) text += " " + usage_of(in);
  text += " [--format text|csv|tsv|json]\n\n";
  text += std::string(d.name);
  if (d.choice != no_choice) text += " (choice " + std::to_string(d.choice) + ")";
  text += ": " + std::string(d.summary) + ".\n\n";
  text += d.choice == no_choice ? "Inputs:\n" : "Inputs, in the order the interactive program asks them:\n";
  for (const input_description& in : d.inputs) {
    std::string what = in.unit.empty() ? std::string(kind_name(in.kind)) : std::string(in.unit);
    if (in.kind == input_kind::range) what += ", swept from LOWEST to HIGHEST by STEP";
    if (!in.units.empty()) what += " for a bare number, or a number followed by one of: " + std::string(in.units);
    if (in.units.empty()) {
      what += units_help(in);
    } else if (is_tire_diameter(in)) {
      what += ", or a tire size (275/40R17, 31x10.50R15)";
    }
    if (in.kind == input_kind::key) what = "one of " + keys_listed(in, ", ");
    if (!in.value_help.empty()) what = std::string(in.value_help);
    if (!in.required) what += "; may be left out";
    if (!in.asked) what += " (the interactive program takes it from an earlier figure)";
    text += "  " + padded(option_of(in) + " " + value_word(in), 36) + what + "\n";
  }
  auto list_figures = [&text](std::string_view title, std::span<const result_description> figures) {
    if (figures.empty()) return;
    text += std::string(title);
    for (const result_description& r : figures)
      text += "  " + padded(std::string(r.name), 36) + unit_or_dash(r.unit) +
              (r.format.empty() ? std::string(", words") : ", printed " + std::string(r.format)) + "\n";
  };
  list_figures("Results:\n", d.results);
  list_figures(d.model == figure_model::double_precision ? "Table columns:\n"
                                                           : "Table columns, one row for each swept figure:\n",
               d.columns);
  if (d.plot != nullptr) {
    const plot_description& p = *d.plot;
    text += "Chart (--plot FILE): " + std::string(p.y_name.empty() ? "the lines" : p.y_name) + " over " +
            std::string(p.x_name) + " (" + std::string(p.x_unit) + ")" +
            (p.given_by.empty() ? std::string() : ", over a range of --" + std::string(p.given_by)) + "\n";
  }
  return text;
}

std::string listing_text() {
  std::string text;
  for (const calculation_description* d : catalogue()) {
    std::string choice = d->choice == no_choice ? std::string("-") : std::to_string(d->choice);
    // Right-aligns the choice in two places: "7" gets 2 - 1 = 1 space before it, "12" gets none.
    // The min keeps the unsigned subtraction from wrapping round for a longer choice.
    text += padded(std::string(2 - std::min<std::size_t>(2, choice.size()), ' ') + choice, 2) +
            padded(std::string(d->name), 30) + std::string(d->summary) + "\n";
    text += "    inputs:";
    for (const input_description& in : d->inputs) text += " " + usage_of(in);
    text += "\n";
    auto figures = [&text](std::string_view title, std::span<const result_description> list) {
      if (list.empty()) return;
      text += std::string(title);
      for (std::size_t i = 0; i < list.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::string(list[i].name);
        if (!list[i].unit.empty()) text += " (" + std::string(list[i].unit) + ")";
      }
      text += "\n";
    };
    figures("    results:", d->results);
    figures("    columns:", d->columns);
  }
  return text;
}

void append_figures_json(std::string& to, std::span<const result_description> figures) {
  to += '[';
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (i > 0) to += ',';
    append_json_named(to, figures[i]);
    to += ",\"format\":";
    append_json_string(to, figures[i].format);
    to += '}';
  }
  to += ']';
}

std::string listing_json() {
  std::string text = "[";
  bool first = true;
  for (const calculation_description* d : catalogue()) {
    text += first ? "\n" : ",\n";
    first = false;
    text += "{\"choice\":" + (d->choice == no_choice ? std::string("null") : std::to_string(d->choice));
    text += ",\"name\":";
    append_json_string(text, d->name);
    text += ",\"title\":";
    append_json_string(text, d->title);
    text += ",\"description\":";
    append_json_string(text, d->summary);
    text += ",\"inputs\":[";
    for (std::size_t i = 0; i < d->inputs.size(); ++i) {
      const input_description& in = d->inputs[i];
      if (i > 0) text += ',';
      text += "{\"name\":";
      append_json_string(text, in.name);
      text += ",\"unit\":";
      append_json_string(text, in.unit);
      text += ",\"kind\":";
      append_json_string(text, kind_name(in.kind));
      if (in.kind == input_kind::key) {
        text += ",\"keys\":[";
        for (std::size_t k = 0; k < in.keys.size(); ++k) {
          if (k > 0) text += ',';
          append_json_string(text, in.keys.substr(k, 1));
        }
        for (std::size_t k = 0; k < in.words.size(); ++k) {
          if (k > 0) text += ',';
          append_json_string(text, in.words[k]);
        }
        text += ']';
      }
      if (!in.units.empty()) {
        // The units a number may carry; a bare one is in "unit".
        text += ",\"units\":[";
        std::string_view units = in.units;
        for (bool first_unit = true; !units.empty(); first_unit = false) {
          std::size_t end = units.find(' ');
          if (!first_unit) text += ',';
          append_json_string(text, units.substr(0, end));
          units = end == std::string_view::npos ? std::string_view() : units.substr(end + 1);
        }
        text += ']';
      }
      if (!in.value_word.empty()) {
        // A value that is no plain number (a list, a tire size): as --help shows it.
        text += ",\"value\":";
        append_json_string(text, in.value_word);
        text += ",\"value_help\":";
        append_json_string(text, in.value_help);
      }
      text += in.required ? ",\"required\":true" : ",\"required\":false";
      text += in.asked ? ",\"asked\":true}" : ",\"asked\":false}";
    }
    text += "],\"results\":";
    append_figures_json(text, d->results);
    text += ",\"columns\":";
    append_figures_json(text, d->columns);
    text += '}';
  }
  text += "\n]\n";
  return text;
}

// The bash completion script: the names, each calculation's options and
// every key, written out from the catalogue.
std::string completion_script() {
  std::string names = "list";
  std::string cases;
  for (const calculation_description* d : catalogue()) {
    names += " " + std::string(d->name);
    std::string pattern = std::string(d->name);
    if (d->choice != no_choice) pattern += "|" + std::to_string(d->choice);
    std::string options = "--help --format";
    for (const input_description& in : d->inputs)
      if (in.kind == input_kind::range) options += " --plot --plot-format --compare";
    if (d->plot != nullptr) options += " --plot --plot-format --compare";
    if (d->columns.empty() || gives_results_or_table(*d)) options += " --batch";
    std::string keys;
    for (const input_description& in : d->inputs) {
      options += " " + option_of(in);
      if (in.kind == input_kind::key)
        keys += "      " + option_of(in) + ") COMPREPLY=($(compgen -W '" + keys_listed(in, " ") +
                "' -- \"$cur\")); return ;;\n";
    }
    cases += "    " + pattern + ")\n      case $prev in\n" + keys + "      esac\n      options='" + options +
             "' ;;\n";
  }
  return "# bash completion for torvel-calc, written from its table of calculations\n"
         "_torvel_calc() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W '" +
         names +
         " --help --version' -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  case $prev in\n"
         "    --plot|--batch)\n"
         "      # a file's name, or a folder on the way to one\n"
         "      compopt -o filenames 2>/dev/null\n"
         "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "      return ;;\n"
         "    --plot-format)\n"
         "      COMPREPLY=($(compgen -W 'png svg pdf' -- \"$cur\"))\n"
         "      return ;;\n"
         "    --format)\n"
         "      if [ \"${COMP_WORDS[1]}\" = list ]; then COMPREPLY=($(compgen -W 'text json' -- \"$cur\"))\n"
         "      else COMPREPLY=($(compgen -W 'text csv tsv json none' -- \"$cur\")); fi\n"
         "      return ;;\n"
         "  esac\n"
         "  case ${COMP_WORDS[1]} in\n"
         "    list) options='--format' ;;\n" +
         cases +
         "    *) return ;;\n"
         "  esac\n"
         "  COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _torvel_calc torvel-calc\n";
}

// ---- One calculation ------------------------------------------------------

struct request {
  const calculation_description* described = nullptr;
  output_format format = output_format::text;
  bool format_given = false;
  std::vector<input_value> values;
  std::vector<range> ranges;  // the ranges the values point into
  std::vector<std::string> texts;  // each input's value as typed
  std::string plot;  // the chart's file, when one is asked for
  std::string plot_format;  // with --plot -: png, svg or pdf
  std::string batch;  // the file of cases, or "-", when given
  bool metric = false;  // --units metric
  std::optional<std::string> setup_name;  // the name a set-up file gives
  bool header = true;  // false for the records of a later set-up of --compare
  // When set, read_request has stopped early and apart from described the rest is not to be relied
  // on.
  bool help = false;
};

// The name of a given option, "--bore" of "--bore=4".
std::string option_name(const std::string& argument) { return argument.substr(0, argument.find('=')); }

// Every option given a value has one: CLI11 would take "--bore=" as "--bore"
// and the next argument as its value, and in "--bore --stroke 3.48" find the
// 3.48 stray. A value never begins with "--" (a negative number has one -).
template <class Takes_value>
void check_values_follow(int argc, char** argv, Takes_value takes_value) {
  for (int i = 2; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--") return;
    if (argument.rfind("--", 0) != 0) continue;
    std::string name = option_name(argument);
    if (!takes_value(name)) continue;
    if (name.size() < argument.size()) {
      if (name.size() + 1 == argument.size()) throw usage_error(name + ": the value is empty");
      continue;
    }
    if (i + 1 == argc || std::string_view(argv[i + 1]).starts_with("--"))
      throw usage_error(name + ": no value follows it");
    ++i;
  }
}

// An option given twice, or with no value after it, is said in our own
// words before CLI11 reads the line, so that no message of CLI11's needs
// reading for what went wrong.
void check_option_counts(const calculation_description& d, int argc, char** argv) {
  std::vector<std::string> taking = options_of(d);
  taking.erase(std::remove_if(taking.begin(), taking.end(),
                              [](const std::string& o) { return o == "--help" || o == "--compare"; }),
               taking.end());
  std::vector<std::string> seen;
  for (int i = 2; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--") return;
    std::string name = option_name(argument);
    if (std::find(taking.begin(), taking.end(), name) == taking.end()) continue;
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) throw usage_error(name + ": given more than once");
    seen.push_back(name);
    if (argument.size() > name.size()) continue;  // --name=value
    bool value_follows = i + 1 < argc && std::find(taking.begin(), taking.end(), option_name(argv[i + 1])) == taking.end() &&
                         std::string_view(argv[i + 1]) != "--help";
    if (!value_follows) throw usage_error(name + ": no value follows it");
    ++i;
  }
}

void check_values_follow(const calculation_description& d, int argc, char** argv) {
  check_values_follow(argc, argv, [&d](std::string_view name) {
    if (name == "--format" || name == "--units" || name == "--plot") return true;
    return std::ranges::any_of(d.inputs, [name](const input_description& in) { return option_of(in) == name; });
  });
}

request read_request(const calculation_description& d, int argc, char** argv) {
  request r;
  r.described = &d;
  // A set-up file's values join the command line's, which win.
  setup_arguments from_file = with_setup(d, argc, argv);
  if (!from_file.problem.empty()) throw usage_error(from_file.problem);
  if (from_file.used) {
    argc = static_cast<int>(from_file.argv.size());
    argv = from_file.argv.data();
    r.setup_name = from_file.name;
  }
  CLI::App app{std::string(d.summary), std::string(d.name)};
  app.set_help_flag();  // the help is our own, from the description
  app.allow_extras();
  app.add_flag("--help", r.help);
  std::string format = "text";
  CLI::Option* format_option = app.add_option("--format", format);
  CLI::Option* plot_option = app.add_option("--plot", r.plot);
  CLI::Option* plot_format_option = app.add_option("--plot-format", r.plot_format);
  CLI::Option* batch_option = app.add_option("--batch", r.batch);
  std::string units_system = "us";
  CLI::Option* units_option = app.add_option("--units", units_system);
  std::vector<std::string> texts(d.inputs.size());
  std::vector<CLI::Option*> options;
  for (std::size_t i = 0; i < d.inputs.size(); ++i) options.push_back(app.add_option(option_of(d.inputs[i]), texts[i]));
  check_values_follow(d, argc, argv);
  check_option_counts(d, argc, argv);
  try {
    app.parse(argc - 1, argv + 1);
  } catch (const CLI::ParseError& e) {
    throw usage_error(std::string(d.name) + ": " + e.what());
  }
  if (r.help) return r;
  bool after_end = false;  // after "--", nothing is an option
  for (const std::string& extra : app.remaining()) {
    if (extra == "--" && !after_end) {
      after_end = true;
      continue;
    }
    if (extra.rfind("--", 0) == 0 && !after_end)
      throw usage_error(std::string(d.name) + ": " + option_name(extra) + " is no input of " + std::string(d.name) +
                        " (torvel-calc " + std::string(d.name) + " --help lists them)" +
                        did_you_mean(option_name(extra), options_of(d)));
    throw usage_error(std::string(d.name) + ": " + in_quotes(extra) + " is no option; an input is given as --NAME VALUE");
  }
  r.format = read_format(format, true);
  r.format_given = format_option->count() > 0;
  if (units_option->count() > 0) {
    // us: each figure in the calculation's own unit, as the menus give it.
    if (units_system != "metric" && units_system != "us")
      throw usage_error("--units: " + in_quotes(units_system) + " is not one of metric, us");
    r.metric = units_system == "metric";
  }
  if (plot_format_option->count() > 0 && r.plot != "-")
    throw usage_error("--plot-format: only a chart on standard output (--plot -) is given its format apart");
  if (r.plot == "-") {
    // The chart on standard output: its format named apart, and no rows beside it.
    for (char& c : r.plot_format) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (r.plot_format != "png" && r.plot_format != "svg" && r.plot_format != "pdf")
      throw usage_error("--plot -: name the chart's format with --plot-format png, svg or pdf");
    if (r.format_given && r.format != output_format::none)
      throw usage_error("--plot -: standard output holds the chart; --format can only be none");
    r.format = output_format::none;
    if (std::optional<std::string> why = plot_refusal(d, "standard-output." + r.plot_format))
      throw usage_error("--plot: " + *why);
  } else if (plot_option->count() > 0) {
    if (std::optional<std::string> why = plot_refusal(d, r.plot)) throw usage_error("--plot: " + *why);
  }
  if (batch_option->count() > 0) {
    // The inputs come from the cases: only --format may stand beside it.
    if (r.batch.empty()) throw usage_error("--batch: the value is empty");
    if (plot_option->count() > 0) throw usage_error("--batch: the cases are written as records, not drawn: leave out --plot");
    if (!d.columns.empty() && !gives_results_or_table(d))
      throw usage_error("--batch: " + std::string(d.name) + " writes a table; each case of a batch is one record");
    for (std::size_t i = 0; i < d.inputs.size(); ++i)
      if (options[i]->count() != 0)
        throw usage_error("--batch: " + option_of(d.inputs[i]) + " is given by the cases, not beside them");
    if (!r.format_given) r.format = output_format::csv;
    if (r.format == output_format::text || r.format == output_format::none)
      throw usage_error("--batch: the cases are written as records: --format csv, tsv or json (csv when left out)");
    return r;
  }
  std::size_t range_count = 0;
  for (const input_description& in : d.inputs) range_count += in.kind == input_kind::range;
  r.ranges.reserve(range_count);  // the values point into it: it must never move
  for (std::size_t i = 0; i < d.inputs.size(); ++i) {
    const input_description& in = d.inputs[i];
    std::string option = option_of(in);
    bool given = options[i]->count() != 0;
    if (!given && in.required) throw usage_error(std::string(d.name) + ": " + option + " is missing");
    if (d.model == figure_model::double_precision) {
      // Read with its unit by the calculation itself; a word is checked here.
      if (given && in.kind == input_kind::key) check_word_value(option, in, texts[i]);
      continue;
    }
    switch (in.kind) {
      case input_kind::number:
        r.values.emplace_back(read_typed_value(option, in, texts[i], texts[i]));
        break;
      case input_kind::range:
        r.ranges.push_back(read_range_value(option, in, texts[i]));
        r.values.emplace_back(r.ranges.back());
        break;
      case input_kind::key:
        r.values.emplace_back(read_key_value(option, in, texts[i]));
        break;
    }
  }
  r.texts = std::move(texts);
  if (d.model == figure_model::double_precision) {
    // As typed: the values point into the texts, whose strings stay where they are.
    for (std::size_t i = 0; i < d.inputs.size(); ++i)
      r.values.push_back(options[i]->count() != 0 ? input_value(std::string_view(r.texts[i])) : input_value::left_out());
  }
  return r;
}

// One case of a batch: its values read from their texts as the command
// line's are; a value refused, or a required one missing, refuses the case.
std::optional<std::string> read_case(const calculation_description& d,
                                     std::span<const std::optional<std::string>> texts,
                                     std::vector<input_value>& values) {
  try {
    for (std::size_t i = 0; i < d.inputs.size(); ++i) {
      const input_description& in = d.inputs[i];
      std::string option = option_of(in);
      if (!texts[i]) {
        if (in.required) return option + " is missing";
        values.push_back(input_value::left_out());
        continue;
      }
      const std::string& text = *texts[i];
      if (d.model == figure_model::double_precision) {
        if (in.kind == input_kind::key) check_word_value(option, in, text);
        values.emplace_back(std::string_view(text));
      } else if (in.kind == input_kind::key) {
        values.emplace_back(read_key_value(option, in, text));
      } else {
        values.emplace_back(read_typed_value(option, in, text, text));
      }
    }
  } catch (const usage_error& e) {
    return e.line();
  }
  return std::nullopt;
}

// The rows a range will give: x from LOWEST while not above HIGHEST, as the sweep adds.
std::size_t rows_of(const void* context) {
  // Counts by stepping and not by dividing, so that rounding at each addition falls as it does in
  // the sweep. From 1 to 3 by 1 it counts 1, 2 and 3 and stops at 4: 3 rows. It takes a plain
  // pointer because the sinks and the plot call it through one function type.
  const range& r = *static_cast<const range*>(context);
  // Written as a negation so that a step that is not a number gives no rows either, like zero or a
  // negative one.
  if (!(r.s > 0)) return 0;
  std::size_t rows = 0;
  stored x = r.x;
  while (!(x > r.h) && isfinite(x)) {
    ++rows;
    stored next = store(ext(x) + r.s);
    // A step too small to change x at its precision would loop for ever; the row at x has been
    // counted already.
    if (next == x) break;
    x = next;
  }
  return rows;
}

int plot_requests(std::vector<request>& requests, output_format format, const std::string& path);

// Each request's table on one chart, and its rows as asked; for `-`, the
// chart is drawn into a temporary file of its own and copied whole to
// standard output, then removed.
int run_plotted(std::vector<request>& requests, output_format format, const std::string& path,
                const std::string& plot_format) {
  if (path != "-") return plot_requests(requests, format, path);
  const char* folder = std::getenv("TMPDIR");
  std::string temporary = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/torvel-chart-XXXXXX." +
                          plot_format;
  int fd = ::mkstemps(temporary.data(), static_cast<int>(plot_format.size() + 1));
  if (fd < 0) {
    say("no chart written to standard output: no temporary file for it: " + std::string(std::strerror(errno)) + "\n");
    return code(exit_status::refused);
  }
  ::close(fd);
  int status = plot_requests(requests, format, temporary);
  if (status == code(exit_status::success) || status == code(exit_status::refused)) {
    std::FILE* drawn = std::fopen(temporary.c_str(), "rb");
    std::string bytes;
    char buffer[65536];
    std::size_t got;
    bool read = drawn != nullptr;
    while (read && (got = std::fread(buffer, 1, sizeof buffer, drawn)) > 0) bytes.append(buffer, got);
    if (drawn != nullptr) {
      read = std::ferror(drawn) == 0;
      std::fclose(drawn);
    }
    if (!read) {
      say("no chart written to standard output: the drawn chart cannot be read back\n");
      status = code(exit_status::refused);
    } else if (!bytes.empty()) {
      result_stream().write(bytes);
    }
  }
  ::unlink(temporary.c_str());
  return status;
}

int write_request(request& r, std::vector<kept_line>* keep);

int plot_requests(std::vector<request>& requests, output_format format, const std::string& path) {
  const calculation_description& d = *requests.front().described;
  if (d.model == figure_model::double_precision) {
    // The rows are written as asked while the chart's points are kept, then drawn.
    std::vector<kept_setup> setups;
    int status = code(exit_status::success);
    for (request& r : requests) {
      r.format = format;
      kept_setup s;
      status = std::max(status, write_request(r, &s.lines));
      s.texts = r.texts;
      setups.push_back(std::move(s));
    }
    flush_results();
    return std::max(status, draw_kept_chart(d, setups, path));
  }
  std::vector<range> starts;
  starts.reserve(requests.size());  // the set-ups point into it
  std::vector<plotted_setup> setups;
  for (request& r : requests) {
    const range& given = r.ranges.front();
    starts.emplace_back(given.x, given.h, given.s);
    setups.push_back({r.values, &given, &starts.back(), r.texts});
  }
  return plot_tables(*requests.front().described, setups, format, path, rows_of);
}

int run_calculation(request& r) {
  const calculation_description& d = *r.described;
  if (!r.batch.empty()) {
    std::string usage_line;
    int status = run_batch(d, r.format, r.batch,
                           [&d](std::span<const std::optional<std::string>> texts, std::vector<input_value>& values) {
                             return read_case(d, texts, values);
                           },
                           usage_line);
    if (status == code(exit_status::usage)) throw usage_error(usage_line);
    return status;
  }
  if (!r.plot.empty()) {
    std::vector<request> one;
    one.push_back(std::move(r));
    return run_plotted(one, one.front().format, one.front().plot, one.front().plot_format);
  }
  return write_request(r, nullptr);
}

// `d`'s figures of `values` to `out`; with `keep`, its chart's points kept there too.
void compute_keeping(const calculation_description& d, input_values values, result_sink& out,
                     std::vector<kept_line>* keep) {
  if (keep == nullptr) {
    d.compute(values, out);
    return;
  }
  kept_points_sink kept(out);
  d.compute(values, kept);
  *keep = kept.take_lines();
}

// One request's figures, written in its format; with `keep`, the points of
// its chart (a calculation in double precision) kept there.
int write_request(request& r, std::vector<kept_line>* keep) {
  const calculation_description& d = *r.described;
  // The sweep moves x in the range itself: the progress counts from a copy.
  const range* swept = nullptr;
  range start;
  if (!r.ranges.empty()) {
    const range& given = r.ranges.front();
    start = range(given.x, given.h, given.s);
    swept = &start;
  }
  bool refused = false;
  // A calculation in double precision says how it understood its inputs.
  std::vector<understood_input> understood;
  if (d.model == figure_model::double_precision) understood = understood_inputs(d, r.values);
  // A record's leading fields leave out an input its own fields name (power-correction's standard).
  std::vector<understood_input> as_fields;
  std::string named;  // "Set-up: drag car, 3.73", before the inputs
  if (r.setup_name) {
    named = "Set-up: " + *r.setup_name + "\n";
    understood_input setup_field;
    setup_field.name = "setup";
    setup_field.shown = setup_field.value = *r.setup_name;
    setup_field.number = false;
    as_fields.push_back(setup_field);
  }
  for (const understood_input& u : understood) {
    auto same = [&u](const result_description& f) { return f.name == u.name; };
    // An input typed as a range is its table's column; as one number, a field.
    bool a_column = std::ranges::any_of(d.columns, same) && (d.model != figure_model::double_precision || !u.number);
    if (std::ranges::none_of(d.results, same) && !a_column) as_fields.push_back(u);
  }
  if (r.metric && r.format != output_format::none) {
    metric_sink out(d, r.format);
    if (!r.header) out.without_header();
    if (!as_fields.empty()) out.lead_with(named + inputs_line(understood), inputs_as_fields(as_fields, r.format));
    if (swept != nullptr) out.show_progress(rows_of, swept);
    compute_keeping(d, r.values, out, keep);
    if (out.refused_input().any) throw usage_error(refused_input_line(d, r.values, out.refused_input()));
    out.finish();
    refused = out.refused_any();
  } else if (r.format == output_format::text) {
    calc_text_sink out;
    out.lead_with(named + inputs_line(understood));
    if (swept != nullptr) out.show_progress(rows_of, swept);
    compute_keeping(d, r.values, out, keep);
    out.end_progress();
    if (out.refused_input().any) throw usage_error(refused_input_line(d, r.values, out.refused_input()));
    refused = out.refused_any();
  } else if (r.format == output_format::none) {
    // No figures at all: only what is refused is said.
    messages_sink out;
    compute_keeping(d, r.values, out, keep);
    refused = out.refused_any();
  } else {
    figures_sink out(d, r.format);
    if (!r.header) out.without_header();
    if (!as_fields.empty()) out.lead_with(inputs_as_fields(as_fields, r.format));
    if (swept != nullptr) out.show_progress(rows_of, swept);
    compute_keeping(d, r.values, out, keep);
    if (out.refused_input().any) throw usage_error(refused_input_line(d, r.values, out.refused_input()));
    out.finish();
    refused = out.refused_any();
  }
  return code(refused ? exit_status::refused : exit_status::success);
}

int write_out(const std::string& text) {
  result_stream().write(text);
  return code(exit_status::success);
}

// The options of each set-up: those before the first --compare, then those
// after each.
std::vector<std::vector<char*>> setup_groups(int argc, char** argv) {
  std::vector<std::vector<char*>> groups(1);
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") {
      // What follows is no option, nor a --compare.
      for (; i < argc; ++i) groups.back().push_back(argv[i]);
      break;
    }
    if (std::string_view(argv[i]) == "--compare")
      groups.emplace_back();
    else
      groups.back().push_back(argv[i]);
  }
  return groups;
}

// Set-ups compared on one chart: each takes the inputs it does not give from
// the set-up before it; --plot and --format stand once, in any of them.
int run_compared(const calculation_description& d, char** argv, const std::vector<std::vector<char*>>& groups) {
  std::vector<request> requests;
  requests.reserve(groups.size());
  std::vector<std::string> inherited;  // kept alive while the set-ups are read
  inherited.reserve(groups.size() * d.inputs.size());
  std::vector<std::vector<char*>> all_args;  // each set-up's arguments, to read again for its records
  std::string plot, plot_format;
  bool format_given = false;
  output_format format = output_format::none;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    std::vector<char*> args = {argv[0], argv[1]};
    args.insert(args.end(), groups[k].begin(), groups[k].end());
    bool own_setup = std::any_of(groups[k].begin(), groups[k].end(), [](const char* a) {
      return std::string_view(a) == "--setup" || std::string_view(a).starts_with("--setup=");
    });
    if (k > 0 && !own_setup) {
      std::vector<std::string> given;
      for (char* a : groups[k]) given.push_back(option_name(a));
      for (std::size_t i = 0; i < d.inputs.size(); ++i) {
        if (std::find(given.begin(), given.end(), option_of(d.inputs[i])) != given.end()) continue;
        if (requests.back().texts[i].empty()) continue;  // left out there too
        inherited.push_back(option_of(d.inputs[i]) + "=" + requests.back().texts[i]);
        args.push_back(inherited.back().data());
      }
    }
    all_args.push_back(args);
    request r = read_request(d, static_cast<int>(args.size()), args.data());
    if (r.help) return write_out(calculation_help(d));
    if (!r.plot.empty()) {
      if (!plot.empty()) throw usage_error("--plot: given more than once");
      plot = r.plot;
      plot_format = r.plot_format;
    }
    if (r.format_given) {
      if (format_given) throw usage_error("--format: given more than once");
      format_given = true;
      format = r.format;
    }
    requests.push_back(std::move(r));
  }
  bool records = format == output_format::csv || format == output_format::tsv || format == output_format::json;
  if (plot.empty() && !records)
    throw usage_error("--compare: set-ups are compared on a chart or as records: give --plot FILE or --format csv, "
                      "tsv or json");
  if (records && plot == "-")
    throw usage_error("--plot -: standard output holds the chart; the set-ups' rows cannot stand beside it");
  if (format == output_format::text)
    throw usage_error("--compare: the set-ups' rows are written as records: --format csv, tsv or json");
  int status = code(exit_status::success);
  if (records) {
    // Each set-up's records, its name first (the file's, or "setup N"); one
    // header for all, and in JSON an array of the set-ups' objects.
    if (format == output_format::json) result_stream().write("[");
    for (std::size_t k = 0; k < all_args.size(); ++k) {
      request again = read_request(d, static_cast<int>(all_args[k].size()), all_args[k].data());
      if (!again.setup_name) again.setup_name = "setup " + std::to_string(k + 1);
      again.format = format;
      again.plot.clear();
      again.header = k == 0;
      if (format == output_format::json && k > 0) result_stream().write(",");
      status = std::max(status, run_calculation(again));
    }
    if (format == output_format::json) result_stream().write("]\n");
  }
  if (plot.empty()) return status;
  return std::max(status, run_plotted(requests, output_format::none, plot, plot_format));
}

int run_named(std::string_view first, int argc, char** argv);

int dispatch(int argc, char** argv) {
  // "--" before the name ends torvel-calc's own options: what follows is
  // the name, whatever it begins with.
  bool name_only = argc >= 2 && std::string_view(argv[1]) == "--";
  std::vector<char*> shifted;
  if (name_only) {
    shifted.assign(argv, argv + argc);
    shifted.erase(shifted.begin() + 1);
    argc = static_cast<int>(shifted.size());
    argv = shifted.data();
  }
  if (argc < 2) throw usage_error("no calculation named (torvel-calc --help tells how to name one)");
  std::string_view first = argv[1];
  if (name_only) return run_named(first, argc, argv);
  if (first == "--help" || first == "-h") return write_out(general_help());
  if (first == "--version") return write_out("torvel-calc " TORVEL_VERSION "\n");
  if (first == "--completion") {
    if (argc != 3 || std::string_view(argv[2]) != "bash") throw usage_error("--completion: only bash is written");
    return write_out(completion_script());
  }
  if (first == "list") {
    CLI::App app{"every calculation", "list"};
    std::string format = "text";
    app.add_option("--format", format);
    check_values_follow(argc, argv, [](std::string_view name) { return name == "--format"; });
    try {
      app.parse(argc - 1, argv + 1);
    } catch (const CLI::ParseError& e) {
      throw usage_error(std::string("list: ") + e.what());
    }
    return write_out(read_format(format, false) == output_format::json ? listing_json() : listing_text());
  }
  if (first.rfind("-", 0) == 0 && find_calculation(first) == nullptr)
    throw usage_error(in_quotes(first) + " is no option (torvel-calc --help lists them)" +
                      did_you_mean(first, {"--help", "--version", "--completion"}));
  return run_named(first, argc, argv);
}

// The calculation named `first`, with the options after it.
int run_named(std::string_view first, int argc, char** argv) {
  const calculation_description* d = find_calculation(first);
  if (d == nullptr)
    throw usage_error(in_quotes(first) + " is no calculation (torvel-calc list names them)" +
                      did_you_mean(first, calculation_names()));
  std::vector<std::vector<char*>> groups = setup_groups(argc, argv);
  if (groups.size() == 1) {
    request r = read_request(*d, argc, argv);
    if (r.help) return write_out(calculation_help(*d));
    return run_calculation(r);
  }
  return run_compared(*d, argv, groups);
}

// What a signal that ends torvel-calc, or memory running out, hands on: the
// chart drawer ended first (it removes its unfinished file), then every
// record written so far, the JSON document closed.
class ending_hand_over final : public hand_over {
 public:
  void at_signal() noexcept override {
    end_plot_at_signal();
    close_records_at_signal();
  }
};

}  // namespace

int run(int argc, char** argv) {
  // An ending signal (SIGPIPE sent by another process among them) lets the
  // record under way finish, hands on what ending_hand_over does and ends
  // torvel-calc by the signal; memory running out is one line and status 1.
  // The kernel's SIGPIPE for a reader gone is a failed write, which ends the
  // run quietly below, after everything torvel-calc started has been ended;
  // any other failed write is said once, and so is the file size limit.
  // Never destroyed: a signal may come while the program's statics are torn
  // down at its exit, and the handler must still find it whole.
  static ending_hand_over& ending = *new ending_hand_over;
  install_signal_handlers(ending);
  say_output_failures_as("torvel-calc: ", true);
  int status;
  try {
    status = dispatch(argc, argv);
  } catch (const usage_error& e) {
    flush_results();
    // One line: a line end typed in a value is shown, as ^J, not kept.
    std::string line;
    printable_text().take_all(e.line(), [&line](std::string_view piece) { line += piece; });
    say(line + "\n");
    return code(exit_status::usage);
  }
  // Standard output's first failure has been said on standard error, but
  // a reader gone: then torvel-calc ends as cat or grep end in a pipeline
  // whose reader has left, by SIGPIPE, saying nothing.
  if (!result_stream().flush()) {
    if (result_stream().error() == EPIPE) {
      std::signal(SIGPIPE, SIG_DFL);
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
      std::raise(SIGPIPE);
    }
    return code(exit_status::refused);
  }
  return status;
}

}  // namespace torvel::calc
