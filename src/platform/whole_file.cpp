/*
 * Bytes go through a descriptor that `open` hands out, and `commit` turns them into the target by
 * one rename; `abandon`, shared by the failure paths and the destructor, undoes what is left.
 * `open` comes first, then the writes, then `commit` once. The temporary name is also kept in a
 * static buffer, since a signal handler cannot reach the object.
 */
#include <torvel/platform/whole_file.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvel {
namespace {

// The temporary file under way, for the signal handler: its name is in place
// before it is marked, and unmarked only once renamed or removed.
char unfinished[PATH_MAX + 1];
volatile sig_atomic_t have_unfinished = 0;

void note_unfinished(const std::string& name) {
  have_unfinished = 0;
  std::size_t n = std::min(name.size(), sizeof unfinished - 1);
  std::memcpy(unfinished, name.data(), n);
  unfinished[n] = '\0';
  // A name that did not fit stays unmarked, because its cut-off form could name some other file.
  have_unfinished = n == name.size();
}

// A symbolic link stays one: the file it names is the one replaced.
std::string followed(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string target = real;
  std::free(real);
  return target;
}

// umask can only be read by setting it, so it is put straight back. A mask of 022 gives 0644.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

whole_file::whole_file(std::string path) : path_(std::move(path)) {}

whole_file::~whole_file() { abandon(); }

void whole_file::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    have_unfinished = 0;
    temporary_.clear();
  }
}

int whole_file::open() {
  target_ = followed(path_);
  struct stat st;
  bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    in_place_ = true;
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_;
  }
  std::size_t slash = target_.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // Hidden, and short enough for any file system's names.
  std::string pattern = folder + "." + name.substr(0, 200) + ".XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return -1;
  temporary_ = pattern;
  note_unfinished(temporary_);
  if (::fchmod(fd_, exists ? st.st_mode & 07777 : new_file_mode()) != 0) {
    // Saved because the close and unlink in `abandon` may overwrite errno.
    int cause = errno;
    abandon();
    errno = cause;
    return -1;
  }
  return fd_;
}

int whole_file::commit() {
  int cause = 0;
  // Skipped in place, where a FIFO or device may refuse fsync.
  if (!in_place_ && ::fsync(fd_) != 0) cause = errno;
  if (::close(fd_) != 0 && cause == 0) cause = errno;
  // Cleared even when close failed, so that `abandon` does not close the number again.
  fd_ = -1;
  if (cause == 0 && !in_place_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) cause = errno;
  if (cause != 0) {
    abandon();
    return cause;
  }
  temporary_.clear();
  have_unfinished = 0;
  return 0;
}

void remove_unfinished_file() noexcept {
  if (have_unfinished) ::unlink(unfinished);
}

}  // namespace torvel
