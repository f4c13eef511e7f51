// Set-ups read from TOML files with toml++ (header-only, so that nothing of
// it is linked into the program beyond this reader).
#include <torvel/kit/setup_file.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <torvel/platform/fd_io.h>

namespace torvel {

namespace {

long line_of(const toml::node& node) { return static_cast<long>(node.source().begin.line); }

// The shortest decimal that reads back to `value`.
std::string decimal(double value) {
  char text[64];
  auto [end, fault] = std::to_chars(text, text + sizeof text, value);
  (void)fault;  // 64 characters always hold a double
  return std::string(text, end);
}

// A scalar as it would be typed, or none for a kind a command line has no form for.
std::optional<std::string> typed_text(const toml::node& node) {
  if (auto s = node.as_string()) return s->get();
  if (auto i = node.as_integer()) return std::to_string(i->get());
  if (auto f = node.as_floating_point()) {
    if (!std::isfinite(f->get())) return std::nullopt;
    return decimal(f->get());
  }
  return std::nullopt;
}

setup_problem problem(long line, std::string cause) { return {line, std::move(cause)}; }

}  // namespace

std::variant<setup, setup_problem> read_setup(std::string_view text, std::string_view file_name) {
  toml::table table;
  try {
    table = toml::parse(text, file_name);
  } catch (const toml::parse_error& fault) {
    return problem(static_cast<long>(fault.source().begin.line),
                   "is not TOML: " + std::string(fault.description()));
  }
  setup kept;
  for (const auto& [key, node] : table) {
    std::string input(key.str());
    long line = static_cast<long>(key.source().begin.line);
    if (input == "name") {
      if (!node.is_string()) return problem(line, "name is not a text in quotes");
      kept.name = node.as_string()->get();
      continue;
    }
    std::optional<std::string> value;
    if (const toml::array* items = node.as_array()) {
      std::string joined;
      for (const toml::node& item : *items) {
        std::optional<std::string> one = typed_text(item);
        if (!one) return problem(line_of(item), input + " holds an item that is not a number or a text");
        joined += (joined.empty() ? "" : ",") + *one;
      }
      if (items->empty()) return problem(line, input + " is an empty list");
      value = joined;
    } else {
      value = typed_text(node);
    }
    if (!value) return problem(line, input + " is not a number, a text or a list of them");
    kept.values.push_back({input, *value, line});
  }
  std::stable_sort(kept.values.begin(), kept.values.end(),
                   [](const setup_value& a, const setup_value& b) { return a.line < b.line; });
  return kept;
}

std::variant<setup, setup_problem> read_setup_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return problem(0, "cannot be opened: " + std::string(std::strerror(errno)));
  std::string contents;
  char chunk[16 * 1024];
  for (;;) {
    ssize_t got = read_some(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      int fault = errno;
      ::close(fd);
      return problem(0, "cannot be read: " + std::string(std::strerror(fault)));
    }
    contents.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return read_setup(contents, path);
}

std::optional<setup_problem> unknown_input(const setup& kept, const calculation_description& calculation) {
  for (const setup_value& v : kept.values) {
    bool known = std::any_of(calculation.inputs.begin(), calculation.inputs.end(),
                             [&](const input_description& in) { return in.name == v.input; });
    if (!known) return problem(v.line, v.input + " is not an input of " + std::string(calculation.name));
  }
  return std::nullopt;
}

}  // namespace torvel
