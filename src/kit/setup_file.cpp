// Set-ups read from TOML files with toml++ (header-only, so that nothing of
// it is linked into the program beyond this reader).
#include <torvel/kit/setup_file.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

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

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The code point of the well-formed UTF-8 character that `text` begins
// with, and its length; a length of 0 for none.
std::pair<char32_t, std::size_t> utf8_character(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || text.size() < length) return {0, 0};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    code = code << 6 | (next & 0x3F);
  }
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {0, 0};
  return {code, length};
}

// toml++ 3.3.0 asks of a character beyond ASCII whether it is white space,
// and for most such characters (letters with accents, the degree sign, ...)
// the answer runs into a branch the library marks unreachable: undefined
// behaviour. It asks only outside strings and comments, where no such
// character is TOML, after a backslash in a multi-line "..." string, and
// where such a string's line-ending backslash skips the white space after
// it. So a text holding such characters is read first with U+FFFD, which
// the library asks about safely, standing for each (but white space): that
// reading finds every fault the text has, at the same line and column, and
// its message gets the character back. A text that passes is TOML and holds
// them only in strings and comments; it is then read as it is, but for the
// character after a line-ending backslash's white space, handed on as its
// \u escape, which means the same.

// TOML's escape of a character, \\uXXXX or \\UXXXXXXXX as toml++ writes one.
std::string unicode_escape(char32_t code) {
  char escape[11];
  std::snprintf(escape, sizeof escape, code < 0x10000 ? "\\u%04X" : "\\U%08X", static_cast<unsigned>(code));
  return escape;
}

// The text with U+FFFD for every character beyond ASCII that is not white
// space; empty when there is none.
std::string with_stand_ins(std::string_view text) {
  constexpr char32_t white_space[] = {0x85, 0xA0, 0x1680, 0x180E, 0x2028, 0x2029, 0x202F,
                                      0x205F, 0x2060, 0x3000, 0xFEFF};
  std::string standing;
  std::size_t copied = 0;
  for (std::size_t at = 0; at < text.size();) {
    auto [code, length] = utf8_character(text.substr(at));
    if (length < 2 || (code >= 0x2000 && code <= 0x200B) ||
        std::find(std::begin(white_space), std::end(white_space), code) != std::end(white_space)) {
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    standing.append(text.substr(copied, at - copied)).append("\xEF\xBF\xBD");
    at += length;
    copied = at;
  }
  if (copied > 0) standing.append(text.substr(copied));
  return standing;
}

// A TOML text with the first character after each line-ending backslash's
// white space, when it is beyond ASCII, as its \u escape; empty when there
// is none. Strings and comments are found as TOML has them.
std::string escaped_after_line_ends(std::string_view text) {
  enum class in { nothing, comment, basic, literal, multi_line_basic, multi_line_literal } state = in::nothing;
  std::string escaped;
  std::size_t copied = 0;
  auto opens = [&](std::size_t at, std::string_view quotes) { return text.substr(at, 3) == quotes; };
  // Past a closing delimiter and up to two more quotes, which are the string's.
  auto close = [&](std::size_t& at, char quote) {
    at += 2;
    for (int more = 0; more < 2 && at + 1 < text.size() && text[at + 1] == quote; ++more) ++at;
    state = in::nothing;
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    switch (state) {
      case in::nothing:
        if (c == '#') state = in::comment;
        if (c == '"') state = opens(at, "\"\"\"") ? (at += 2, in::multi_line_basic) : in::basic;
        if (c == '\'') state = opens(at, "\'\'\'") ? (at += 2, in::multi_line_literal) : in::literal;
        break;
      case in::comment:
        if (c == '\n') state = in::nothing;
        break;
      case in::basic:
        if (c == '"') state = in::nothing;
        if (c == '\\') ++at;  // the escaped character
        break;
      case in::literal:
        if (c == '\'') state = in::nothing;
        break;
      case in::multi_line_literal:
        if (opens(at, "\'\'\'")) close(at, '\'');
        break;
      case in::multi_line_basic: {
        if (opens(at, "\"\"\"")) close(at, '"');
        if (c != '\\' || state != in::multi_line_basic) break;
        std::size_t next = at + 1;
        while (next < text.size() && (is_blank(text[next]) || text[next] == '\r')) ++next;
        if (next == text.size() || text[next] != '\n') {
          ++at;  // the escaped character
          break;
        }
        while (next < text.size() && (is_blank(text[next]) || text[next] == '\r' || text[next] == '\n')) ++next;
        if (next < text.size()) {
          if (auto [code, length] = utf8_character(text.substr(next)); length > 1) {
            escaped.append(text.substr(copied, next - copied)).append(unicode_escape(code));
            copied = next + length;
          }
        }
        at = next - 1;
        break;
      }
    }
  }
  if (copied > 0) escaped.append(text.substr(copied));
  return escaped;
}

// A fault found in the text with stand-ins quotes, as toml++ does, the
// character where it is: the one of the file's own text at that line and
// column (a column a character, from 1), in place of its U+FFFD.
void quote_as_in_the_file(std::string& description, std::string_view file_text, const toml::source_position& where) {
  std::size_t at = 0;
  for (std::size_t line = 1; line < where.line && at != std::string_view::npos; ++line) {
    at = file_text.find('\n', at);
    if (at != std::string_view::npos) ++at;
  }
  for (std::size_t column = 1; column < where.column && at < file_text.size() && file_text[at] != '\n'; ++column)
    at += std::max<std::size_t>(utf8_character(file_text.substr(at)).second, 1);
  if (at >= file_text.size()) return;
  auto [code, length] = utf8_character(file_text.substr(at));
  if (length < 2) return;
  for (const auto& [stand_in, letter] : {std::pair<std::string, std::string>{"\xEF\xBF\xBD", file_text.substr(at, length)},
                                          std::pair<std::string, std::string>{"\\uFFFD", unicode_escape(code)}}) {
    std::size_t found = description.find(stand_in);
    if (found != std::string::npos) description.replace(found, stand_in.size(), letter);
  }
}

// `text` read as TOML, or its fault with its line; `file_text` is the
// file's own, which `text` is or stands in for.
std::variant<toml::table, setup_problem> parsed(std::string_view text, std::string_view file_name,
                                                std::string_view file_text) {
  try {
    return toml::parse(text, file_name);
  } catch (const toml::parse_error& fault) {
    std::string description(fault.description());
    if (text.data() != file_text.data()) quote_as_in_the_file(description, file_text, fault.source().begin);
    return problem(static_cast<long>(fault.source().begin.line), "is not TOML: " + description);
  }
}

}  // namespace

std::variant<setup, setup_problem> read_setup(std::string_view text, std::string_view file_name) {
  std::string escaped;
  if (std::string standing = with_stand_ins(text); !standing.empty()) {
    auto read = parsed(standing, file_name, text);
    if (auto* fault = std::get_if<setup_problem>(&read)) return *fault;
    escaped = escaped_after_line_ends(text);
  }
  auto read = parsed(escaped.empty() ? text : std::string_view(escaped), file_name, text);
  if (auto* fault = std::get_if<setup_problem>(&read)) return *fault;
  const toml::table& table = std::get<toml::table>(read);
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
