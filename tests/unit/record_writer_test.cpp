// libtorvel's record writer: the escaping of words (JSON escapes every
// control character as RFC 8259 asks, CSV quotes as RFC 4180 does, TSV
// writes the backslash escapes its readers take), and record_sink used as a
// library user uses it, into a string or a stream of their own.
#include <torvel/kit/records.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <torvel/catalogue/catalogue.h>
#include <torvel/kit/range_table.h>

namespace torvel {
namespace {

// One input and the text expected from each format. The members are std::string, not const char*,
// so that a case can hold a NUL byte and still be compared over its full length.
struct escaped {
  std::string words;
  std::string json;
  std::string csv;
  std::string tsv;
};

TEST(record_writer, escapes_words_as_each_format_asks) {
  // In the second case JSON puts a backslash before both the quotes and the backslash, CSV doubles
  // the quotes, wraps the field and leaves the backslash alone, and TSV doubles only the
  // backslash. The length 4 in the NUL case keeps the zero byte, at which a plain literal would
  // end. JSON is also expected to escape 0x7f, which RFC 8259 does not demand.
  const escaped cases[] = {
      {"plain words", "\"plain words\"", "plain words", "plain words"},
      {"a \"quote\" and \\", "\"a \\\"quote\\\" and \\\\\"", "\"a \"\"quote\"\" and \\\"", "a \"quote\" and \\\\"},
      {"one, two", "\"one, two\"", "\"one, two\"", "one, two"},
      {"line\nend", "\"line\\nend\"", "\"line\nend\"", "line\\nend"},
      {"cr\rtab\t", "\"cr\\rtab\\t\"", "\"cr\rtab\t\"", "cr\\rtab\\t"},
      {"\b\f", "\"\\b\\f\"", "\b\f", "\b\f"},
      {std::string("nul\0", 4) + "\x01\x1f\x7f", "\"nul\\u0000\\u0001\\u001f\\u007f\"",
       std::string("nul\0", 4) + "\x01\x1f\x7f", std::string("nul\0", 4) + "\x01\x1f\x7f"},
      {"", "\"\"", "", ""},
  };
  for (const escaped& c : cases) {
    SCOPED_TRACE(c.json);
    std::string json, csv, tsv;
    append_json_string(json, c.words);
    append_field(csv, c.words, record_format::csv);
    append_field(tsv, c.words, record_format::tsv);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(csv, c.csv);
    EXPECT_EQ(tsv, c.tsv);
  }
}

TEST(record_writer, writes_a_double_figure_that_rounds_to_zero_without_its_sign) {
  // The sign goes only when the rounded figure is zero: -0.0004 to 3 digits loses it, -0.6 to 0
  // digits becomes -1 and keeps it. 1.25 is exact in binary, so it is a true tie and goes to the
  // even digit, 1.2.
  const struct {
    double value;
    int digits;
    const char* written;
  } cases[] = {{-0.0004, 3, "0.000"}, {-0.0, 0, "0"}, {-0.6, 0, "-1"}, {1.25, 1, "1.2"}, {-12.345, 2, "-12.35"}};
  for (const auto& c : cases) {
    std::string text;
    append_real(text, c.value, c.digits);
    EXPECT_EQ(text, c.written) << c.value;
  }
}

// Keeps each piece handed over with what was said to close the document after it.
class pieces_output final : public record_output {
 public:
  // First the bytes of a piece, then its closing, in the order of the calls.
  std::vector<std::pair<std::string, std::string>> pieces;
  void write(std::string_view bytes, std::string_view closing) override {
    pieces.emplace_back(std::string(bytes), std::string(closing));
  }
  // Joins the bytes alone. The closings stay out, so the result is a whole document only if the
  // sink wrote its end as bytes too.
  std::string all() const {
    std::string text;
    for (const auto& p : pieces) text += p.first;
    return text;
  }
};

// Whether `text` is one JSON value whose brackets and braces all close,
// strings aside, ending in a line end.
bool closed_document(const std::string& text) {
  // A stack of the brackets still open: for {"a":[1]} it grows to {[ and shrinks back to empty.
  // Commas, keys and numbers are not checked.
  std::string open;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == '{' || c == '[') open += c;
    if (c == '}' || c == ']') {
      // The test for empty comes first because back() on an empty string is undefined.
      if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return false;
      open.pop_back();
      // Once the outermost bracket closes, only a single line end may follow; a second value or
      // stray text fails.
      if (open.empty() && text.substr(i + 1) != "\n") return false;
    }
  }
  // The ending also turns down an empty text, which has nothing open, and a document whose
  // outermost value is an array.
  return open.empty() && !in_string && text.ends_with("}\n");
}

// Throws on an unknown name, so a misspelt one fails the test with that name in the message
// instead of dereferencing null.
const calculation_description& named(std::string_view name) {
  const calculation_description* d = find_calculation(name);
  if (d == nullptr) throw std::runtime_error("no calculation " + std::string(name));
  return *d;
}

// Needs a fresh `out` for each run, as the pieces of an earlier one would be joined in front.
// finish() must come before all(), which sees only what has been handed over so far.
std::string run(const calculation_description& d, record_format format, std::span<const input_value> inputs,
                pieces_output& out) {
  record_sink records(d, format, out);
  d.compute(inputs, records);
  records.finish();
  return out.all();
}

TEST(record_sink, writes_results_and_tables_as_each_format_asks) {
  // Three rows, 5.7, 5.8 and 5.9; the allowance keeps the last one in despite the rounding of the
  // added steps. The first ratio is 5.7 / 3.48 = 1.638.
  range lengths(stored(5.7f), with_allowance(stored(5.9f)), stored(0.1f));
  const input_value engine[] = {stored(4.0f), stored(3.48f), stored(8.0f)};
  const input_value table[] = {lengths, stored(3.48f)};
  const input_value no_bore[] = {stored(0.0f), stored(350.0f), stored(8.0f)};
  struct case_ {
    const char* calculation;
    std::span<const input_value> inputs;
    record_format format;
    const char* records;
  } cases[] = {
      {"cubic-inches", engine, record_format::csv, "engine-size (cubic inches)\n349.849\n"},
      {"cubic-inches", engine, record_format::json,
       "{\"name\":\"cubic-inches\",\"choice\":3,\"results\":[{\"name\":\"engine-size\",\"unit\":\"cubic "
       "inches\",\"value\":349.849}]}\n"},
      {"rod-stroke-ratio-range", table, record_format::tsv,
       "rod-stroke-ratio\tstroke (inches)\trod-length (inches)\n1.638\t3.480\t5.7000\n1.667\t3.480\t5.8000\n"
       "1.695\t3.480\t5.9000\n"},
      {"rod-stroke-ratio-range", table, record_format::json,
       "{\"name\":\"rod-stroke-ratio-range\",\"choice\":15,\"results\":[],\"columns\":[{\"name\":\"rod-stroke-"
       "ratio\",\"unit\":\"\"},{\"name\":\"stroke\",\"unit\":\"inches\"},{\"name\":\"rod-length\",\"unit\":"
       "\"inches\"}],\"rows\":[\n[1.638,3.480,5.7000],\n[1.667,3.480,5.8000],\n[1.695,3.480,5.9000]\n]}\n"},
      // A refused result: no record in CSV, its reason beside null in JSON.
      {"needed-stroke", no_bore, record_format::csv, ""},
      {"needed-stroke", no_bore, record_format::json,
       "{\"name\":\"needed-stroke\",\"choice\":6,\"results\":[{\"name\":\"stroke\",\"unit\":\"inches\","
       "\"value\":null,\"reason\":\"the bore is 0\"}]}\n"},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.calculation);
    // Both table cases share this range and a sweep moves its x past the last row, so it is set
    // back before each case.
    lengths = range(stored(5.7f), with_allowance(stored(5.9f)), stored(0.1f));
    pieces_output out;
    EXPECT_EQ(run(named(c.calculation), c.format, c.inputs, out), c.records);
  }
}

// Stopped after any piece, a program ends the document with what it was
// told last: the bytes so far and that closing are a whole document.
TEST(record_sink, tells_with_each_piece_what_closes_the_document) {
  range sizes(stored(300.0f), with_allowance(stored(400.0f)), stored(25.0f));
  // Longer than some of the calculations need; each run takes only as many values from the front
  // as its description lists.
  const input_value both[] = {stored(350.0f), stored(8.0f), stored(400.0f), stored(6000.0f)};
  const input_value table[] = {sizes, stored(8.0f), stored(1.0f)};
  const struct {
    const char* calculation;
    std::span<const input_value> inputs;
  } cases[] = {{"airflow-estimate", both}, {"airflow-over-size-range", table}, {"cubic-inches", both}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calculation);
    sizes = range(stored(300.0f), with_allowance(stored(400.0f)), stored(25.0f));
    pieces_output out;
    // cubic-inches, for one, takes three inputs, so it gets 350, 8 and 400 and not the 6000.
    std::string whole = run(named(c.calculation), record_format::json, c.inputs.first(named(c.calculation).inputs.size()), out);
    ASSERT_TRUE(closed_document(whole)) << whole;
    std::string so_far;
    for (std::size_t i = 0; i < out.pieces.size(); ++i) {
      so_far += out.pieces[i].first;
      EXPECT_TRUE(closed_document(so_far + out.pieces[i].second)) << "after piece " << i << ": " << so_far << "|"
                                                                  << out.pieces[i].second;
    }
    // After the last piece nothing is left to close, so the document must already be complete in
    // its bytes.
    EXPECT_TRUE(out.pieces.back().second.empty());
  }
}

TEST(record_sink, puts_a_callers_fields_before_each_record) {
  range lengths(stored(5.7f), with_allowance(stored(5.8f)), stored(0.1f));
  const input_value table[] = {lengths, stored(3.48f)};
  leading_fields lead;
  // An empty unit leaves the bare name, with no brackets after it. The caller adds the comma after
  // each leading field, in the header and in the record alike.
  append_heading(lead.header, {"set-up", "", ""});
  lead.header += ',';
  append_field(lead.record, "short, \"rod\"", record_format::csv);
  lead.record += ',';
  pieces_output out;
  record_sink records(named("rod-stroke-ratio-range"), record_format::csv, out);
  // Set before compute, because the header line and the rows written from there on must carry the
  // fields.
  records.lead_with(lead);
  named("rod-stroke-ratio-range").compute(input_values(table), records);
  records.finish();
  EXPECT_EQ(out.all(),
            "set-up,rod-stroke-ratio,stroke (inches),rod-length (inches)\n"
            "\"short, \"\"rod\"\"\",1.638,3.480,5.7000\n\"short, \"\"rod\"\"\",1.667,3.480,5.8000\n");
  EXPECT_FALSE(records.refused_any());
}

TEST(record_sink, keeps_the_causes_of_refusals) {
  const input_value no_bore[] = {stored(0.0f), stored(350.0f), stored(8.0f)};
  std::ostringstream text;
  stream_output out(text);
  record_sink records(named("needed-stroke"), record_format::csv, out);
  named("needed-stroke").compute(input_values(no_bore), records);
  records.finish();
  EXPECT_TRUE(records.refused_any());
  // CSV has no place for a reason and the text stays empty, so here the cause can be learnt only
  // from the sink.
  EXPECT_EQ(records.causes(), std::vector<std::string>{"the bore is 0"});
  EXPECT_EQ(text.str(), "");
}

// A stream that fails stops the table: no row is computed for nothing.
TEST(record_sink, stops_a_table_once_its_stream_fails) {
  std::ostringstream text;
  stream_output out(text);
  const calculation_description& d = named("rod-stroke-ratio-range");
  // A sweep of many millions of rows if it ran on, so a sink that missed the failure would far
  // exceed the bound below.
  range lengths(stored(1.0f), with_allowance(stored(100000.0f)), stored(0.001f));
  const input_value table[] = {lengths, stored(3.48f)};
  // Breaks the stream from within the sweep, as compute reaches this row() through the virtual
  // call.
  struct failing_after : public record_sink {
    using record_sink::record_sink;
    std::ostringstream* stream = nullptr;
    void row(const figure_line& line) override {
      // The base goes first, so the tenth row is written and counted before the stream turns bad.
      record_sink::row(line);
      if (rows() == 10) stream->setstate(std::ios::badbit);
    }
  } records(d, record_format::csv, out);
  // The inherited constructor leaves this null, and row() dereferences it at the tenth row, so it
  // must be set before compute.
  records.stream = &text;
  d.compute(input_values(table), records);
  records.finish();
  EXPECT_TRUE(records.stopped());
  // The failure comes after row 10 is written, so one more row may be tried before it is noticed:
  // 11 at most.
  EXPECT_LE(records.rows(), 11u);
}

}  // namespace
}  // namespace torvel
