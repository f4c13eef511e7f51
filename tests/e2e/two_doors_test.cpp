// The two doors agree: for every described calculation, the same inputs typed
// to torvel without a terminal and given to torvel-calc as options give the
// same standard output byte for byte, the same refusals, and CSV, TSV and
// JSON figures with the text's digits, read back with real parsers.
#include <csv.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/one_choice.h"
#include <torvel/catalogue/catalogue.h>
#include "support/random_bits.h"
#include "support/session.h"

namespace torvel::testing {
namespace {

// ---- Running torvel-calc ----------------------------------------------------

session_output run_calc(const std::vector<std::string>& arguments, session_options options = {}) {
  // The run keeps a terminal only when error_on_terminal is set as well, so setting terminal alone
  // has no effect here; the progress test at the end sets both. The options come in by value, so
  // this change and the command set below do not reach the caller's copy.
  options.terminal = options.terminal && options.error_on_terminal;
  options.command = {TORVEL_CALC_BINARY};
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  return run_session("", "", options);
}

// ---- One case: a value for each input, as typed ------------------------------

struct typed_input {
  std::string option;  // as torvel-calc takes it
  std::string answer;  // as torvel reads it: LOWEST, HIGHEST and STEP answer three prompts
};

// The inputs stand in the order of the calculation's description. run_interactive depends on that
// order, because it types the answers one after another with nothing to say which prompt each one
// is for, while the options carry their names. The label gathers the options for the failure
// trace.
struct calc_case {
  std::vector<typed_input> inputs;
  std::string label;
};

// A figure written as people type them: whole, with decimals, with a
// leading point, with an exponent, negative now and then.
std::string random_number(random_bits& random, double low, double high) {
  double x = low + (high - low) * random.unit();
  char text[64];
  // The draw picks the way of writing, and a draw without a case of its own gets five decimals. An
  // x of 1234.567 comes out as "1235", "1234.6", "1234.567", "1.23e+03" or "1234.56700". The text
  // is what both programs read, so from here on the rounded text counts and not x.
  switch (random.between(0, 5)) {
    case 0:
      std::snprintf(text, sizeof text, "%.0f", x);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%.1f", x);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%.3f", x);
      break;
    case 3:
      std::snprintf(text, sizeof text, "%.2e", x);
      break;
    default:
      std::snprintf(text, sizeof text, "%.5f", x);
      break;
  }
  std::string typed = text;
  // rfind with position 0 looks at the start of the text alone, so "10.5" stays whole and "0.500"
  // can become ".500". sharp_or_random puts its minus sign in front after this, which is how
  // "-.500" can come up too.
  if (typed.rfind("0.", 0) == 0 && random.between(0, 1) == 0) typed.erase(0, 1);  // ".5"
  return typed;
}

// The figures near the edges: zero divisors, negative roots, figures beyond
// single precision, the smallest ones.
const char* const sharp_numbers[] = {"0", "-1", "1e38", "3e38", "1e-45", "-0", "4", "350", "2048", "0.0001"};

// With sharp set the value comes straight from the table of edge figures. Otherwise it is drawn
// between 0.5 and 9000, and one draw value in ten puts a minus sign in front, so negative inputs
// also turn up in cases that are not sharp.
std::string sharp_or_random(random_bits& random, bool sharp) {
  if (sharp) return sharp_numbers[random.between(0, std::size(sharp_numbers) - 1)];
  std::string typed = random_number(random, 0.5, 9000);
  if (random.between(0, 9) == 0) typed = "-" + typed;
  return typed;
}

// Draws a value for each input in the description's order, all from the one generator passed in.
// How many draws an input uses depends on its kind and on sharp, so an input added to a
// description, or one more draw here, changes the values of everything drawn after it, later cases
// included.
calc_case make_case(const calculation_description& d, random_bits& random, bool sharp) {
  calc_case c;
  double old_ratio = 0;
  for (const input_description& in : d.inputs) {
    typed_input t;
    t.option = "--" + std::string(in.name);
    std::string value;
    switch (in.kind) {
      case input_kind::number:
        // Even in a sharp case a number takes an edge figure on just one draw value in three, so
        // edge figures mix with ordinary ones. In a case that is not sharp the && stops before the
        // draw, and the generator does not move for it.
        value = sharp_or_random(random, sharp && random.between(0, 2) == 0);
        // The interactive calculation asks again until NEW is above OLD, which a
        // script cannot answer: give it a NEW above.
        if (in.name == "old-ratio") old_ratio = std::strtod(value.c_str(), nullptr);
        if (in.name == "new-ratio") value = random_number(random, old_ratio + 0.5, old_ratio + 20);
        t.answer = value;
        break;
      case input_kind::range: {
        std::string lowest = sharp && random.between(0, 3) == 0 ? sharp_or_random(random, true)
                                                                : random_number(random, 0, 500);
        // A step of 0 comes up in sharp cases alone and leads to the refusal of the table. The
        // other steps start at 0.01, which "%.3g" still writes as a figure above zero.
        double step_value = sharp && random.between(0, 4) == 0 ? 0 : 0.01 + 50 * random.unit();
        char step[32], highest[32];
        // The step is cut to three significant digits, 12.3456 to "12.3", and the highest value is
        // worked out from this text and not from step_value. With a lowest of "10.0", a step of
        // "0.25" and a draw of 4 it is 10 + 4 * 0.25, written "11.0000". A draw of -1 puts the
        // highest below the lowest, and 0 makes the two equal.
        std::snprintf(step, sizeof step, "%.3g", step_value);
        std::snprintf(highest, sizeof highest, "%.4f",
                      std::strtod(lowest.c_str(), nullptr) + std::strtod(step, nullptr) * random.between(-1, 40));
        // One range in the two forms the programs take: torvel-calc gets a single value,
        // "10.0:11.0000:0.25", and torvel gets "10.0 11.0000 0.25", three answers parted by blanks
        // on one line. Both are built from the same three texts, so the programs read the same
        // digits.
        value = lowest + ":" + highest + ":" + step;
        t.answer = lowest + " " + highest + " " + step;
        break;
      }
      case input_kind::key:
        // Takes one of the keys the description lists, so where it lists capitals and small
        // letters both can be tried. The list must not be empty, since the upper bound of the draw
        // is its size less one.
        value = std::string(1, in.keys[static_cast<std::size_t>(random.between(0, static_cast<int>(in.keys.size()) - 1))]);
        t.answer = value;
        break;
    }
    t.option += "=" + value;  // a negative figure never reads as an option
    c.label += t.option + " ";
    c.inputs.push_back(t);
  }
  return c;
}

// A null format leaves --format out altogether. expect_agreement uses that for the run whose
// output it compares with torvel's own, so that run also checks what torvel-calc writes by
// default. The calculation is given by name here, while run_interactive uses its choice number.
std::vector<std::string> calc_arguments(const calculation_description& d, const calc_case& c,
                                        const char* format) {
  std::vector<std::string> arguments = {std::string(d.name)};
  for (const typed_input& t : c.inputs) arguments.push_back(t.option);
  if (format != nullptr) arguments.insert(arguments.end(), {"--format", format});
  return arguments;
}

session_output run_interactive(const calculation_description& d, const calc_case& c) {
  std::string answers;
  for (const typed_input& t : c.inputs) answers += t.answer + "\n";
  // Choices from 46 up are on the second menu. The description must have a choice number for this
  // to work, which on_the_menus sees to by leaving out the calculations without one.
  return run_choice(d.choice >= 46 ? menu::second : menu::first, d.choice, answers);
}

// Splits at line ends and keeps empty lines as empty strings, so "a\n\nb\n" gives "a", "" and "b".
// Text after the last line end is dropped: "a\nb" gives just "a". The counting of rows from the
// end in expect_agreement relies on the last row being closed by a line end.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The numbers a line of text shows, as written.
std::vector<std::string> numbers_in(const std::string& text) {
  // Static, so the pattern is compiled once and not for each line of each table. It takes digits
  // wherever they stand: "1.571:1" gives "1.571" and "1", and "2.41/2.5" gives "2.41" and "2.5".
  // Labels and ratios therefore add numbers that are no result, which shown_in_order passes over.
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// True when `wanted` stand among `shown` in this order.
bool shown_in_order(const std::vector<std::string>& wanted, const std::vector<std::string>& shown) {
  // Each wanted text takes the first match that is left, which leaves the most for those after it.
  // Wanted "3.500", "5.5000" are found among "1.571", "1", "3.500", "5.5000" by passing over the
  // first two. A shown number serves once, so two equal wanted figures need two shown ones. The
  // comparison is of texts: "3.5" does not match "3.500". Nothing wanted is true.
  std::size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < shown.size() && shown[at] != w) ++at;
    if (at == shown.size()) return false;
    ++at;
  }
  return true;
}

// ---- Reading the figures back -------------------------------------------------

using records = std::vector<std::vector<std::string>>;

records read_separated(const std::string& text, unsigned char separator) {
  // What the parser's callbacks share: the record being filled and the records already ended.
  // libcsv hands the address of r back to them as a void pointer.
  struct reading {
    records all;
    std::vector<std::string> record;
  } r;
  csv_parser parser;
  // The strict flags turn a badly placed quote and a quoted field still open at the end into
  // errors, where libcsv would otherwise let them pass. CSV_EMPTY_IS_NULL hands an empty field
  // without quotes over as a null pointer, which the field callback below has to allow for.
  EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL), 0);
  csv_set_delim(&parser, separator);
  // The callbacks capture nothing, because libcsv takes plain function pointers. A null field is
  // stored as an empty string and not skipped, so the fields after it keep their columns.
  auto field = [](void* s, std::size_t length, void* data) {
    static_cast<reading*>(data)->record.emplace_back(s == nullptr ? "" : std::string(static_cast<char*>(s), length));
  };
  auto end_record = [](int, void* data) {
    reading& here = *static_cast<reading*>(data);
    here.all.push_back(std::move(here.record));
    // A string vector that has been moved from may hold anything, so it is cleared before the next
    // record's fields are added.
    here.record.clear();
  };
  // csv_parse returns how many bytes it took, and fewer than it was given means that it stopped at
  // an error. The message then gives the parser's own reason.
  EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), field, end_record, &r), text.size())
      << csv_strerror(csv_error(&parser));
  // Ends the last field and record when the text does not close with a line end. Without this call
  // such a record would never reach end_record, so the result may be read from r only after it.
  EXPECT_EQ(csv_fini(&parser, field, end_record, &r), 0);
  csv_free(&parser);
  return r.all;
}

// The heading as the separated formats write it: the name, then the unit in brackets if there is
// one, as in "speed (MPH)". figures_of compares whole headings, so a changed unit shows up as well
// as a changed name.
std::string heading(const result_description& r) {
  return std::string(r.name) + (r.unit.empty() ? "" : " (" + std::string(r.unit) + ")");
}

// The figures of a CSV or TSV output: the single results' record (empty when
// none was written) and the table's rows, each header checked on the way.
struct separated_figures {
  std::vector<std::string> results;
  records rows;
};

// Walks through the records with at: first the single results' header and record if they are
// there, then the table's header with all that is left as rows. Four records that are a table
// header and three rows give empty results and three rows. Whatever the description does not
// account for leaves at short of the end, and the last check reports it.
separated_figures figures_of(const calculation_description& d, const records& all) {
  separated_figures f;
  std::size_t at = 0;
  std::vector<std::string> results_header;
  for (const result_description& r : d.results) results_header.push_back(heading(r));
  // The results header may be absent, so it is recognised by its text and not expected at a fixed
  // place. If the header is there and its record is not, at still moves on by two and passes the
  // end: the table part is then skipped and nothing is read out of range.
  if (!d.results.empty() && at < all.size() && all[at] == results_header) {
    EXPECT_LT(at + 1, all.size()) << "a results header without its record";
    if (at + 1 < all.size()) f.results = all[at + 1];
    at += 2;
  }
  if (!d.columns.empty() && at < all.size()) {
    std::vector<std::string> columns_header;
    for (const result_description& c : d.columns) columns_header.push_back(heading(c));
    EXPECT_EQ(all[at], columns_header);
    f.rows.assign(all.begin() + static_cast<std::ptrdiff_t>(at) + 1, all.end());
    at = all.size();
  }
  EXPECT_EQ(at, all.size()) << "records beyond the header and figures";
  return f;
}

// Every number of a JSON text as written, in order.
struct raw_numbers : nlohmann::json_sax<nlohmann::json> {
  // Filled in the order of the text. The handler gets names and strings through other callbacks,
  // so digits inside them are not counted, and a null adds nothing. Returning true from a callback
  // keeps the parser going; parse_error returns false, and sax_parse then reports failure.
  std::vector<std::string> found;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t v) override { return add(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return add(std::to_string(v)); }
  // The second argument is the number as it stands in the text, so trailing zeros survive that a
  // double would lose. The two integer callbacks get no such text and have to write the value out
  // again, which is why same_figure is needed.
  bool number_float(number_float_t, const string_t& s) override { return add(s); }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool add(std::string s) {
    found.push_back(std::move(s));
    return true;
  }
};

// A JSON figure stands for a CSV field: the same digits; a whole number, which
// the parser hands over as its value, the same value.
bool same_figure(const std::string& json_text, const std::string& csv_field) {
  if (json_text == csv_field) return true;
  // A field with a decimal point has to match digit for digit, so "4.5" does not stand for "4.50".
  // For a whole number the values are compared: "-0" in the JSON text comes from the parser as 0
  // and is written "0" by raw_numbers, and the two still count as equal.
  bool whole = csv_field.find('.') == std::string::npos;
  return whole && std::strtod(json_text.c_str(), nullptr) == std::strtod(csv_field.c_str(), nullptr);
}

// ---- The agreement ------------------------------------------------------------

bool says_refusal(const std::string& err) {
  // The openings of the messages that go with status 1: no result, a refused table, a row left
  // out. Other lines on standard error do not count, such as the NOTE about a compression ratio
  // over 17:1, which leaves the status at 0. A refusal worded in a new way has to be added here.
  return err.find("No result: ") != std::string::npos || err.find("Table ") != std::string::npos ||
         err.find("Row for ") != std::string::npos;
}

// Runs the case once through torvel and four times through torvel-calc, and ties the outputs
// together in a chain: text to torvel's output, TSV to CSV, CSV figures to the text, JSON to the
// CSV figures. An ASSERT in here leaves just this function, so a caller that goes on to further
// cases must look at HasFatalFailure.
void expect_agreement(const calculation_description& d, const calc_case& c) {
  SCOPED_TRACE(std::string(d.name) + " " + c.label);
  session_output typed = run_interactive(d, c);
  session_output text = run_calc(calc_arguments(d, c, nullptr));
  // torvel has to end with 0 even when the calculation is refused. The refusal shows in its
  // messages, and torvel-calc alone turns it into a status.
  ASSERT_EQ(typed.exit_status, 0) << typed.err;
  EXPECT_EQ(text.out, typed.out);
  // Its standard error is the calculation's own lines of the interactive
  // one's, each begun with torvel-calc's name.
  std::size_t at = 0;
  for (std::string line : lines_of(text.err)) {
    ASSERT_EQ(line.rfind("torvel-calc: ", 0), 0u) << line;
    line.erase(0, std::string("torvel-calc: ").size());
    // The search goes on from the end of the line found before, so the messages must come in the
    // same order, and one written twice must be there twice. A match has to reach a line end but
    // may begin in mid-line, so a prompt may stand in front of it.
    at = typed.err.find(line + "\n", at);
    ASSERT_NE(at, std::string::npos) << "torvel does not write: " << line;
    at += line.size() + 1;
  }
  EXPECT_EQ(text.exit_status, says_refusal(text.err) ? 1 : 0) << text.err;

  session_output csv = run_calc(calc_arguments(d, c, "csv"));
  session_output tsv = run_calc(calc_arguments(d, c, "tsv"));
  session_output json = run_calc(calc_arguments(d, c, "json"));
  for (const session_output* each : {&csv, &tsv, &json}) {
    EXPECT_EQ(each->err, text.err);
    EXPECT_EQ(each->exit_status, text.exit_status);
  }
  separated_figures comma = figures_of(d, read_separated(csv.out, ','));
  separated_figures tab = figures_of(d, read_separated(tsv.out, '\t'));
  // Once CSV and TSV hold the same figures, the checks below need to look at the CSV ones alone.
  EXPECT_EQ(comma.results, tab.results);
  EXPECT_EQ(comma.rows, tab.rows);

  // The figures are the text's: the rows are its last lines, the single
  // results stand before them.
  std::vector<std::string> lines = lines_of(text.out);
  ASSERT_LE(comma.rows.size(), lines.size());
  std::size_t first_row = lines.size() - comma.rows.size();
  for (std::size_t i = 0; i < comma.rows.size(); ++i)
    EXPECT_TRUE(shown_in_order(comma.rows[i], numbers_in(lines[first_row + i])))
        << "row " << i << " is not the text's: " << lines[first_row + i];
  std::string before_rows;
  for (std::size_t i = 0; i < first_row; ++i) before_rows += lines[i] + "\n";
  // An empty field is a result without a figure, for which the JSON has null. It is left out here
  // because there is no number to look for in the text.
  std::vector<std::string> shown_results;
  for (const std::string& field : comma.results)
    if (!field.empty()) shown_results.push_back(field);
  EXPECT_TRUE(shown_in_order(shown_results, numbers_in(before_rows))) << before_rows;

  // JSON: the same names, units and figures.
  nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["name"], std::string(d.name));
  EXPECT_EQ(document["choice"], d.choice);
  ASSERT_EQ(document["results"].size(), d.results.size());
  // The JSON is read twice: the document gives structure, names and units, and this handler gives
  // the digits as written. The two are matched by position alone, so the numbers must come in the
  // order choice, results in the description's order, rows.
  raw_numbers numbers;
  ASSERT_TRUE(nlohmann::json::sax_parse(json.out, &numbers));
  std::size_t next = 1;  // past the choice
  for (std::size_t i = 0; i < d.results.size(); ++i) {
    const nlohmann::json& r = document["results"][i];
    EXPECT_EQ(r["name"], std::string(d.results[i].name));
    EXPECT_EQ(r["unit"], std::string(d.results[i].unit));
    // When no results record was written, comma.results is empty and each result counts as having
    // no figure, so the JSON must show null for all of them. A null adds nothing to numbers.found,
    // and next therefore stays where it is.
    std::string field = i < comma.results.size() ? comma.results[i] : "";
    if (field.empty()) {
      EXPECT_TRUE(r["value"].is_null()) << r;
    } else {
      ASSERT_LT(next, numbers.found.size());
      EXPECT_TRUE(same_figure(numbers.found[next++], field)) << r << " against " << field;
    }
  }
  if (d.columns.empty()) {
    EXPECT_FALSE(document.contains("rows"));
  } else {
    ASSERT_EQ(document["rows"].size(), comma.rows.size());
    for (std::size_t i = 0; i < d.columns.size(); ++i)
      EXPECT_EQ(document["columns"][i]["name"], std::string(d.columns[i].name));
    for (const std::vector<std::string>& row : comma.rows)
      for (const std::string& field : row) {
        ASSERT_LT(next, numbers.found.size());
        // The message looks at next - 1 because the check has already moved next on by the time
        // the message is put together.
        EXPECT_TRUE(same_figure(numbers.found[next++], field)) << numbers.found[next - 1] << " against " << field;
      }
  }
  // Every number in the JSON has to be used up by now, so an extra figure anywhere in the document
  // fails here.
  EXPECT_EQ(next, numbers.found.size());
}

// The inputs of the formulas' reference-bits tables (tests/unit), each next
// to a rounding boundary, as the calculations take them: a range as one row
// or a few.
struct sharp_case {
  std::string_view name;
  std::vector<std::string> values;  // in the order of the calculation's inputs
};

// A calculation may stand here several times or not at all; one without an entry gets the random
// cases alone. The values must follow the order of the description's inputs, with a range written
// as LOWEST:HIGHEST:STEP.
const sharp_case reference_inputs[] = {
    {"cubic-inches", {"4.65", "4.604", "8"}},
    {"cubic-inches", {"3.0551", "3.0855", "4"}},
    {"needed-bore", {"4.3721", "212.1", "1"}},
    {"needed-stroke", {"3.8202", "303.9", "15"}},
    {"bore-stroke-ratio", {"4.5", "3"}},
    {"bore-stroke-ratio", {"4.6", "4"}},
    {"rod-stroke-ratio", {"7", "3"}},
    {"rod-stroke-ratio", {"7.12", "4"}},
    {"rod-stroke-ratio-range", {"7:7.12:0.12", "3"}},
    {"needed-rod-length", {"2.1", "3"}},
    {"needed-rod-length", {"2.1", "4"}},
    {"needed-rod-length-range", {"2.1:2.1:1", "4"}},
    {"piston-speed", {"4.53", "8101"}},
    {"airflow-estimate", {"129", "3", "1642.89", "5994"}},
    {"airflow-estimate", {"588", "3", "304", "7000"}},
    {"airflow-estimate", {"616.7", "14", "486.8", "5994"}},
    {"airflow-over-size-range", {"365.46:365.46:1", "3", "1"}},
    {"horsepower-over-airflow-range", {"350", "1245:1599:354", "8"}},
    {"airflow-at-new-depression", {"1672:1756.5:84.5", "26.3", "24"}},
    {"fuel-pump-pressure", {"4"}},
    {"fuel-pump-pressure", {"3"}},
    {"carburetor-size", {"486.8", "5994", "0.6"}},
    {"intake-runner-length", {"479.79", "7768", "1.7303"}},
    {"valve-lift", {"4.53", "8101", "3.3983", "1.321", "E"}},
    {"valve-lift", {"4.53", "8101", "3.3983", "1.321", "i"}},
    {"header-tube-length", {"365.07", "5417", "2.037"}},
    {"header-tube-length", {"109.39", "2583", "1.5325"}},
    {"pipe-diameter", {"561.2", "27.51", "8754"}},
    {"collector-length", {"366.54", "4.9147"}},
    {"spark-plug-heat-range", {"664"}},
    {"spark-plug-heat-range", {"486"}},
    {"nitrous-timing-retard", {"664"}},
    {"nitrous-timing-retard", {"486"}},
    {"quarter-mile-mph", {"441.5", "2556"}},
    {"quarter-mile-horsepower", {"87.76", "2291"}},
    {"horsepower-over-mph-range", {"220.8:220.8:1", "3729"}},
    {"horsepower-over-et-range", {"12.86:12.86:1", "1842.3"}},
    {"speeds-for-rpm-range", {"1824:1824:1", "4.6", "33.3"}},
    {"speeds-for-rpm-range", {"1824:1830:2", "4", "30"}},
    {"rpms-for-mph-range", {"153.8:153.8:1", "3.7", "32.2"}},
    {"compression-horsepower", {"9.78", "14.4", "220.84"}},
    {"bore-increase-horsepower", {"3.98", "4.2", "1225"}},
    {"bore-increase-horsepower", {"14", "15.59", "1589"}},
    {"temperature-correction", {"-3.2", "68.3", "1320"}},
    {"temperature-correction", {"61.8", "-18.5", "601"}},
    {"humidity-correction", {"7.3", "92.4", "1791"}},
    {"humidity-correction", {"89.4", "2.4", "1097"}},
    {"barometer-correction", {"27.5", "28.71", "491.45"}},
    {"barometer-correction", {"30.272", "28", "97"}},
    {"psi-to-mercury", {"32"}},
    {"mercury-to-psi", {"24.69"}},
    {"first-gear-manual", {"116.01", "7.5", "565.5"}},
    {"first-gear-automatic", {"154.41", "6.37", "375.1"}},
    {"rear-gear-ratio", {"126.46", "23.2", "9769"}},
    {"tire-diameter", {"248.5", "51.7", "23.34"}},
    {"tire-diameter", {"234", "36.7", "17"}},
};

calc_case typed_case(const calculation_description& d, const std::vector<std::string>& values) {
  calc_case c;
  // This is an EXPECT because an ASSERT cannot be used in a function that returns a value. The
  // test goes on after a mismatch, so the loop below is bounded by both sizes.
  EXPECT_EQ(values.size(), d.inputs.size()) << d.name;
  for (std::size_t i = 0; i < values.size() && i < d.inputs.size(); ++i) {
    typed_input t{"--" + std::string(d.inputs[i].name) + "=" + values[i], values[i]};
    // Turns a range into the three answers torvel asks for: "7:7.12:0.12" stays as it is in the
    // option and becomes "7 7.12 0.12" in the answer. Values without a colon are the same in both.
    for (char& ch : t.answer)
      if (ch == ':') ch = ' ';
    c.label += t.option + " ";
    c.inputs.push_back(t);
  }
  return c;
}

// The parameter is a pointer to a description in the catalogue, so the descriptions must stay in
// place from the time the tests are registered until the last one has run.
class two_doors : public ::testing::TestWithParam<const calculation_description*> {};

TEST_P(two_doors, agree_on_random_and_sharp) {
  const calculation_description& d = *GetParam();
  for (const sharp_case& sharp : reference_inputs) {
    if (sharp.name != d.name) continue;
    expect_agreement(d, typed_case(d, sharp.values));
    if (HasFatalFailure()) return;
  }
  // The seed depends on the choice number alone, 15 * 7919 = 118785 for choice 15. Each run of the
  // tests therefore draws the same cases, whichever other calculations run, and a failure can be
  // repeated. The cast comes first so that the product is worked out in 64 bits.
  random_bits random{static_cast<std::uint64_t>(d.choice) * 7919};
  for (int i = 0; i < 24; ++i) {
    // Every third case is sharp, those with i = 2, 5, 8 and so on to 23, which makes 8 of the 24.
    expect_agreement(d, make_case(d, random, i % 3 == 2));
    if (HasFatalFailure()) return;
  }
}

// The loop in agree_on_random_and_sharp passes over names that are not its own, so a misspelt
// entry would never be run and nothing would say so. This test catches it.
TEST(two_doors_reference_inputs, name_calculations_there_are) {
  for (const sharp_case& sharp : reference_inputs) EXPECT_NE(find_calculation(sharp.name), nullptr) << sharp.name;
}

std::vector<const calculation_description*> on_the_menus() {
  std::vector<const calculation_description*> all;
  for (const calculation_description* d : catalogue())
    if (d->choice != no_choice) all.push_back(d);
  return all;
}

INSTANTIATE_TEST_SUITE_P(all, two_doors, ::testing::ValuesIn(on_the_menus()),
                         [](const ::testing::TestParamInfo<const calculation_description*>& p) {
                           // GoogleTest takes only letters, digits and underscores in a test's
                           // name, so "rod-stroke-ratio" becomes "rod_stroke_ratio".
                           std::string name(p.param->name);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// The worked examples, through torvel-calc alone.
TEST(torvel_calc, writes_the_worked_examples) {
  // The first argument may be a calculation's name or its choice number, and the examples use
  // both. The outputs are compared byte for byte, so the odd spellings and the blanks before line
  // ends in the literals are part of what is checked and must not be tidied.
  struct example {
    std::vector<std::string> arguments;
    std::string out;
  } examples[] = {
      {{"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"}, "349.849\n"},
      {{"22", "--stroke", "3.75", "--max-rpm", "7000"}, "Piston Speed is 4375.00 Feet per minute\n"},
      {{"intake-runner-length", "--engine-size", "350", "--peak-torque-rpm", "4500", "--port-diameter", "2.0"},
       "Intake runner length (includes port) is 13.417 Inches\n"},
      {{"valve-lift", "--stroke", "3.5", "--max-rpm", "6000", "--bore", "4.0", "--port-diameter", "2.0", "--port",
        "i"},
       "Ver 2.41/2.5 Routine \nValve lift needed is 0.500 inches.\n\n"
       "Gas Velocity 233.33 fps, Piston Speed 58.33 fps\n\n"
       "Intake ot Exhaust port/valve  I = Intake   E = Exhaust\n"
       "Valve lift needed is 0.471 inches Street     0.549 inches Strip.\n"
       "NOTE: If Valve lift is unreal  RPM is to high or \n"
       "                               Valve/Port diameter is to small for engine size.\n"},
      {{"57", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73", "--tire-diameter", "26", "--format", "csv"},
       "speed (MPH),rpm (RPM)\n20.75,1000\n41.49,2000\n62.24,3000\n"},
  };
  for (const example& e : examples) {
    session_output got = run_calc(e.arguments);
    EXPECT_EQ(got.out, e.out) << e.arguments[0];
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.exit_status, 0);
  }
}

// ---- Usage errors: one line naming the input, status 2 -------------------------

TEST(torvel_calc, answers_usage_errors_with_one_line_and_status_2) {
  // Complete but for --cylinders. It serves as the case of a missing input as it stands, and
  // with() adds the arguments of a case to a fresh copy.
  const std::vector<std::string> cubic = {"cubic-inches", "--bore", "4", "--stroke", "3.48"};
  auto with = [&cubic](std::vector<std::string> more) {
    std::vector<std::string> all = cubic;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // err is the whole of standard error, not a part to look for. The status is 2 for a wrong
  // command line, 1 for a calculation that was understood but refused, and 0 for the note that
  // comes along with a result.
  struct usage_case {
    std::vector<std::string> arguments;
    std::string err;
    int status;
  } cases[] = {
      {with({"--cylinders", "4.0x"}), "torvel-calc: --cylinders: \"4.0x\" is not a number: \"x\" follows it\n", 2},
      {with({"--cylinders", ""}), "torvel-calc: --cylinders: the value is empty\n", 2},
      {with({"--cylinders", "x"}), "torvel-calc: --cylinders: \"x\" is not a number\n", 2},
      {with({"--cylinders", " 8"}), "torvel-calc: --cylinders: \" 8\" is not a number\n", 2},
      {with({"--cylinders", "8 "}), "torvel-calc: --cylinders: \"8 \" is not a number: \" \" follows it\n", 2},
      {with({"--cylinders", "nan"}), "torvel-calc: --cylinders: \"nan\" is not a number\n", 2},
      {with({"--cylinders", "0x10"}), "torvel-calc: --cylinders: \"0x10\" is not a number: \"x10\" follows it\n", 2},
      {cubic, "torvel-calc: cubic-inches: --cylinders is missing\n", 2},
      {with({"--cylinders", "8", "--bores", "4"}),
       "torvel-calc: cubic-inches: --bores is no input of cubic-inches (torvel-calc cubic-inches --help lists them); "
       "did you mean --bore?\n",
       2},
      {with({"--cylinders", "8", "--bxyz", "4"}),
       "torvel-calc: cubic-inches: --bxyz is no input of cubic-inches (torvel-calc cubic-inches --help lists them)\n",
       2},
      {with({"--cylinders", "8", "--bore=5"}), "torvel-calc: --bore: given more than once\n", 2},
      {with({"--cylinders", "--format", "csv"}), "torvel-calc: --cylinders: no value follows it\n", 2},
      {with({"--cylinders", "8", "--bore", "5"}), "torvel-calc: --bore: given more than once\n", 2},
      {with({"--cylinders"}), "torvel-calc: --cylinders: no value follows it\n", 2},
      // An empty value is refused whichever way it is given; CLI11 alone took
      // "--bore= 5" as a bore of 5 and "--bore --stroke 3.48" as a stray 3.48.
      {{"cubic-inches", "--bore=", "5", "--stroke", "3.48", "--cylinders", "8"},
       "torvel-calc: --bore: the value is empty\n", 2},
      {with({"--cylinders="}), "torvel-calc: --cylinders: the value is empty\n", 2},
      {{"cubic-inches", "--bore", "--stroke", "3.48", "--cylinders", "8"}, "torvel-calc: --bore: no value follows it\n",
       2},
      {with({"--cylinders", "8", "--format", "--plot", "x.svg"}), "torvel-calc: --format: no value follows it\n", 2},
      {{"57", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73", "--tire-diameter", "26", "--plot", "--format", "csv"},
       "torvel-calc: --plot: no value follows it\n", 2},
      {{"57", "--rpm=1000:3000:0", "--gear-ratio=3.73", "--tire-diameter", "26"},
       "torvel-calc: Table refused: the step must be greater than 0.\n", 1},
      // A value or a name as typed is shown as torvel shows lp's words: it
      // can neither add a line of its own nor act on the terminal.
      {with({"--cylinders", "8\nTable refused: fake\033[2J\a"}),
       "torvel-calc: --cylinders: \"8^JTable refused: fake^[[2J^G\" is not a number: \"^JTable refused: fake^[[2J^G\" "
       "follows it\n",
       2},
      {with({"--cylinders", "8", "--bo\rre\x7f", "4"}),
       "torvel-calc: cubic-inches: --bo^Mre^? is no input of cubic-inches (torvel-calc cubic-inches --help lists "
       "them); did you mean --bore?\n",
       2},
      {with({"--cylinders", "\xc3\xa4\xc2\x9b\xff\tx"}), "torvel-calc: --cylinders: \"\xc3\xa4?? x\" is not a number\n", 2},
      {with({"--cylinders", "8", "--format", "xml"}),
       "torvel-calc: --format: \"xml\" is not one of text, csv, tsv, json, none\n", 2},
      {{"cubic-inch"},
       "torvel-calc: \"cubic-inch\" is no calculation (torvel-calc list names them); did you mean cubic-inches?\n", 2},
      {{"cubic"}, "torvel-calc: \"cubic\" is no calculation (torvel-calc list names them); did you mean cubic-inches?\n",
       2},
      {{"ari"}, "torvel-calc: \"ari\" is no calculation (torvel-calc list names them); did you mean air?\n", 2},
      {{"bore"}, "torvel-calc: \"bore\" is no calculation (torvel-calc list names them)\n", 2},
      {{"--", "--help"}, "torvel-calc: \"--help\" is no calculation (torvel-calc list names them)\n", 2},
      {with({"--cylinders", "8", "--", "--format"}), "torvel-calc: cubic-inches: \"--format\" is no option; an input is given as --NAME VALUE\n", 2},
      {{"4"}, "torvel-calc: \"4\" is no calculation (torvel-calc list names them)\n", 2},
      {{"95"}, "torvel-calc: \"95\" is no calculation (torvel-calc list names them)\n", 2},
      {{}, "torvel-calc: no calculation named (torvel-calc --help tells how to name one)\n", 2},
      {{"--bogus"}, "torvel-calc: \"--bogus\" is no option (torvel-calc --help lists them)\n", 2},
      {{"--versoin"}, "torvel-calc: \"--versoin\" is no option (torvel-calc --help lists them); did you mean --version?\n", 2},
      {{"list", "--format", "csv"}, "torvel-calc: --format: \"csv\" is not one of text, json\n", 2},
      {{"list", "--format=", "json"}, "torvel-calc: --format: the value is empty\n", 2},
      {{"valve-lift", "--stroke", "3.5", "--max-rpm", "6000", "--bore", "4", "--port-diameter", "2", "--port", "X"},
       "torvel-calc: --port: \"X\" is not one of I, i, E, e\n", 2},
      {{"valve-lift", "--stroke", "3.5", "--max-rpm", "6000", "--bore", "4", "--port-diameter", "2", "--port", "Ie"},
       "torvel-calc: --port: \"Ie\" is not one of I, i, E, e\n", 2},
      {{"57", "--rpm", "1000:3000", "--gear-ratio", "3.73", "--tire-diameter", "26"},
       "torvel-calc: --rpm: \"1000:3000\" is not LOWEST:HIGHEST:STEP\n", 2},
      {{"57", "--rpm", "1000:3000:1x", "--gear-ratio", "3.73", "--tire-diameter", "26"},
       "torvel-calc: --rpm STEP: \"1000:3000:1x\" is not a number: \"x\" follows it\n", 2},
      {{"57", "--rpm", "1000::1", "--gear-ratio", "3.73", "--tire-diameter", "26"},
       "torvel-calc: --rpm HIGHEST: the value is empty\n", 2},
      // Refused results: the interactive program's reason, status 1.
      {with({"--cylinders", "1e39"}), "torvel-calc: No result: a figure is beyond the range of single precision.\n", 1},
      {{"needed-bore", "--stroke", "0", "--engine-size", "350", "--cylinders", "8"},
       "torvel-calc: No result: the stroke is 0.\n", 1},
      {{"57", "--rpm", "1000:3000:0", "--gear-ratio", "3.73", "--tire-diameter", "26"},
       "torvel-calc: Table refused: the step must be greater than 0.\n", 1},
      {{"compression-horsepower", "--old-ratio", "10", "--new-ratio", "9", "--max-horsepower", "400"},
       "torvel-calc: No result: the NEW Compression Ratio is not above the OLD.\n", 1},
      {{"compression-horsepower", "--old-ratio", "10", "--new-ratio", "18", "--max-horsepower", "400", "--format",
        "csv"},
       "torvel-calc: NOTE: Compression Ratio over 17:1 maybe a problem \n", 0},
  };
  for (const usage_case& u : cases) {
    std::string shown;
    // The quotes make empty arguments and blanks at the ends visible in a failure message, which
    // several of these cases turn on.
    for (const std::string& a : u.arguments) shown += "'" + a + "' ";
    session_output got = run_calc(u.arguments);
    EXPECT_EQ(got.err, u.err) << shown;
    EXPECT_EQ(got.exit_status, u.status) << shown;
    // Standard output must be empty after a usage error. For the other statuses it is not looked
    // at here, since the case that ends with a note also writes its figures.
    if (u.status == 2) {
      EXPECT_EQ(got.out, "") << shown;
    }
  }
}

TEST(torvel_calc, reports_output_it_cannot_write_once_with_status_1) {
  for (const char* format : {"text", "csv", "json"}) {
    session_options full;
    full.standard_output = session_options::output::full;
    // The range from 0 to 100000 by 1 makes 100001 rows, far more than one write holds. The exact
    // comparison below fails if the message is repeated for further rows or further writes.
    session_output got =
        run_calc({"57", "--rpm", "0:100000:1", "--gear-ratio", "3.73", "--tire-diameter", "26", "--format", format},
                 full);
    EXPECT_EQ(got.err, "torvel-calc: Writing results failed: No space left on device.\n") << format;
    EXPECT_EQ(got.exit_status, 1) << format;
  }
}

// --format none without --plot: no figure on standard output, the refusals
// still said and counted in the status.
TEST(torvel_calc, writes_nothing_with_format_none) {
  struct none_case {
    std::vector<std::string> arguments;
    std::string err;
    int status;
  } cases[] = {
      {{"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"}, "", 0},
      {{"57", "--rpm", "1000:3000:1000", "--gear-ratio", "3.73", "--tire-diameter", "26"}, "", 0},
      {{"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "1e39"},
       "torvel-calc: No result: a figure is beyond the range of single precision.\n", 1},
      {{"57", "--rpm", "1000:3000:0", "--gear-ratio", "3.73", "--tire-diameter", "26"},
       "torvel-calc: Table refused: the step must be greater than 0.\n", 1},
      {{"air", "--temperature", "77", "--pressure", "29.92", "--humidity", "40"}, "", 0},
      {{"power-correction", "--temperature", "77", "--pressure", "29.92", "--humidity", "40", "--horsepower", "400"},
       "", 0},
  };
  // Not const, because --format none is added to the arguments of each case here and so does not
  // have to stand in the table.
  for (none_case& c : cases) {
    c.arguments.insert(c.arguments.end(), {"--format", "none"});
    session_output got = run_calc(c.arguments);
    EXPECT_EQ(got.out, "") << c.arguments[0];
    EXPECT_EQ(got.err, c.err) << c.arguments[0];
    EXPECT_EQ(got.exit_status, c.status) << c.arguments[0];
  }
}

// ---- The listing, help and completion ------------------------------------------

TEST(torvel_calc, lists_every_calculation_as_json) {
  session_output got = run_calc({"list", "--format", "json"});
  ASSERT_EQ(got.exit_status, 0) << got.err;
  nlohmann::json list = nlohmann::json::parse(got.out);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), catalogue().size());
  // Entry i is compared with the catalogue's entry i, so the listing must keep the catalogue's
  // order. The size check above has to stop the test on a mismatch, or the indexing could run past
  // the end; the same holds for the inputs and results below.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const calculation_description& d = *catalogue()[i];
    const nlohmann::json& entry = list[i];
    EXPECT_EQ(entry["name"], std::string(d.name));
    if (d.choice == no_choice) {
      EXPECT_TRUE(entry["choice"].is_null()) << d.name;
    } else {
      EXPECT_EQ(entry["choice"], d.choice);
    }
    EXPECT_EQ(entry["description"], std::string(d.summary));
    ASSERT_EQ(entry["inputs"].size(), d.inputs.size());
    for (std::size_t k = 0; k < d.inputs.size(); ++k) {
      const nlohmann::json& in = entry["inputs"][k];
      EXPECT_EQ(in["name"], std::string(d.inputs[k].name));
      EXPECT_EQ(in["unit"], std::string(d.inputs[k].unit));
      EXPECT_EQ(in["asked"], d.inputs[k].asked);
      const char* kind = d.inputs[k].kind == input_kind::range ? "range"
                         : d.inputs[k].kind == input_kind::key ? "key"
                                                               : "number";
      EXPECT_EQ(in["kind"], kind);
      EXPECT_EQ(in.contains("keys"), d.inputs[k].kind == input_kind::key);
    }
    ASSERT_EQ(entry["results"].size(), d.results.size());
    for (std::size_t k = 0; k < d.results.size(); ++k) {
      EXPECT_EQ(entry["results"][k]["name"], std::string(d.results[k].name));
      EXPECT_EQ(entry["results"][k]["unit"], std::string(d.results[k].unit));
    }
  }
  // Goes by position: the seventeenth calculation of the catalogue and its fifth input. A
  // calculation put in before it moves the entry, and the index has to move along.
  EXPECT_EQ(list[16]["inputs"][4]["keys"], nlohmann::json::parse(R"(["I","i","E","e"])"));
}

TEST(torvel_calc, lists_every_calculation_as_text_in_catalogue_order) {
  session_output got = run_calc({"list"});
  ASSERT_EQ(got.exit_status, 0) << got.err;
  std::size_t at = 0;
  for (const calculation_description* d : catalogue()) {
    // The choice is written two characters wide, " 9" or "15", and " -" stands for a calculation
    // without one.
    std::string choice = d->choice == no_choice ? " -" : (d->choice < 10 ? " " : "") + std::to_string(d->choice);
    // The blank after the name keeps "rod-stroke-ratio" from matching "rod-stroke-ratio-range".
    // Each search starts at the entry found before, so an entry out of catalogue order is not
    // found.
    at = got.out.find(choice + " " + std::string(d->name) + " ", at);
    ASSERT_NE(at, std::string::npos) << d->name;
    std::size_t inputs = got.out.find("\n    inputs:", at);
    ASSERT_NE(inputs, std::string::npos);
    // The search starts one past inputs because the match itself begins with a line end. What is
    // cut out is the one line of inputs, so an option that appears only under another calculation
    // does not count.
    std::size_t line_end = got.out.find('\n', inputs + 1);
    std::string listed = got.out.substr(inputs, line_end - inputs);
    for (const input_description& in : d->inputs)
      EXPECT_NE(listed.find("--" + std::string(in.name) + " "), std::string::npos) << d->name << " " << in.name;
  }
}

TEST(torvel_calc, helps_with_each_calculation) {
  session_output got = run_calc({"rod-stroke-ratio-range", "--help"});
  EXPECT_EQ(got.exit_status, 0);
  EXPECT_EQ(got.err, "");
  EXPECT_TRUE(in_order(got.out, {"Usage: torvel-calc rod-stroke-ratio-range --rod-length LOWEST:HIGHEST:STEP",
                                 "(choice 15)", "--rod-length", "inches", "--stroke", "Table columns",
                                 "rod-stroke-ratio"}))
      << got.out;
  session_output version = run_calc({"--version"});
  EXPECT_EQ(version.out.rfind("torvel-calc ", 0), 0u);
  session_output general = run_calc({"--help"});
  EXPECT_TRUE(in_order(general.out, {"Usage: torvel-calc NAME|CHOICE", "list", "--format"}));
}

TEST(torvel_calc, completes_every_name_option_and_key_in_bash) {
  session_output script = run_calc({"--completion", "bash"});
  ASSERT_EQ(script.exit_status, 0);
  // What bash completes after these words, with the script sourced.
  auto complete = [&script](const std::string& words) {
    session_options shell;
    shell.terminal = false;
    // Does by hand what bash does on a Tab: the words typed so far go into COMP_WORDS, COMP_CWORD
    // is the index of the last one, and the function leaves its proposals in COMPREPLY, printed
    // here one to a line. A final '' stands for a word not yet begun: for "valve-lift --port ''"
    // there are four words and COMP_CWORD is 3.
    shell.command = {"/bin/bash", "-c",
                     script.out + "\nCOMP_WORDS=(torvel-calc " + words + "); COMP_CWORD=$((${#COMP_WORDS[@]}-1));"
                                  " _torvel_calc; printf '%s\\n' \"${COMPREPLY[@]}\""};
    return run_session("", "", shell).out;
  };
  for (const calculation_description* d : catalogue()) {
    std::string name(d->name);
    // Completes the name less its last letter, "cubic-inche" for cubic-inches. Other names may be
    // proposed as well, so the name is looked for among the proposals. The line end keeps a longer
    // name from passing for it.
    EXPECT_NE(complete("'" + name.substr(0, name.size() - 1) + "'").find(name + "\n"), std::string::npos) << name;
    std::string options = complete(name + " ''");
    for (const input_description& in : d->inputs)
      EXPECT_NE(options.find("--" + std::string(in.name) + "\n"), std::string::npos) << name << " " << in.name;
  }
  EXPECT_EQ(complete("valve-lift --port ''"), "I\ni\nE\ne\n");
  EXPECT_EQ(complete("57 --format ''"), "text\ncsv\ntsv\njson\nnone\n");
  // A range table can be drawn, and set-ups compared on its chart.
  std::string table_options = complete("57 ''");
  for (const char* option : {"--plot\n", "--compare\n"}) EXPECT_NE(table_options.find(option), std::string::npos);
  EXPECT_EQ(complete("cubic-inches ''").find("--plot"), std::string::npos);
}

// ---- The progress line ---------------------------------------------------------

TEST(torvel_calc, shows_progress_only_with_standard_error_on_a_terminal) {
  // Every whole number single precision holds in a row: about two seconds here.
  const std::vector<std::string> long_table = {"60",   "--mph",           "0:16777215:1", "--gear-ratio",
                                               "3.73", "--tire-diameter", "26",           "--format",
                                               "json"};
  session_options watched;
  watched.terminal = true;
  watched.error_on_terminal = true;
  // Standard output is thrown away, so the millions of rows are not gathered and what is read from
  // the terminal is standard error.
  watched.standard_output = session_options::output::discarded;
  watched.limit = std::chrono::minutes(5);
  session_output on_terminal = run_calc(long_table, watched);
  EXPECT_EQ(on_terminal.exit_status, 0);
  // From 0 to 16777215 by 1 makes 16777216 rows, both ends counted, which is the total the
  // progress line must name.
  EXPECT_NE(on_terminal.tty.find(" of 16777216 rows"), std::string::npos) << on_terminal.tty.substr(0, 200);
  // The line is cleared at the end.
  EXPECT_EQ(on_terminal.tty.substr(on_terminal.tty.size() - 4), "\r\033[K");

  // Starts from the watched options, so the output is still thrown away and the limit is the same.
  // The terminal is the one difference between the two runs, and the empty standard error below
  // can be put down to it.
  session_options unwatched = watched;
  unwatched.error_on_terminal = false;
  unwatched.terminal = false;
  session_output plain = run_calc(long_table, unwatched);
  EXPECT_EQ(plain.exit_status, 0);
  EXPECT_EQ(plain.err, "");
}

}  // namespace
}  // namespace torvel::testing
