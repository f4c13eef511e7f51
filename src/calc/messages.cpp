/*
 * Makes a line printable piece by piece, then writes it with its line end in a single call on the
 * console stream.
 */
#include "calc/messages.h"

#include <string>

#include "kit/streams.h"
#include "platform/printable_text.h"

namespace torvel::calc {

void say(std::string_view line) {
  std::string shown;
  shown.reserve(line.size() + 1);
  printable_text().take_all(line, [&shown](std::string_view piece) { shown += piece; });
  shown += '\n';
  console_stream().write(shown);
}

}  // namespace torvel::calc
