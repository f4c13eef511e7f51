#include <torvel/platform/fd_io.h>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace torvel {
namespace {

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Until the descriptor is ready for `events`, or reports why it never will
// be (the next read or write then says so). False only when poll itself fails.
bool wait_until_ready(int fd, short events) {
  pollfd p{fd, events, 0};
  for (;;) {
    int ready = ::poll(&p, 1, -1);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

ssize_t write_some(int fd, std::string_view text) {
  for (;;) {
    ssize_t done = ::write(fd, text.data(), text.size());
    if (done >= 0) return done;
    if (errno == EINTR) continue;
    if (!would_block(errno)) return -1;
    int saved = errno;
    if (!wait_until_ready(fd, POLLOUT)) {
      errno = saved;
      return -1;
    }
  }
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t done = write_some(fd, text);
    if (done <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

ssize_t read_some(int fd, char* into, std::size_t most) {
  for (;;) {
    ssize_t got = ::read(fd, into, most);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    if (!would_block(errno)) return -1;
    int saved = errno;
    if (!wait_until_ready(fd, POLLIN)) {
      errno = saved;
      return -1;
    }
  }
}

}  // namespace torvel
