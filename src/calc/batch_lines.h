// The line readers of torvel-calc --batch (batch.cpp), reached from outside
// it so that the fuzzer can feed them any line: a CSV line's fields and a
// JSON Lines object's members, or why the line cannot be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace torvel::calc {

// Why a line cannot be read ("a quoted field is not closed"), as the
// usage line gives it after "--batch: line N: ".
struct line_fault {
  std::string why;
};

// The fields of one CSV line without its line end (RFC 4180, a record on
// one line): a field in quotes may hold commas and doubled quotes.
std::variant<std::vector<std::string>, line_fault> read_csv_line(std::string_view line);

// One JSON Lines object of inputs, without its line end: each member's name
// with its value as text (a number's own characters, a string's contents),
// none for null, in the order of the line.
using json_members = std::vector<std::pair<std::string, std::optional<std::string>>>;
std::variant<json_members, line_fault> read_json_line(std::string_view line);

}  // namespace torvel::calc
