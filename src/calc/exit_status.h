// The exit statuses torvel-calc promises, one typed set: every way out of
// it ends with one of these, and none is decided by reading a message's words.
#pragma once

namespace torvel::calc {

enum class exit_status : int {
  // Every figure asked for was written.
  success = 0,
  // A result, table or case was refused, or the output could not be written.
  refused = 1,
  // A usage error: an unknown name or option, a value refused, a malformed
  // batch line, or a command line that cannot be read.
  usage = 2,
};

constexpr int code(exit_status status) { return static_cast<int>(status); }

}  // namespace torvel::calc
