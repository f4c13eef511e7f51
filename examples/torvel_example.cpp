// A program built on libtorvel: a few of TORVEL's figures, worked out by the
// library's formulas from float inputs and printed with its exact formatter,
// and one calculation run through its description, so every digit is the
// one the interactive program prints for the same answers (choices 3, 5, 6,
// 46, 68, 72 and 84). With `csv`, `tsv` or `json` it writes instead a
// range table found in the catalogue as records, as torvel-calc writes them
// (`torvel-calc rod-stroke-ratio-range --rod-length 5.7:6.2:0.1 --stroke 3.48
// --format csv`).
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include <torvel/torvel.h>

// Keeps what a described calculation reports to standard output as the
// program writes it, and why there is no result when there is none.
class collected : public torvel::result_sink {
 public:
  std::string output;
  std::string problems;

  void text(std::string_view lines) override { output += lines; }
  void figures(const torvel::figure_line& line) override { add(line); }
  void headers(std::string_view lines) override { output += lines; }
  void row(const torvel::figure_line& line) override { add(line); }
  void refused(std::string_view cause) override { (problems += cause) += '\n'; }
  void table_message(std::string_view line) override { problems += line; }
  void note(std::string_view lines) override { output += lines; }

 private:
  void add(const torvel::figure_line& line) {
    std::size_t start = output.size();
    output.resize(start + line.most());
    output.resize(static_cast<std::size_t>(line.make(output.data() + start) - output.data()));
  }
};

// The rod-stroke ratio over rod lengths from 5.7 to 6.2 inches by 0.1, for a
// 3.48 inch stroke, as records on standard output.
int write_records(std::string_view format_name) {
  torvel::record_format format = format_name == "json"  ? torvel::record_format::json
                                 : format_name == "tsv" ? torvel::record_format::tsv
                                                        : torvel::record_format::csv;
  const torvel::calculation_description* table = torvel::find_calculation("rod-stroke-ratio-range");
  if (table == nullptr) {
    std::fputs("torvel_example: no rod-stroke-ratio-range in the catalogue\n", stderr);
    return 1;
  }
  // HIGHEST raised as the interactive tables raise it, so 6.2 is not lost
  // to the rounding of the lengths swept.
  torvel::range lengths(torvel::stored(5.7f), torvel::with_allowance(torvel::stored(6.2f)), torvel::stored(0.1f));
  const torvel::input_value inputs[] = {lengths, torvel::stored(3.48f)};
  torvel::stream_output out(std::cout);
  torvel::record_sink records(*table, format, out);
  table->compute(torvel::input_values(inputs), records);
  records.finish();
  std::cout.flush();
  if (out.failed()) {
    std::perror("torvel_example: cannot write the records");
    return 1;
  }
  return records.refused_any() ? 1 : 0;
}

int main(int argc, char** argv) {
  using torvel::formatted;
  if (argc > 1) return write_records(argv[1]);
  std::string text;

  // A 4 inch bore and a 3.48 inch stroke, eight cylinders.
  float cubic_inches = torvel::geometry::displacement(4.0f, 3.48f, 8.0f).value();
  text += formatted("%4.3f\n", cubic_inches);
  float bore = torvel::geometry::bore_for(3.48f, 350.0f, 8.0f).value();
  text += formatted("Needed Bore is %2.4f inches\n", bore);

  // The stroke for a 4 inch bore and 350 cubic inches over eight cylinders,
  // through the calculation's description: its inputs in the order listed there.
  const torvel::calculation_description& needed_stroke = torvel::geometry::needed_stroke_calc;
  const torvel::input_value inputs[] = {torvel::stored(4.0f), torvel::stored(350.0f), torvel::stored(8.0f)};
  collected stroke;
  needed_stroke.compute(torvel::input_values(inputs), stroke);
  if (!stroke.problems.empty()) {
    std::fprintf(stderr, "torvel_example: %s: %s", std::string(needed_stroke.name).c_str(), stroke.problems.c_str());
    return 1;
  }
  text += stroke.output;

  // 300 horsepower in a car and driver of 3000 pounds.
  float mph = torvel::vehicle::quarter_mile_mph(300.0f, 3000.0f).value();
  text += formatted("Estimated MPH is %3.2f.\n", mph);

  // 400 horsepower measured at 60 degrees, wanted at 90.
  float corrected = torvel::corrections::corrected_horsepower(torvel::corrections::temperature, 60.0f, 90.0f, 400.0f).value();
  text += formatted("NEW Horsepower is %4.2f.\n", corrected);

  float psi = 14.7f;
  float mercury = torvel::corrections::psi_to_inches_of_mercury(psi).value();
  text += formatted("%3.2f PSI = %3.3f inches of Mercury\n", psi, mercury);

  // A 195/75 tire on a 16 inch wheel.
  float diameter = torvel::drivetrain::tire_diameter(195.0f, 75.0f, 16.0f).value();
  text += formatted("Tire Diameter is %4.2f\n", diameter);

  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::perror("torvel_example: cannot write the figures");
    return 1;
  }
  return 0;
}
