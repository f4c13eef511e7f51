// A close_range that fails with ENOSYS, as on kernels before 5.9, through a
// seccomp filter. Apart from the session harness, so that the unit tests
// built for another architecture can use it too.
#include <cerrno>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/session.h"

namespace torvel::testing {
namespace {

// close_range's number is the same on every architecture (it came after the
// numbers were unified).
constexpr unsigned close_range_number = 436;

}  // namespace

bool refuse_close_range() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, close_range_number, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool close_range_can_be_refused() {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    bool refused = refuse_close_range() && ::syscall(close_range_number, 3U, ~0U, 0U) != 0 && errno == ENOSYS;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace torvel::testing
