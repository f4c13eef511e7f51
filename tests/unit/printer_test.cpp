// The printer stream when not even memory can be had for its buffer: the
// rows go straight to the fallback, and that is said once. The wait for a
// spooler when it can no longer be watched. Inherited descriptors marked
// close-on-exec on every kernel.
#include <torvel/platform/printer.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/spooler.h>
#include "support/session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torvel {
namespace {

// Keeps what it is given in a fixed array: it must not need memory either.
class kept_text final : public out_stream {
 public:
  void write(std::string_view text) override {
    std::size_t n = std::min(text.size(), sizeof text_ - length_);
    text.copy(text_ + length_, n);
    length_ += n;
  }
  std::string_view text() const { return {text_, length_}; }

 private:
  char text_[256];
  std::size_t length_ = 0;
};

// The address space in use now, from /proc/self/statm (pages).
long address_space_bytes() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

constexpr int not_enforced = 77;

TEST(printer_stream, with_no_memory_for_its_buffer_rows_go_to_the_fallback) {
  int words[2];
  ASSERT_EQ(::pipe(words), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(words[1], STDERR_FILENO);
    static kept_text fallback;
    static printer_stream printer;
    printer.set_fallback(fallback);
    // Room for what the child already has and a little more, not for a buffer.
    rlim_t limit = static_cast<rlim_t>(address_space_bytes() + (256 << 10));
    rlimit as{limit, limit};
    ::setrlimit(RLIMIT_AS, &as);
    void* probe = ::mmap(nullptr, 2 << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe != MAP_FAILED) ::_exit(not_enforced);
    printer.write("  1.500       0.4310\n");
    printer.write("  1.501       0.4313\n");
    ::_exit(fallback.text() == "  1.500       0.4310\n  1.501       0.4313\n" ? 0 : 1);
  }
  ::close(words[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(words[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  ::close(words[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the printer stream did not survive";
  // qemu-user does not apply an address-space limit that the program sets.
  if (WEXITSTATUS(status) == not_enforced) GTEST_SKIP() << "address-space limits are not enforced here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the rows did not reach the fallback whole and in order";
  EXPECT_EQ(said,
            "Printing failed: no memory could be had to hold the printout (Cannot allocate memory). "
            "Range tables go to standard output instead.\n");
}

// poll fails with EINVAL once the limit of open files is below the number of
// descriptors it watches: the wait says so and ends the spooler's group at
// once instead of trying again until its deadline.
TEST(spooler_wait, a_failing_poll_is_reported_and_ends_the_spooler) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    spooler_launcher launcher;
    if (!launcher.prepare()) ::_exit(10);
    char sleep_name[] = "sleep", forever[] = "600";
    char* argv[] = {sleep_name, forever, nullptr};
    char* envp[] = {nullptr};
    running_spooler started;
    spooler_run run;
    if (!launcher.start(argv, envp, -1, false, started, run)) ::_exit(11);
    pid_t group = started.child;
    rlimit one{1, 1};
    ::setrlimit(RLIMIT_NOFILE, &one);
    long long began = monotonic_ms();
    await_spooler(started, -1, {}, began + 20'000, run);
    if (monotonic_ms() - began > 5'000) ::_exit(12);  // it went on polling
    if (run.how != spooler_run::unwatched || run.error != EINVAL) ::_exit(13);
    if (::kill(-group, 0) == 0) ::_exit(14);  // the spooler is still there
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not prepared, 11: not started, 12: kept polling, 13: not reported as "
                                       "unwatched with EINVAL, 14: the spooler was not ended";
}

struct marking_case {
  const char* name;
  bool without_close_range;
  bool without_a_descriptor_for_proc;  // /proc/self/fd cannot be opened either
};

class descriptors_marked : public ::testing::TestWithParam<marking_case> {};

// A descriptor inherited without close-on-exec is marked close-on-exec: by
// close_range, else from the list in /proc, else by every number below the limit.
TEST_P(descriptors_marked, close_on_exec) {
  const marking_case& c = GetParam();
  if (c.without_close_range && !testing::close_range_can_be_refused()) GTEST_SKIP() << "close_range cannot be refused";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (c.without_close_range && !testing::refuse_close_range()) ::_exit(10);
    int stray = ::open("/dev/null", O_RDONLY);
    if (stray < 3) ::_exit(11);
    int last = stray;
    if (c.without_a_descriptor_for_proc) {
      rlimit few{16, 16};
      ::setrlimit(RLIMIT_NOFILE, &few);
      for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) last = fd;
      if (last != 15) ::_exit(12);
    }
    mark_descriptors_close_on_exec();
    for (int fd = 3; fd <= last; ++fd) {
      int flags = ::fcntl(fd, F_GETFD);
      if (flags >= 0 && (flags & FD_CLOEXEC) == 0) ::_exit(13);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: close_range not refused, 11, 12: set-up, 13: a descriptor left to exec";
}

INSTANTIATE_TEST_SUITE_P(printer, descriptors_marked,
                         ::testing::Values(marking_case{"by_close_range", false, false},
                                           marking_case{"from_proc", true, false},
                                           marking_case{"below_the_limit", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace torvel
