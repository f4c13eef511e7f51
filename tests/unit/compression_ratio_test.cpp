// Static and dynamic compression ratios against an engine worked by hand, and
// the inputs refused.
#include <torvel/geometry/compression_ratio.h>

#include <gtest/gtest.h>

#include <string>

#include "real_printed.h"

namespace torvel::geometry {
namespace {

using testing::printed;

// A 4.030 x 3.480 in small block: 64 cc chamber, a 5 cc dish, a 4.100 in
// gasket 0.040 in thick, the piston 0.010 in below the deck.
const compression_inputs small_block{4.03, 3.48, 64, 5, 4.1, 0.04, 0.01};

// swept = pi/4 x 4.03^2 x 3.48 x 16.387064 = 44.3891 ci = 727.4118 cc
// gasket = pi/4 x 4.1^2 x 0.04 x 16.387064 = 8.6540 cc
// deck = pi/4 x 4.03^2 x 0.01 x 16.387064 = 2.0903 cc
// clearance = 64 + 5 + 8.6540 + 2.0903 = 79.7443 cc
// static = (727.4118 + 79.7443) / 79.7443 = 10.1218
TEST(compression_ratio, of_a_small_block_worked_by_hand) {
  auto figures = std::get<compression_figures>(compression_ratio(small_block));
  EXPECT_EQ(printed("%.4f", figures.swept_volume), "727.4118");
  EXPECT_EQ(printed("%.4f", figures.clearance_volume), "79.7443");
  EXPECT_EQ(printed("%.4f", figures.static_ratio), "10.1218");
  // A dome of 5 cc instead of the dish takes 10 cc out of the clearance:
  // (727.4118 + 69.7443) / 69.7443 = 11.4297.
  compression_inputs domed = small_block;
  domed.piston_volume = -5;
  EXPECT_EQ(printed("%.4f", std::get<compression_figures>(compression_ratio(domed)).static_ratio), "11.4297");
  // Pistons 0.005 in out of the deck: deck volume -1.0451 cc, clearance 76.6089, ratio 10.4951.
  compression_inputs proud = small_block;
  proud.deck_clearance = -0.005;
  EXPECT_EQ(printed("%.4f", std::get<compression_figures>(compression_ratio(proud)).static_ratio), "10.4951");
}

// With a 6.000 in rod and the intake closing 60 degrees after BDC: crank
// angle 240 from TDC, r = 1.74, cos 240 = -0.5, sin^2 240 = 0.75;
// x = 1.74 + 6 + 0.87 - sqrt(36 - 3.0276 x 0.75) = 8.61 - 5.807693 = 2.802307 in;
// trapped = pi/4 x 4.03^2 x 2.802307 x 16.387064 = 585.7561 cc;
// dynamic = (585.7561 + 79.7443) / 79.7443 = 8.3454;
// cranking = 14.7 x 8.3454^1.2 - 14.7 = 14.7 x 12.7567 - 14.7 = 172.82 psi;
// with 8 psi of boost, 8.3454 x 22.7 / 14.7 = 12.8872.
TEST(dynamic_compression_ratio, of_a_small_block_worked_by_hand) {
  auto figures = std::get<dynamic_compression_figures>(dynamic_compression_ratio({small_block, 6, 60, 8}));
  EXPECT_EQ(printed("%.4f", figures.engine.static_ratio), "10.1218");
  EXPECT_EQ(printed("%.6f", figures.closing_travel), "2.802307");
  EXPECT_EQ(printed("%.4f", figures.dynamic_ratio), "8.3454");
  EXPECT_EQ(printed("%.2f", figures.cranking_pressure), "172.82");
  ASSERT_TRUE(figures.effective_ratio);
  EXPECT_EQ(printed("%.4f", *figures.effective_ratio), "12.8872");
  EXPECT_FALSE(std::get<dynamic_compression_figures>(dynamic_compression_ratio({small_block, 6, 60})).effective_ratio);
}

// Closing at BDC traps the whole stroke, so the dynamic ratio is the static
// one; closing at TDC traps nothing, and the ratio is 1.
TEST(dynamic_compression_ratio, at_the_ends_of_the_closing_range) {
  EXPECT_DOUBLE_EQ(piston_from_top(3.48, 6, 180).value(), 3.48);
  EXPECT_NEAR(piston_from_top(3.48, 6, 360).value(), 0, 1e-15);
  EXPECT_NEAR(piston_from_top(3.48, 6, 0).value(), 0, 1e-15);
  auto at_bdc = std::get<dynamic_compression_figures>(dynamic_compression_ratio({small_block, 6, 0}));
  EXPECT_DOUBLE_EQ(at_bdc.dynamic_ratio.value(), at_bdc.engine.static_ratio.value());
  auto at_tdc = std::get<dynamic_compression_figures>(dynamic_compression_ratio({small_block, 6, 180}));
  EXPECT_NEAR(at_tdc.dynamic_ratio.value(), 1, 1e-12);
  EXPECT_NEAR(at_tdc.cranking_pressure.value(), 0, 1e-12);
}

TEST(compression_ratio, refusals_name_the_input) {
  struct refused {
    dynamic_compression_inputs in;
    std::string_view input, cause;
  };
  auto with = [](auto change) {
    dynamic_compression_inputs in{small_block, 6, 60};
    change(in);
    return in;
  };
  const refused cases[] = {
      {with([](auto& in) { in.engine.bore = 0; }), "bore", "is not above 0"},
      {with([](auto& in) { in.engine.stroke = -3.48; }), "stroke", "is not above 0"},
      {with([](auto& in) { in.engine.chamber_volume = -1; }), "chamber-volume", "is below 0"},
      {with([](auto& in) { in.engine.gasket_bore = 0; }), "gasket-bore", "is not above 0"},
      {with([](auto& in) { in.engine.gasket_thickness = -0.04; }), "gasket-thickness", "is below 0"},
      // A 74.75 cc dome more than fills the 74.7443 cc the rest leaves.
      {with([](auto& in) { in.engine.piston_volume = -74.75; }), "",
       "the clearance volume (chamber + piston + gasket + deck) is not above 0 cc"},
      {with([](auto& in) { in.rod_length = 1.74; }), "rod-length", "is not above half the stroke"},
      {with([](auto& in) { in.intake_closing = -1; }), "intake-closing",
       "is outside 0 to 180 degrees after bottom dead centre"},
      {with([](auto& in) { in.intake_closing = 180.5; }), "intake-closing",
       "is outside 0 to 180 degrees after bottom dead centre"},
      {with([](auto& in) { in.boost = -14.7; }), "boost", "is not above -14.7 psi (a full vacuum)"},
  };
  for (const refused& c : cases) {
    auto out = dynamic_compression_ratio(c.in);
    ASSERT_TRUE(std::holds_alternative<refusal>(out)) << c.input;
    EXPECT_EQ(std::get<refusal>(out).input, c.input);
    EXPECT_EQ(std::get<refusal>(out).cause, c.cause) << c.input;
  }
  // A NaN is no value above 0.
  compression_inputs nan_bore = small_block;
  nan_bore.bore = std::nan("");
  EXPECT_TRUE(std::holds_alternative<refusal>(compression_ratio(nan_bore)));
}

}  // namespace
}  // namespace torvel::geometry
