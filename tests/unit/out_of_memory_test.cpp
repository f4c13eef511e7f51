// Memory that runs out anywhere ends the program as an ending signal does:
// the hand-over runs after a message that says why, and the exit status is 1.
#include <cstddef>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <unistd.h>

#include <torvel/platform/signals.h>
#include "support/sanitized.h"

namespace torvel {
namespace {

// What the program would hand on: here, a word on standard error.
class noted_hand_over final : public hand_over {
 public:
  void at_signal() noexcept override {
    constexpr char said[] = "handed over\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, said, sizeof said - 1);
  }
};

TEST(out_of_memory, hands_over_after_saying_so_and_exits_1) {
  // The sanitizer's allocator reports a failed allocation itself.
  if (testing::sanitized()) GTEST_SKIP() << "the sanitizer's allocator ends the process itself";
  EXPECT_EXIT(
      {
        static noted_hand_over handing_over;
        install_signal_handlers(handing_over);
        volatile std::size_t more_than_there_is = std::numeric_limits<std::size_t>::max() / 4;
        ::operator delete(::operator new(more_than_there_is));
      },
      ::testing::ExitedWithCode(1), "^Out of memory: the program cannot go on\\.\nhanded over\n$");
}

}  // namespace
}  // namespace torvel
