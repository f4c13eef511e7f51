// Each calculation described once, for every door: its name, its inputs and
// results with units, and one pure function from the input values to what it
// reports. The interactive program asks the inputs, calls the function and
// prints what it reports; torvel-calc takes the inputs from its command line
// and calls the same function, so both doors give the same figures.
//
// A compute function does no input or output of its own: it reports single
// results, table rows, refusals and messages to a `result_sink` as it goes,
// so a table of millions of rows is never held in memory.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include <torvel/kit/fixed_format.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/state.h>
#include <torvel/kit/figures.h>

namespace torvel {

// ---- What a calculation takes ---------------------------------------------

enum class input_kind {
  number,  // one figure
  range,   // LOWEST:HIGHEST:STEP, swept as the interactive table sweeps it
  key,     // one character of `keys`, or one of `words`
};

struct input_description {
  std::string_view name;  // lower-case words joined by '-', as on the command line
  std::string_view unit;  // empty for a plain count or ratio
  input_kind kind = input_kind::number;
  // For a key: the allowed characters, each as the interactive program takes it.
  std::string_view keys = {};
  // False for a figure the interactive calculation takes from an earlier one
  // instead of asking; any other door asks for it like the rest.
  bool asked = true;
  // For a calculation in double precision (below): the units a number may
  // carry after it, by spaces ("F C K"); a bare number is in `unit`.
  std::string_view units = {};
  // For a key of whole words rather than characters: the allowed words.
  std::span<const std::string_view> words = {};
  // False for an input that may be left out (one of two alternatives).
  bool required = true;
  // For a value that is neither a plain number nor a key (a list, a tire
  // size): the word --help shows for it ("RATIO,RATIO,...") and what it is.
  std::string_view value_word = {};
  std::string_view value_help = {};
};

// One input's value as the compute function receives it; only the member of
// the input's kind is set. A range is the caller's own, swept in place: the
// interactive program keeps x where the table left it.
struct input_value {
  constexpr input_value() = default;
  constexpr input_value(stored value) : number(value) {}
  constexpr input_value(range& value) : sweep(&value) {}
  constexpr input_value(char value) : key(value) {}
  // In double precision: the value as typed, a number with its unit ("77F"),
  // or a key's word.
  constexpr input_value(std::string_view typed) : text(typed) {}
  // In double precision: an input that may be left out, and was.
  static constexpr input_value left_out() {
    input_value v;
    v.given = false;
    return v;
  }

  stored number;
  range* sweep = nullptr;  // HIGHEST already raised by the allowance, as the table prompts keep it
  char key = 0;
  std::string_view text = {};
  bool given = true;
};

using input_values = std::span<const input_value>;

// ---- What it reports ------------------------------------------------------

struct result_description {
  std::string_view name;
  std::string_view unit;
  // The printf conversion the figure is printed with ("%2.4f"); another door
  // prints the same digits with it, without the field's padding. Empty for
  // a column of words (a double-precision table's name or note).
  std::string_view format;
};

// One field of a double-precision table row: a figure, words, or nothing.
struct cell {
  enum class kind { figure, words, nothing };
  constexpr cell() = default;
  constexpr cell(double value) : what(kind::figure), figure(value) {}
  constexpr cell(std::string_view text) : what(kind::words), words(text) {}

  kind what = kind::nothing;
  double figure = 0;
  std::string_view words = {};
};

// One line of standard output that holds figures, as the text door writes it:
// the compiled format and the figures, which are results `first` onward of the
// calculation's description (a table row's figures are its columns, from 0).
class figure_line {
 public:
  template <std::size_t N>
  figure_line(std::size_t first, const fixed_format<N>& format, std::span<const stored, N> values)
      : first_(first), values_(values), format_(&format), most_(format.most()), fill_(&fill_from<N>) {}

  std::size_t first() const { return first_; }
  std::span<const stored> values() const { return values_; }

  // The line's text, made at `at` (which has room for `most()` bytes); returns its end.
  std::size_t most() const { return most_; }
  char* make(char* at) const { return fill_(format_, values_.data(), at); }

 private:
  template <std::size_t N>
  static char* fill_from(const void* format, const stored* values, char* at) {
    double widened[N > 0 ? N : 1];
    for (std::size_t i = 0; i < N; ++i) widened[i] = static_cast<double>(values[i].value());
    return static_cast<const fixed_format<N>*>(format)->format(at, widened);
  }

  std::size_t first_;
  std::span<const stored> values_;
  const void* format_;
  std::size_t most_;
  char* (*fill_)(const void* format, const stored* values, char* at);
};

// Where a compute function reports, in the order the interactive program
// writes: standard output's lines to `text`, `figures`, `headers` and `row`,
// the console's to `refused` and `table_message`.
class result_sink {
 public:
  virtual ~result_sink() = default;

  // A line or lines of standard output with no figure: a caption, a note.
  virtual void text(std::string_view lines) = 0;
  // A line of single results, every figure finite.
  virtual void figures(const figure_line& line) = 0;
  // A table's header lines, once before its first row.
  virtual void headers(std::string_view lines) = 0;
  // One table row, every figure finite.
  virtual void row(const figure_line& line) = 0;
  // There is no result, for `cause` ("the stroke is 0").
  virtual void refused(std::string_view cause) = 0;
  // A table refused, ended early, or a row left out: the whole console line.
  virtual void table_message(std::string_view line) = 0;
  // A note for the console that is no refusal ("NOTE: ...").
  virtual void note(std::string_view lines) = 0;
  // True once the output can take no more: a table stops computing rows.
  virtual bool stopped() const { return false; }
  // Every figure a line or row was to show, finite or not, before it is
  // shown or refused: the interactive program keeps some of them.
  virtual void reported(const figure_line& line) { (void)line; }

  // In double precision, the figures beside the text: a calculation reports
  // its lines as `text` for the interactive kind of output, and its figures
  // here for the records of the other doors.
  // Single results from result `first` on, each finite.
  virtual void real_figures(std::size_t first, std::span<const double> values) {
    (void)first;
    (void)values;
  }
  // One table row, a field for each of the description's columns.
  virtual void real_row(std::span<const cell> cells) { (void)cells; }
  // In double precision, a point of the chart --plot draws (the
  // description's `plot`): on the line named `line`, in `unit`, at (x, y).
  // The lines are drawn in the order of their first points.
  virtual void chart_point(std::string_view line, std::string_view unit, double x, double y) {
    (void)line;
    (void)unit;
    (void)x;
    (void)y;
  }
  // An input's value is refused: `input` is its name, `problem` what is
  // wrong, to follow the value as typed when `of_value`, or the input's
  // option otherwise. The compute function then returns.
  virtual void input_refused(std::string_view input, std::string_view problem, bool of_value) {
    (void)input;
    (void)of_value;
    refused(problem);
  }
};

// Whether `typed` is the key word `word`, letter case aside: keys and
// standards are taken as a user types them ("J1349-2004" is "j1349-2004").
constexpr bool same_word(std::string_view word, std::string_view typed) {
  if (word.size() != typed.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char a = word[i], b = typed[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// Refuses, saying `cause`, when `condition` holds; the compute function then returns.
inline bool refuse_if(result_sink& out, bool condition, std::string_view cause) {
  if (condition) out.refused(cause);
  return condition;
}

// One line of single results, starting at result `first`; a figure single
// precision cannot hold refuses the line instead.
template <class... V>
  requires(std::same_as<V, stored> && ...)
bool put(result_sink& out, std::size_t first, fixed_format<sizeof...(V)> format, V... values) {
  const stored held[sizeof...(V) > 0 ? sizeof...(V) : 1] = {values...};
  figure_line line(first, format, std::span<const stored, sizeof...(V)>(held, sizeof...(V)));
  out.reported(line);
  if (!all_finite(values...)) {
    out.refused(beyond_single);
    return false;
  }
  out.figures(line);
  return true;
}

// ---- The description ------------------------------------------------------

using compute_function = void (*)(input_values in, result_sink& out);

// The chart of a calculation in double precision: the axes, and when the
// chart is given (`given_by`, for a calculation that draws one only over a
// range). Its points come from the compute function (`chart_point`).
struct plot_description {
  std::string_view x_name;
  std::string_view x_unit;
  std::string_view y_name;  // the left axis's title; empty for its lines' names
  // The input a range of which gives the chart, or empty when every table
  // has one; a set-up of a comparison is named without it.
  std::string_view given_by = {};
};

// A choice of 0 marks a calculation that is on no menu.
inline constexpr short no_choice = 0;

// How a calculation's figures are made: in the single-precision model of the
// menus; or in double precision (kit/real.h), for the calculations beyond
// the menus, from the values as typed with their units. Both report through
// `compute` to a sink.
enum class figure_model { single_precision, double_precision };

struct calculation_description {
  short choice;                // the menu choice, or `no_choice`
  std::string_view name;       // lower-case words joined by '-'
  std::string_view title;      // the menu line after "NN: "
  std::string_view summary;    // what it computes, in one line
  std::span<const input_description> inputs;  // in the order the interactive program asks them
  std::span<const result_description> results;  // the single results, in the order printed
  std::span<const result_description> columns;  // a table's row figures, in the order printed; empty for none
  compute_function compute;
  figure_model model = figure_model::single_precision;
  // In double precision, the chart --plot draws; none when null. (A range
  // table of the single-precision model is charted from its rows.)
  const plot_description* plot = nullptr;
};

// A calculation in double precision with both single results and columns
// gives one or the other, never both: its table over a range of an input
// (dial-in over today's temperature), its results otherwise.
constexpr bool gives_results_or_table(const calculation_description& d) {
  return d.model == figure_model::double_precision && !d.results.empty() && !d.columns.empty();
}

}  // namespace torvel
