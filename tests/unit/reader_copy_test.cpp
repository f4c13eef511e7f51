// The copy into a print job's spool: the bytes given, exactly where asked,
// from every start within a cache line and for lengths around its blocks.
#include <torvel/platform/reader_copy.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace torvel {
namespace {

TEST(copy_for_reader, copies_exactly_the_bytes_and_nothing_around_them) {
  constexpr std::size_t lengths[] = {0, 1, 15, 16, 63, 64, 65, 127, 128, 129, 200, 4096 + 7};
  constexpr std::size_t guard = 64;
  std::string source(4096 + 200, '\0');
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('a' + i * 7 % 26);
  for (std::size_t length : lengths) {
    for (std::size_t to_offset = 0; to_offset < 128; ++to_offset) {
      for (std::size_t from_offset : {std::size_t{0}, std::size_t{3}, std::size_t{16}}) {
        std::string memory(guard + 64 + 128 + length + guard, '#');
        // Offsets are counted from a cache line's start past the guard.
        char* line = memory.data() + guard;
        while (reinterpret_cast<std::uintptr_t>(line) % 64 != 0) ++line;
        char* to = line + to_offset;
        copy_for_reader(to, source.data() + from_offset, length);
        SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(to_offset) + ", from " +
                     std::to_string(from_offset));
        std::size_t at = static_cast<std::size_t>(to - memory.data());
        EXPECT_EQ(memory.substr(at, length), source.substr(from_offset, length));
        EXPECT_EQ(memory.substr(0, at), std::string(at, '#'));
        EXPECT_EQ(memory.substr(at + length), std::string(memory.size() - at - length, '#'));
      }
    }
  }
}

}  // namespace
}  // namespace torvel
