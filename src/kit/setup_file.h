// A set-up kept in a TOML file: the inputs of a calculation as keys, each
// value as it would be typed on the command line, units allowed.
//
//     name = "drag car, 3.73"
//     bore = "4.030in"
//     stroke = 3.48
//     tire-diameter = "275/40R17"
//     gears = [2.97, 2.07, 1.43, 1.00, 0.84]
//
// A string is taken as typed; a number as the shortest decimal that reads
// back to the same double, so that reading it again as a typed number gives
// the figures the number written in the file gives; an array of numbers or
// strings is its items joined by commas (a gear list). `name` names the
// set-up. Tables, booleans, dates and nested arrays are refused, naming the
// line, as is a file that is not TOML.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <torvel/kit/description.h>

namespace torvel {

struct setup_value {
  std::string input;  // the key, as the command line spells the input
  std::string text;   // the value as it would be typed
  long line;          // where the key stands in the file, from 1
};

struct setup {
  std::optional<std::string> name;
  std::vector<setup_value> values;  // in the order of the file
};

// What is wrong with a set-up file, and the line where it is wrong (0 when
// the fault is of no line: a file that cannot be read).
struct setup_problem {
  long line = 0;
  std::string cause;
};

// The set-up in `text`, the contents of the file `file_name`.
std::variant<setup, setup_problem> read_setup(std::string_view text, std::string_view file_name);

// The set-up in the file at `path`.
std::variant<setup, setup_problem> read_setup_file(const std::string& path);

// The first value of `kept` that is no input of `calculation`, as a problem
// naming its line and the input.
std::optional<setup_problem> unknown_input(const setup& kept, const calculation_description& calculation);

}  // namespace torvel
