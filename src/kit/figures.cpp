/*
 * Formats printf-style text into a string, with a second pass only when 256 bytes are too few.
 */
#include <torvel/kit/figures.h>

#include <cstdarg>
#include <cstdio>

namespace torvel {

std::string format_doubles(const char* format, ...) {
  std::string text(256, '\0');
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The first pass uses up args, so a second needs this copy.
  va_copy(again, args);
  int length = std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  // The length leaves out the terminating null, so 256 already does not fit.
  if (length >= 0 && static_cast<std::size_t>(length) >= text.size()) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
  }
  va_end(again);
  // Cuts the null and padding; a negative length gives empty text.
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

}  // namespace torvel
