#include "platform/fd_io.h"

#include <cerrno>
#include <unistd.h>

namespace torvel {

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t done = ::write(fd, text.data(), text.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace torvel
