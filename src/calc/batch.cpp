// Many cases of one calculation in one run.
#include <torvel/calc/batch.h>
#include <torvel/calc/batch_lines.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <torvel/calc/did_you_mean.h>
#include <torvel/calc/exit_status.h>
#include <torvel/kit/real_report.h>
#include <torvel/kit/streams.h>

namespace torvel::calc {
namespace {

// ---- Reading the batch ----------------------------------------------------

// The whole batch, from the file or standard input; false, with the line
// that says why in `usage_line`, when it cannot be read.
bool read_all(const std::string& path, std::string& text, std::string& usage_line) {
  // A path of "-" means standard input, so a file really named "-" has to be given another way,
  // such as "./-".
  bool from_input = path == "-";
  std::FILE* file = from_input ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    usage_line = "--batch: cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // The batch is appended to the text in pieces of up to 64 KiB. Nothing is interpreted here: the
  // line ends, CRLF among them, are left for lines_of.
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  // fread gives 0 both at the end of the file and on an error, so ferror tells them apart. The
  // cause is copied before fclose, which may change errno.
  bool failed = std::ferror(file) != 0;
  int cause = errno;
  if (!from_input) std::fclose(file);
  if (failed) {
    usage_line = "--batch: cannot read " + (from_input ? std::string("standard input") : path) + ": " +
                 std::strerror(cause);
    return false;
  }
  return true;
}

// One line of the batch that holds something. Its text is a view into the batch read by run_batch,
// which must outlive it unchanged.
struct batch_line {
  std::size_t number;  // from 1, as an editor counts
  std::string_view text;
};

// The lines that hold anything, each without its line end (LF or CRLF).
std::vector<batch_line> lines_of(std::string_view text) {
  std::vector<batch_line> lines;
  std::size_t number = 0;
  // The last line needs no line end: find then gives npos, the substr takes all that is left, and
  // the empty view set next ends the loop.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // The CR goes before the test for blanks, so that a blank line ending in CRLF is dropped too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") != std::string_view::npos) lines.push_back({number, line});
  }
  return lines;
}

// A line that cannot be read: the usage line names it.
struct malformed {
  std::string why;
};

// The "--batch: " that begins this line is also what run_batch looks for to tell a fault that
// already has its line number from one that does not.
std::string line_problem(std::size_t number, const std::string& why) {
  return "--batch: line " + std::to_string(number) + ": " + why;
}

// The fields of one CSV line (RFC 4180, a record on one line): a field in
// quotes may hold commas and doubled quotes.
std::vector<std::string> csv_fields(std::string_view line) {
  // There is always one field at least, even on an empty line; each comma then adds one.
  std::vector<std::string> fields(1);
  std::size_t i = 0;
  // The bound takes in line.size() itself, so that a comma at the end gives a last empty field:
  // "4," is read as "4" and "".
  while (i <= line.size()) {
    // Taken again on each turn, since emplace_back below may move the fields and leave an earlier
    // reference dangling.
    std::string& field = fields.back();
    // Only a quote that begins a field opens a quoted one; later in a bare field it is an ordinary
    // character. The field "a""b" within quotes gives a"b.
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) throw malformed{"a quoted field is not closed"};
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      if (i < line.size() && line[i] != ',') throw malformed{"text follows a quoted field"};
    } else {
      while (i < line.size() && line[i] != ',') field += line[i++];
    }
    if (i >= line.size()) break;
    ++i;  // the comma
    fields.emplace_back();
  }
  return fields;
}

// One JSON Lines object of inputs: each member's value as text (a number's
// own characters, a string's contents), or none for null.
class json_object_reader {
 public:
  explicit json_object_reader(std::string_view line) : s_(line) {}

  // Reads the whole line as one flat object and throws malformed at the first fault. Members come
  // back in the order of the line, with repeated names kept: json_cases refuses those. at_ only
  // moves forward, so a reader serves for one call.
  std::vector<std::pair<std::string, std::optional<std::string>>> read() {
    std::vector<std::pair<std::string, std::optional<std::string>>> members;
    space();
    expect('{');
    space();
    if (peek() == '}') {
      ++at_;
    } else {
      for (;;) {
        space();
        if (peek() != '"') throw malformed{"an input's name is not a JSON string"};
        std::string name = string();
        space();
        expect(':');
        space();
        members.emplace_back(std::move(name), value());
        space();
        // After a comma the loop asks for another name, so a comma before the closing brace, as in
        // {"bore":4,}, is refused.
        if (peek() == ',') {
          ++at_;
          continue;
        }
        expect('}');
        break;
      }
    }
    space();
    if (at_ != s_.size()) throw malformed{"text follows the object"};
    return members;
  }

 private:
  // The NUL given at the end of the line matches nothing the grammar accepts, so the callers need
  // no test of their own for the end.
  char peek() const { return at_ < s_.size() ? s_[at_] : '\0'; }
  // JSON's white space; a line holds no line feed, but may hold a CR.
  void space() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r')) ++at_;
  }
  void expect(char c) {
    if (peek() != c) throw malformed{std::string("not a JSON object of inputs: '") + c + "' expected"};
    ++at_;
  }

  // The four hexadecimal digits of a \u escape.
  unsigned hex4() {
    unsigned code = 0;
    for (int k = 0; k < 4; ++k, ++at_) {
      char h = peek();
      int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (digit < 0) throw malformed{"a \\u escape without four hexadecimal digits"};
      // Four digits give at most 0xFFFF, so the sum cannot overflow. For 00E9 it runs 0, 0, 14,
      // 233.
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return code;
  }

  // Reads a JSON string with at_ on its opening quote, which the caller has checked, and leaves
  // at_ just past the closing one. The escapes are decoded, so the text is the string's contents
  // and not its spelling.
  std::string string() {
    ++at_;  // the opening quote
    std::string text;
    for (;;) {
      if (at_ >= s_.size()) throw malformed{"a JSON string is not closed"};
      char c = s_[at_++];
      if (c == '"') return text;
      if (static_cast<unsigned char>(c) < 0x20) throw malformed{"a control character in a JSON string"};
      if (c != '\\') {
        text += c;
        continue;
      }
      char e = peek();
      // On a line that ends in a backslash this steps past the end, which does no harm: peek gave
      // NUL, and the default case throws before at_ is used again.
      ++at_;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          text += e;
          break;
        case 'b':
          text += '\b';
          break;
        case 'f':
          text += '\f';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        case 'u': {
          unsigned code = hex4();
          // A character past U+FFFF is two escapes, a surrogate pair; half
          // of one stands for no character (RFC 8259, section 7).
          const malformed half{"a \\u escape of half a surrogate pair"};
          if (code >= 0xD800 && code <= 0xDBFF && s_.substr(at_, 2) == "\\u") {
            at_ += 2;
            unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) throw half;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          // A joined pair is 0x10000 or more by now, so what this catches is a high half with no
          // escape after it, or a low half that comes first.
          if (code >= 0xD800 && code <= 0xDFFF) throw half;
          // Our inputs are numbers and words of ASCII; anything else is kept as UTF-8.
          if (code < 0x80) {
            text += static_cast<char>(code);
          } else if (code < 0x800) {
            // Two bytes, the upper bits in the first and the low six in the second: U+00E9 becomes
            // C3 A9. The branches below add one more byte of six bits each.
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
          } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default:
          throw malformed{"an unknown escape in a JSON string"};
      }
    }
  }

  // Reads one value and stops right after it without looking at what follows. The caller's demand
  // for a comma or a closing brace is what refuses "nullx" or 012, where the number ends after the
  // 0. An object, an array, true and false all fail as no_value.
  std::optional<std::string> value() {
    char c = peek();
    if (c == '"') return string();
    if (s_.substr(at_, 4) == "null") {
      at_ += 4;
      return std::nullopt;
    }
    const malformed no_value{"an input's value is not a number, a string or null"};
    // A JSON number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (!digits()) {
      throw no_value;
    }
    if (peek() == '.') {
      ++at_;
      if (!digits()) throw no_value;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) throw no_value;
    }
    // The number is kept as it was typed, not converted, so that it is read later like any other
    // text of an input and the record can repeat it unchanged.
    return std::string(s_.substr(start, at_ - start));
  }

  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  // Takes the digits here; false when there are none.
  bool digits() {
    std::size_t start = at_;
    while (is_digit(peek())) ++at_;
    return at_ > start;
  }

  std::string_view s_;
  // Where the next character is read; s_ is a view, so the line must outlive the reader.
  std::size_t at_ = 0;
};

// Where an input of the description is, by its name; npos for none.
std::size_t input_index(const calculation_description& d, std::string_view name) {
  for (std::size_t i = 0; i < d.inputs.size(); ++i)
    if (d.inputs[i].name == name) return i;
  return std::string_view::npos;
}

std::string no_input(const calculation_description& d, std::string_view name) {
  std::vector<std::string> names;
  for (const input_description& in : d.inputs) names.emplace_back(in.name);
  return "\"" + std::string(name) + "\" is no input of " + std::string(d.name) + " (torvel-calc " +
         std::string(d.name) + " --help lists them)" + did_you_mean(name, names);
}

// One case as typed. `texts` has as many entries as the description has inputs, in the same order,
// whatever the order of the CSV header or of the JSON members.
struct batch_case {
  std::size_t line;
  std::vector<std::optional<std::string>> texts;  // by input, none where left out
};

// Takes the first line as the header and each later one as a case; `lines` must not be empty.
// Faults in the header are thrown without a line number, which run_batch adds, while faults in a
// case get theirs here. A header alone gives no cases.
std::vector<batch_case> csv_cases(const calculation_description& d, const std::vector<batch_line>& lines) {
  std::vector<batch_case> cases;
  std::vector<std::size_t> columns;  // the input of each field
  std::vector<std::string> header = csv_fields(lines.front().text);
  for (const std::string& name : header) {
    std::size_t at = input_index(d, name);
    if (at == std::string_view::npos) throw malformed{no_input(d, name)};
    for (std::size_t seen : columns)
      if (seen == at) throw malformed{"\"" + name + "\" is named twice"};
    columns.push_back(at);
  }
  for (std::size_t k = 1; k < lines.size(); ++k) {
    try {
      std::vector<std::string> fields = csv_fields(lines[k].text);
      // The count must match before the loop below uses a field's position as an index into
      // columns.
      if (fields.size() != columns.size())
        throw malformed{std::to_string(fields.size()) + " fields where the header has " + std::to_string(columns.size())};
      batch_case c{lines[k].number, std::vector<std::optional<std::string>>(d.inputs.size())};
      // An empty field leaves its input out, quoted or not. With the header "stroke,bore", the
      // line "3.48," sets stroke and leaves bore out. In JSON Lines an empty string is instead
      // handed on as an empty text.
      for (std::size_t f = 0; f < fields.size(); ++f)
        if (!fields[f].empty()) c.texts[columns[f]] = std::move(fields[f]);
      cases.push_back(std::move(c));
    } catch (malformed& m) {
      // The fault is caught by reference, so the bare throw passes on the same object with its
      // line number added.
      m.why = line_problem(lines[k].number, m.why);
      throw;
    }
  }
  return cases;
}

// Makes one case of each line, the first included, since JSON Lines has no header. Each line may
// name its inputs in its own order and leave out others.
std::vector<batch_case> json_cases(const calculation_description& d, const std::vector<batch_line>& lines) {
  std::vector<batch_case> cases;
  for (const batch_line& line : lines) {
    try {
      batch_case c{line.number, std::vector<std::optional<std::string>>(d.inputs.size())};
      // Names are marked apart from the texts because null leaves a text empty: without the marks,
      // {"bore":null,"bore":4} would pass as one bore.
      std::vector<bool> named(d.inputs.size(), false);
      for (auto& [name, value] : json_object_reader(line.text).read()) {
        std::size_t at = input_index(d, name);
        if (at == std::string_view::npos) throw malformed{no_input(d, name)};
        if (named[at]) throw malformed{"\"" + name + "\" is named twice"};
        named[at] = true;
        c.texts[at] = std::move(value);
      }
      cases.push_back(std::move(c));
    } catch (malformed& m) {
      m.why = line_problem(line.number, m.why);
      throw;
    }
  }
  return cases;
}

// ---- One case's record ----------------------------------------------------

// What one case reports: its single results, and the first reason it was refused.
class case_sink final : public counted_sink {
 public:
  // Every result starts as not shown. That is what tells a result never reported, left empty or
  // null in the record, from one that is really 0.
  explicit case_sink(std::size_t results) : values_(results), shown_(results, false) {}

  void text(std::string_view) override {}
  void figures(const figure_line& line) override {
    std::span<const stored> values = line.values();
    // `first` is the index of the line's first figure among the results, so a calculation may
    // report them over several lines. Figures past the last result are dropped.
    for (std::size_t i = 0; i < values.size() && line.first() + i < values_.size(); ++i) {
      values_[line.first() + i] = static_cast<double>(values[i].value());
      shown_[line.first() + i] = true;
    }
  }
  void real_figures(std::size_t first, std::span<const double> values) override {
    // Set for the whole case: append_record then writes all its results through append_real.
    in_double_ = true;
    for (std::size_t i = 0; i < values.size() && first + i < values_.size(); ++i) {
      values_[first + i] = values[i];
      shown_[first + i] = true;
    }
  }
  // A table of a calculation that gives one or the other (dial-in over a
  // range of temperature) has no place in a record.
  void headers(std::string_view) override { refuse("a range gives a table, and a case of a batch is one record"); }
  void row(const figure_line&) override {}
  void refused(std::string_view cause) override { refuse(cause); }
  void table_message(std::string_view line) override {
    // The reason becomes a field within a record, so the message's own line end is taken off.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    refuse(line);
  }
  void note(std::string_view lines) override { say(lines); }
  // Tells a calculation under way that standard output has failed, so that it need not go on.
  bool stopped() const override { return result_stream().error() != 0; }

  void refuse(std::string_view cause) {
    // The first reason stands and later ones are dropped. An empty reason_ is also what marks a
    // case as not refused, in its record and in the exit status.
    if (reason_.empty()) reason_ = cause;
  }

  std::vector<double> values_;
  std::vector<bool> shown_;
  bool in_double_ = false;
  std::string reason_;
};

// The columns are the inputs, the results and the reason, in the order append_record writes its
// fields; the two must change together. JSON records carry their own names and have no header.
void append_header(std::string& to, const calculation_description& d, output_format format) {
  char separator = separator_of(format);
  for (const input_description& in : d.inputs) {
    append_field(to, in.name, format);
    to += separator;
  }
  for (const result_description& r : d.results) {
    append_heading(to, r);
    to += separator;
  }
  to += "reason\n";
}

// Writes one case as a single line ending in a line feed. `digits` holds the decimals of each
// result, by the same index as d.results. Results already reported are written even when the case
// was refused, with the reason beside them.
void append_record(std::string& to, const calculation_description& d, output_format format, const batch_case& c,
                   const case_sink& out, const std::vector<int>& digits) {
  auto append_value = [&](std::size_t i) {
    if (out.in_double_) {
      append_real(to, out.values_[i], digits[i]);
    } else {
      append_fixed(to, out.values_[i], digits[i]);
    }
  };
  if (format == output_format::json) {
    to += "{\"line\":" + std::to_string(c.line) + ",\"inputs\":{";
    bool first = true;
    for (std::size_t i = 0; i < d.inputs.size(); ++i) {
      // A JSON record omits an input that was left out, but lists every result, with null for one
      // not reported. The comma hangs on `first` and not on i, since the first inputs may be the
      // ones left out.
      if (!c.texts[i]) continue;
      if (!first) to += ',';
      first = false;
      append_json_string(to, d.inputs[i].name);
      to += ':';
      append_json_string(to, *c.texts[i]);
    }
    to += "},\"results\":[";
    for (std::size_t i = 0; i < d.results.size(); ++i) {
      if (i > 0) to += ',';
      append_json_named(to, d.results[i]);
      to += ",\"value\":";
      if (out.shown_[i]) {
        append_value(i);
      } else {
        to += "null";
      }
      to += '}';
    }
    to += "],\"reason\":";
    if (out.reason_.empty()) {
      to += "null";
    } else {
      append_json_string(to, out.reason_);
    }
    to += "}\n";
    return;
  }
  char separator = separator_of(format);
  for (std::size_t i = 0; i < d.inputs.size(); ++i) {
    if (c.texts[i]) append_field(to, *c.texts[i], format);
    // The separator is written even after an empty field, so that every record has as many fields
    // as the header; the reason always follows the last one.
    to += separator;
  }
  for (std::size_t i = 0; i < d.results.size(); ++i) {
    if (out.shown_[i]) append_value(i);
    to += separator;
  }
  append_field(to, out.reason_, format);
  to += '\n';
}

}  // namespace

// Runs the same reader as a batch does and turns its exception into a value. `why` has no line
// number, as a lone line has none.
std::variant<std::vector<std::string>, line_fault> read_csv_line(std::string_view line) {
  try {
    return csv_fields(line);
  } catch (const malformed& m) {
    return line_fault{m.why};
  }
}

std::variant<json_members, line_fault> read_json_line(std::string_view line) {
  try {
    return json_object_reader(line).read();
  } catch (const malformed& m) {
    return line_fault{m.why};
  }
}

std::string refused_input_line(const calculation_description& d, std::span<const input_value> values,
                               const counted_sink::refused_value& refused) {
  std::string option = "--" + std::string(refused.input);
  if (refused.of_value) {
    // An unknown name gives npos, which is larger than any size, so the test below also sends that
    // case to the general line at the end.
    std::size_t at = input_index(d, refused.input);
    if (at < values.size() && values[at].given)
      return option + ": \"" + std::string(values[at].text) + "\" " + std::string(refused.problem);
  }
  return std::string(d.name) + ": " + option + " " + std::string(refused.problem);
}

// Every line is read and checked before the first byte is written, which is why a malformed line
// leaves standard output untouched. A case refused for its values is different: it gets its record
// with a reason, and the run goes on.
int run_batch(const calculation_description& d, output_format format, const std::string& path,
              const case_reader& read, std::string& usage_line) {
  std::string text;
  if (!read_all(path, text, usage_line)) return code(exit_status::usage);
  // The lines are views into `text`, which must stay as it is until the cases are made; the cases
  // hold copies of their own.
  std::vector<batch_line> lines = lines_of(text);
  std::vector<batch_case> cases;
  // An empty or blank batch is no error: it gives no cases, the header alone in CSV or TSV,
  // nothing in JSON, and the status of success.
  if (!lines.empty()) {
    try {
      // The first line decides for the whole batch: a brace as its first character past the blanks
      // means JSON Lines, anything else a CSV header. The search always finds one, because
      // lines_of keeps no blank line.
      bool json_lines = lines.front().text[lines.front().text.find_first_not_of(" \t")] == '{';
      cases = json_lines ? json_cases(d, lines) : csv_cases(d, lines);
    } catch (const malformed& m) {
      // The header's own faults are the first line's.
      usage_line = m.why.rfind("--batch: ", 0) == 0 ? m.why : line_problem(lines.front().number, m.why);
      return code(exit_status::usage);
    }
  }

  std::vector<int> digits;
  for (const result_description& r : d.results) digits.push_back(figure_digits(r.format));
  std::string record;
  if (format != output_format::json) {
    append_header(record, d, format);
    result_stream().write(record);
  }
  bool any_refused = false;
  std::vector<input_value> values;
  values.reserve(d.inputs.size());
  for (const batch_case& c : cases) {
    // A new sink for each case, so that no result or reason carries over from the case before.
    case_sink out(d.results.size());
    values.clear();
    // The values may point into c.texts, which stays in place until the record is written. A case
    // refused here is never computed, so its record holds the inputs and the reason with no
    // results.
    std::optional<std::string> why = read(c.texts, values);
    if (why) {
      out.refuse(*why);
    } else {
      d.compute(values, out);
      // Asked after compute, since the sink only notes which input was refused. A reason the
      // calculation gave itself came first and is kept.
      if (out.refused_input().any) out.refuse(refused_input_line(d, values, out.refused_input()));
    }
    any_refused = any_refused || !out.reason_.empty();
    record.clear();
    append_record(record, d, format, c, out, digits);
    result_stream().write(record);
    // Once standard output has failed no later record can arrive, so the remaining cases are not
    // computed. The status below does not tell of it; run() in calc.cpp finds the failure when it
    // flushes.
    if (result_stream().error() != 0) break;
  }
  return code(any_refused ? exit_status::refused : exit_status::success);
}

}  // namespace torvel::calc
