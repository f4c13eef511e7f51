// The compiled formats against the C library's printf, byte for byte.
#include <torvel/kit/fixed_format.h>

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <torvel/kit/streams.h>

namespace torvel {
namespace {

// A conversion the program prints stored values with, compiled and as text.
struct spec {
  consteval spec(const char* t) : text(t), format(t) {
    while (*t != '.') ++t;
    precision = t[1] - '0';
  }
  const char* text;
  fixed_format<1> format;
  int precision = 0;
};

// Every conversion that appears in the program's formats.
const spec program_conversions[] = {"%1.2f", "%1.3f", "%1.4f", "%2.1f", "%2.3f", "%2.4f", "%3.1f", "%3.2f",
                                    "%3.3f", "%4.1f", "%4.2f", "%4.3f", "%5.0f", "%5.1f", "%5.2f"};

std::string by_printf(const char* format, double value) {
  char text[512];
  int length = std::snprintf(text, sizeof text, format, value);
  return {text, static_cast<std::size_t>(length)};
}

std::string by_format(const fixed_format<1>& format, double value) {
  std::string text;
  format.append_to(text, &value);
  return text;
}

// The first value, of `count` drawn from `next`, that the two print
// differently; empty when there is none.
std::string first_difference(const spec& s, std::uint64_t count, const std::function<float(std::uint64_t)>& next) {
  std::vector<char> mine(s.format.most());
  char theirs[512];
  for (std::uint64_t i = 0; i < count; ++i) {
    double value = next(i);
    char* end = s.format.format(mine.data(), &value);
    std::size_t length = static_cast<std::size_t>(end - mine.data());
    int expected = std::snprintf(theirs, sizeof theirs, s.text, value);
    if (static_cast<std::size_t>(expected) != length || std::memcmp(theirs, mine.data(), length) != 0) {
      char shown[64];
      std::snprintf(shown, sizeof shown, "%a", value);
      return std::string(s.text) + " of " + shown + ": printf \"" + theirs + "\", ours \"" +
             std::string(mine.data(), length) + "\"";
    }
  }
  return {};
}

using check = std::function<std::string(const spec&, std::size_t index)>;

// Runs `check` for each conversion at once, one thread each, and expects no
// differences.
void expect_all_alike(const std::vector<const spec*>& specs, const check& run) {
  std::vector<std::string> found(specs.size());
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < specs.size(); ++i) workers.emplace_back([&, i] { found[i] = run(*specs[i], i); });
  for (std::thread& t : workers) t.join();
  for (const std::string& difference : found) EXPECT_EQ(difference, "");
}

void expect_all_alike(const check& run) {
  std::vector<const spec*> all;
  for (const spec& s : program_conversions) all.push_back(&s);
  expect_all_alike(all, run);
}

// Half of each conversion's ten million random values are bit patterns, half
// realistic values.
constexpr std::uint64_t random_values = 5'000'000;

// Bit patterns of finite floats, every magnitude from the smallest subnormal up.
TEST(fixed_format, matches_printf_on_random_float_bit_patterns) {
  expect_all_alike([](const spec& s, std::size_t index) {
    std::mt19937 bits(12345 + static_cast<unsigned>(index));
    return first_difference(s, random_values, [&](std::uint64_t) {
      for (;;) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(value)) return value;
      }
    });
  });
}

// Values of the size the calculations print: a few thousandths up to millions,
// and whole and half numbers as a swept x often is.
TEST(fixed_format, matches_printf_on_realistic_values) {
  expect_all_alike([](const spec& s, std::size_t index) {
    std::mt19937_64 draw(777 + index);
    std::uniform_real_distribution<double> exponent(-4, 7);
    std::uniform_int_distribution<int> whole(-100000, 2000000);
    return first_difference(s, random_values, [&](std::uint64_t i) {
      switch (i % 4) {
        case 0:
          return static_cast<float>(std::pow(10.0, exponent(draw)));
        case 1:
          return -static_cast<float>(std::pow(10.0, exponent(draw)));
        case 2:
          return static_cast<float>(whole(draw));
        default:
          return static_cast<float>(whole(draw)) / 4096.0f;
      }
    });
  });
}

// A tie at precision P is a value whose decimal expansion ends in a 5 just
// after the last printed digit: exactly the odd multiples of 2^-(P+1). A float
// holds them while the odd multiplier fits its 24-bit significand, so these
// are all of them, of both signs.
TEST(fixed_format, matches_printf_on_every_exact_tie) {
  // The ties depend on the precision alone: one conversion of each.
  std::vector<const spec*> one_per_precision;
  for (const spec& s : program_conversions) {
    bool seen = false;
    for (const spec* earlier : one_per_precision) seen = seen || earlier->precision == s.precision;
    if (!seen) one_per_precision.push_back(&s);
  }
  expect_all_alike(one_per_precision, [](const spec& s, std::size_t) -> std::string {
    const float unit = std::ldexp(1.0f, -(s.precision + 1));
    constexpr std::uint64_t odd_multipliers = std::uint64_t{1} << 23;
    std::string difference =
        first_difference(s, odd_multipliers, [&](std::uint64_t i) { return static_cast<float>(2 * i + 1) * unit; });
    if (!difference.empty()) return difference;
    return first_difference(s, odd_multipliers, [&](std::uint64_t i) { return -static_cast<float>(2 * i + 1) * unit; });
  });
}

TEST(fixed_format, matches_printf_on_the_edges_of_single_precision) {
  const float specials[] = {0.0f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            -FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::nextafter(FLT_MIN, 0.0f),
                            -0.004f,
                            -0.0049999f,
                            0.005f,
                            99999.99f,
                            123456.789f,
                            -123456.789f,
                            16777216.0f,
                            1e30f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN()};
  for (const spec& s : program_conversions)
    for (float value : specials)
      EXPECT_EQ(by_format(s.format, value), by_printf(s.text, value)) << s.text << " of " << value;
}

TEST(fixed_format, signs_negative_zero_and_values_rounding_to_zero) {
  EXPECT_EQ(by_format("%3.2f", -0.0), "-0.00");
  EXPECT_EQ(by_format("%5.0f", -0.4), "   -0");
  EXPECT_EQ(by_format("%1.3f", -0.0001), "-0.000");
}

TEST(fixed_format, pads_on_the_left_and_lets_a_wide_value_overflow_its_field) {
  struct example {
    const char* text;
    fixed_format<1> format;
    double value;
    const char* expected;
  };
  const example examples[] = {
      {"%5.0f", "%5.0f", 7, "    7"},        {"%5.1f", "%5.1f", -7, " -7.0"},
      {"%5.0f", "%5.0f", 1234567, "1234567"}, {"%1.4f", "%1.4f", 12.5, "12.5000"},
      {"%2.1f", "%2.1f", 0.05, "0.1"},        {"%2.1f", "%2.1f", 0.25, "0.2"},
  };
  for (const example& e : examples) {
    EXPECT_EQ(by_format(e.format, e.value), e.expected) << e.text;
    EXPECT_EQ(by_printf(e.text, e.value), e.expected) << e.text;
  }
}

// Whole lines: text around the conversions, several values, "%%" and the
// default precision.
TEST(fixed_format, matches_printf_on_whole_lines) {
  struct line {
    const char* text;
    fixed_format<3> format;
  };
  const line lines[] = {
      {"Intake flow %3.2f CFM, exhaust flow %3.2f CFM @28 inches for %4.1f HP\n\n",
       "Intake flow %3.2f CFM, exhaust flow %3.2f CFM @28 inches for %4.1f HP\n\n"},
      {"  %1.3f:1             %2.3f                     %2.4f\n", "  %1.3f:1             %2.3f                     %2.4f\n"},
      {"%f%%%.1f 100%% %5f", "%f%%%.1f 100%% %5f"},
      {"%%%%%3.2f%2.2f%1.1f%%", "%%%%%3.2f%2.2f%1.1f%%"},
  };
  std::mt19937 bits(99);
  for (const line& l : lines) {
    for (int i = 0; i < 20000; ++i) {
      double values[3];
      for (double& v : values) {
        float f;
        do f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        while (!std::isfinite(f));
        v = i % 2 == 0 ? f : std::ldexp(static_cast<double>(f), -std::ilogb(f) + (i % 20));
      }
      std::string mine;
      l.format.append_to(mine, values);
      char theirs[2048];
      int length = std::snprintf(theirs, sizeof theirs, l.text, values[0], values[1], values[2]);
      ASSERT_EQ(mine, std::string(theirs, static_cast<std::size_t>(length))) << l.text;
    }
  }
}

TEST(fixed_format, a_line_without_conversions_is_its_text) {
  std::string text;
  fixed_format<0>("50%% off\n").append_to(text, nullptr);
  EXPECT_EQ(text, "50% off\n");
}

TEST(fixed_format, refuses_what_printf_would_read_otherwise) {
  struct refusal {
    const char* text;
    std::size_t values;
    const char* why;  // null: accepted
  };
  const refusal refusals[] = {
      {"%3.2f\n", 1, nullptr},
      {"%f", 1, nullptr},
      {"%.0f", 1, nullptr},
      {"%99.99f", 1, nullptr},
      {"100%%", 0, nullptr},
      {"%3.2g", 1, "a conversion other than %f or %%"},
      {"%d", 1, "a conversion other than %f or %%"},
      {"%3.2", 1, "a conversion other than %f or %%"},
      {"tail %", 0, "a conversion other than %f or %%"},
      {"%*f", 1, "a conversion other than %f or %%"},
      {"%-5.2f", 1, "a conversion has a flag"},
      {"%+5.2f", 1, "a conversion has a flag"},
      {"% 5.2f", 1, "a conversion has a flag"},
      {"%#5.2f", 1, "a conversion has a flag"},
      {"%05.2f", 1, "a conversion has a flag"},
      {"%100.2f", 1, "a field width has more than two digits"},
      {"%5.100f", 1, "a precision has more than two digits"},
      {"%3.2f %3.2f", 1, "the format's conversions do not match the values given"},
      {"%3.2f", 0, "the format's conversions do not match the values given"},
      {"%%", 1, "the format's conversions do not match the values given"},
      {"%f%f%f%f%f%f%f%f%f%f%f%f%f", 13, "the format has too many pieces"},
  };
  for (const refusal& r : refusals) {
    const char* why = detail::fault(r.text, r.values);
    EXPECT_STREQ(why, r.why) << r.text;
  }
}

// A stream with no buffer of its own gets each line as one text, also when
// the line could be longer than the room kept on the stack.
class collected_stream final : public out_stream {
 public:
  void write(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

TEST(fixed_format, a_stream_without_a_buffer_gets_the_line_as_text) {
  collected_stream stream;
  write_fixed(stream, fixed_format<1>("x=%5.1f\n"), 2.25);
  constexpr fixed_format<12> long_line("%.99f%.99f%.99f%.99f%.99f%.99f%.99f%.99f%.99f%.99f%.99f%.99f");
  static_assert(long_line.most() > 4096);
  write_fixed(stream, long_line, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0);
  ASSERT_EQ(stream.texts.size(), 2u);
  EXPECT_EQ(stream.texts[0], "x=  2.2\n");
  std::string expected;
  for (int i = 1; i <= 12; ++i) expected += by_printf("%.99f", i);
  EXPECT_EQ(stream.texts[1], expected);
}

}  // namespace
}  // namespace torvel
