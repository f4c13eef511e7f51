// make verify-formats: every finite float, widened to double, through every
// conversion the program prints stored values with, against snprintf.
// The bit patterns go in 512 groups of one sign and one exponent, those
// nearest 1.0 first, shared out among all cores; each finished group is
// reported, and the first difference ends the run.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <torvel/kit/fixed_format.h>

namespace {

using torvel::fixed_format;

struct spec {
  consteval spec(const char* t) : text(t), format(t) {}
  const char* text;
  fixed_format<1> format;
};

// Every conversion that appears in the program's formats.
constexpr spec conversions[] = {"%1.2f", "%1.3f", "%1.4f", "%2.1f", "%2.3f", "%2.4f", "%3.1f", "%3.2f",
                                "%3.3f", "%4.1f", "%4.2f", "%4.3f", "%5.0f", "%5.1f", "%5.2f"};

std::atomic<bool> differed{false};
std::mutex report;

void check_group(std::uint32_t group) {
  char mine[512];
  char theirs[512];
  const std::uint32_t first = group << 23;
  for (std::uint32_t low = 0; low < (1u << 23) && !differed; ++low) {
    float value = std::bit_cast<float>(first | low);
    if (!std::isfinite(value)) return;  // the whole group is inf and nan
    double widened = value;
    for (const spec& s : conversions) {
      char* end = s.format.format(mine, &widened);
      std::size_t length = static_cast<std::size_t>(end - mine);
      int expected = std::snprintf(theirs, sizeof theirs, s.text, widened);
      if (static_cast<std::size_t>(expected) != length || std::memcmp(mine, theirs, length) != 0) {
        std::lock_guard<std::mutex> lock(report);
        std::printf("DIFFERENCE: %s of %a: printf \"%s\", ours \"%.*s\"\n", s.text, widened, theirs,
                    static_cast<int>(length), mine);
        differed = true;
        return;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;
  std::vector<std::uint32_t> groups(512);
  for (std::uint32_t g = 0; g < 512; ++g) groups[g] = g;
  auto distance = [](std::uint32_t g) { int e = static_cast<int>(g & 0xFF); return std::abs(e - 127); };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return distance(a) < distance(b); });
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < groups.size() && !differed;) {
        check_group(groups[i]);
        std::size_t finished = ++done;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard<std::mutex> lock(report);
        std::printf("group %3zu of 512 done (sign %u, exponent field %3u) after %.0f s\n", finished,
                    groups[i] >> 8, groups[i] & 0xFF, seconds);
        std::fflush(stdout);
      }
    });
  for (std::thread& w : workers) w.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (differed) return 1;
  std::printf("all %zu finite float bit patterns, %zu conversions each: identical to snprintf (%.0f s, %u threads)\n",
              std::size_t{(1ull << 32) - (1ull << 24)}, std::size(conversions), seconds, threads);
  return 0;
}
