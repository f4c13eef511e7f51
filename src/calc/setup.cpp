/*
 * Merges the values of a set-up file into the command line as --name=value options, so that they
 * can be read like typed ones. The arguments are scanned first, then the file is read and checked
 * against the calculation, and only then are its values added. The first problem found is put in
 * `problem` and ends the work.
 */
#include <torvel/calc/setup.h>

#include <algorithm>
#include <string_view>
#include <variant>

#include <torvel/kit/setup_file.h>

namespace torvel::calc {
namespace {

std::string option_name(std::string_view argument) { return std::string(argument.substr(0, argument.find('='))); }

}  // namespace

setup_arguments with_setup(const calculation_description& d, int argc, char** argv) {
  setup_arguments out;
  std::optional<std::string> path;
  std::vector<std::string> given;
  std::vector<std::string> rest;
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    // The `--` itself goes to `rest` too, so the file's options can be put ahead of it and still
    // count as options.
    if (i >= 2 && argument == "--") {
      // The options end here: what follows stays as it is.
      for (; i < argc; ++i) rest.emplace_back(argv[i]);
      break;
    }
    if (i >= 2 && (argument == "--setup" || argument.starts_with("--setup="))) {
      if (path) {
        out.problem = "--setup: given more than once";
        return out;
      }
      if (argument == "--setup") {
        // A path that starts with -- can only be given as --setup=PATH.
        if (i + 1 == argc || std::string_view(argv[i + 1]).starts_with("--")) {
          out.problem = "--setup: no value follows it";
          return out;
        }
        path = argv[++i];
      } else {
        path = std::string(argument.substr(8));
      }
      if (path->empty()) {
        out.problem = "--setup: the value is empty";
        return out;
      }
      continue;
    }
    if (i >= 2 && argument.starts_with("--")) given.push_back(option_name(argument));
    out.kept.emplace_back(argument);
  }
  // Without --setup, `used` stays false and `argv` empty, so the caller's own arguments stand.
  if (!path) return out;
  out.used = true;
  auto read = read_setup_file(*path);
  auto say_problem = [&out, &path](const setup_problem& p) {
    out.problem = "--setup: " + *path + (p.line > 0 ? " line " + std::to_string(p.line) : std::string()) + ": " +
                  p.cause;
  };
  if (const setup_problem* p = std::get_if<setup_problem>(&read)) {
    say_problem(*p);
    return out;
  }
  const setup& file = std::get<setup>(read);
  if (std::optional<setup_problem> p = unknown_input(file, d)) {
    say_problem(*p);
    return out;
  }
  out.name = file.name;
  for (const setup_value& v : file.values) {
    std::string option = "--" + v.input;
    if (std::find(given.begin(), given.end(), option) != given.end()) continue;  // the command line wins
    out.kept.push_back(option + "=" + v.text);
  }
  out.kept.insert(out.kept.end(), rest.begin(), rest.end());
  // Taken last, as these pointers lead into the strings of `kept`, which adding another could
  // move.
  for (std::string& a : out.kept) out.argv.push_back(a.data());
  return out;
}

}  // namespace torvel::calc
