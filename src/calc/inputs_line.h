// How a calculation in double precision understood its inputs: the line
// "Inputs: temperature 29.4 F (-1.4 C), pressure 29.52 inHg, humidity 60 %"
// that begins its text, and the same as leading columns of CSV and TSV and
// an object of JSON.
#pragma once

#include <string>
#include <vector>

#include <torvel/calc/data_sinks.h>
#include <torvel/kit/description.h>

namespace torvel::calc {

struct understood_input {
  std::string name;
  std::string shown;  // "29.4 F (-1.4 C)", "j607"
  std::string unit;   // the calculation's own unit, for a record's header
  std::string value;  // the value in that unit, as a record writes it (shortest digits), or the word
  bool number = true;
};

// The inputs given, in the description's order; a value that is no number
// with a unit (a list of gears, a tire size) is given as typed. A refused
// input refuses the calculation before anything is written.
std::vector<understood_input> understood_inputs(const calculation_description& d, input_values in);

// "Inputs: temperature 29.4 F (-1.4 C), humidity 60 %\n"; empty for none.
std::string inputs_line(const std::vector<understood_input>& inputs);

// The inputs as leading fields of a record (data_sinks.h).
leading_fields inputs_as_fields(const std::vector<understood_input>& inputs, output_format format);

}  // namespace torvel::calc
