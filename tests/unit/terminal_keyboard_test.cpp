// The key read on a terminal that went away: `gone` at once, never a wait
// or a retry that could spin.
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <string_view>
#include <unistd.h>

#include <torvel/platform/terminal.h>

namespace torvel {
namespace {

using namespace std::chrono_literals;

// Reads one key and says how long it took.
int timed_key(keyboard& keys, std::chrono::steady_clock::duration& took) {
  auto start = std::chrono::steady_clock::now();
  int key = keys.read_key();
  took = std::chrono::steady_clock::now() - start;
  return key;
}

TEST(terminal_keyboard, a_terminal_whose_other_side_closed_is_gone) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ::close(master);
  terminal_keyboard keys(slave);
  std::chrono::steady_clock::duration took{};
  EXPECT_EQ(timed_key(keys, took), keyboard::gone);
  EXPECT_EQ(timed_key(keys, took), keyboard::gone);  // and stays gone
  EXPECT_LT(took, 1s);
  ::close(slave);
}

TEST(terminal_keyboard, end_of_file_is_gone) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "k", 1), 1);
  ::close(ends[1]);
  terminal_keyboard keys(ends[0]);
  EXPECT_EQ(keys.read_key(), 'k');
  EXPECT_EQ(keys.read_key(), keyboard::gone);
  ::close(ends[0]);
}

TEST(terminal_keyboard, a_descriptor_that_can_no_longer_be_read_is_gone) {
  int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  ::close(fd);
  terminal_keyboard keys(fd);
  std::chrono::steady_clock::duration took{};
  EXPECT_EQ(timed_key(keys, took), keyboard::gone);
  EXPECT_LT(took, 1s);
}

TEST(terminal_keyboard, ctrl_d_is_a_key_and_a_sequence_is_one_other_key) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  constexpr std::string_view typed = "\x04\x1b[A\xc3\xa9x";
  ASSERT_EQ(::write(ends[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  terminal_keyboard keys(ends[0]);
  EXPECT_EQ(keys.read_key(), 4);
  EXPECT_EQ(keys.read_key(), keyboard::other);  // an arrow
  EXPECT_EQ(keys.read_key(), keyboard::other);  // é in UTF-8
  EXPECT_EQ(keys.read_key(), 'x');
  ::close(ends[1]);
  ::close(ends[0]);
}

}  // namespace
}  // namespace torvel
