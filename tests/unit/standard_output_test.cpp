// Standard output's own buffer: bytes in order, written in blocks, nothing
// lost at its edges.
#include <torvel/platform/standard_output.h>

#include <array>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <torvel/kit/streams.h>

namespace torvel {
namespace {

// Standard output goes to a file for the length of a test.
class standard_output : public ::testing::Test {
 protected:
  void SetUp() override {
    flush_standard_output();
    std::fflush(stdout);
    char name[] = "/tmp/torvel_stdout_XXXXXX";
    file_ = ::mkstemp(name);
    ASSERT_GE(file_, 0);
    ::unlink(name);
    saved_ = ::dup(STDOUT_FILENO);
    ::dup2(file_, STDOUT_FILENO);
  }
  void TearDown() override {
    flush_standard_output();
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    ::close(file_);
  }
  // What has reached the file so far.
  std::string written() {
    struct stat st {};
    ::fstat(file_, &st);
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    if (::pread(file_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return "(unreadable)";
    return text;
  }
  static void in_place(std::string_view text) {
    char* at = standard_output_room(text.size());
    std::memcpy(at, text.data(), text.size());
    standard_output_commit(at + text.size());
  }

  int file_ = -1;
  int saved_ = -1;
};

TEST_F(standard_output, keeps_lines_until_flushed_then_writes_them_in_order) {
  standard_output_write("one\n");
  in_place("two\n");
  standard_output_write("three\n");
  EXPECT_EQ(written(), "");
  flush_standard_output();
  EXPECT_EQ(written(), "one\ntwo\nthree\n");
  flush_standard_output();
  EXPECT_EQ(written(), "one\ntwo\nthree\n");
}

// Around a full buffer: a line that does not fit sends what came before it
// first, and a text larger than the whole buffer still lands in its place.
TEST_F(standard_output, keeps_the_order_across_a_full_buffer) {
  struct step {
    bool in_place;
    std::size_t size;
  };
  const step steps[] = {{false, standard_output_capacity - 10},
                        {true, 100},
                        {false, 3 * standard_output_capacity},
                        {true, 7},
                        {false, standard_output_capacity},
                        {true, standard_output_capacity},
                        {false, 1}};
  std::string expected;
  char letter = 'a';
  for (const step& s : steps) {
    std::string text(s.size, letter++);
    expected += text;
    if (s.in_place)
      in_place(text);
    else
      standard_output_write(text);
  }
  flush_standard_output();
  std::string got = written();
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected) << "bytes out of order";
}

// A format with more text than the buffer holds, so that its line cannot be
// made in place.
constexpr std::size_t long_text = standard_output_capacity + 1000;
constexpr auto long_format = [] {
  std::array<char, long_text + 6> text{};
  for (std::size_t i = 0; i < long_text; ++i) text[i] = static_cast<char>('a' + i % 26);
  const char conversion[] = "%3.2f";
  for (std::size_t i = 0; i < 5; ++i) text[long_text + i] = conversion[i];
  return text;
}();

TEST_F(standard_output, a_line_longer_than_the_buffer_is_written_whole) {
  standard_output_write("before\n");
  constexpr fixed_format<1> format(long_format.data());
  put(result_stream(), format, stored(1.5f));
  flush_results();
  std::string expected = "before\n" + std::string(long_format.data(), long_text) + "1.50";
  std::string got = written();
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

}  // namespace
}  // namespace torvel
