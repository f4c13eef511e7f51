// Injector flow for a horsepower, worked by hand, and the inputs refused.
#include <torvel/induction/injector_size.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "real_printed.h"

namespace torvel::induction {
namespace {

using testing::printed;

// 500 hp at 0.50 lb/hp/h on 8 injectors at 80 %:
// 500 x 0.5 / (8 x 80 / 100) = 250 / 6.4 = 39.0625 lb/h;
// 39.0625 x 453.59237 / 60 / 0.74 = 295.3075 g/min / 0.74 = 399.0642 cc/min.
// Rated at 43.5 psi and run at 58: x sqrt(58 / 43.5) = x 1.154701,
// 45.1055 lb/h and 460.7997 cc/min.
TEST(injector_size, of_a_500_hp_engine_worked_by_hand) {
  auto figures = std::get<injector_figures>(injector_size({500, 0.5, 8, 80}));
  EXPECT_EQ(printed("%.4f", figures.flow), "39.0625");
  EXPECT_EQ(printed("%.4f", figures.flow_cc), "399.0642");
  EXPECT_FALSE(figures.flow_at_pressure);

  auto at_pressure = std::get<injector_figures>(
      injector_size({.horsepower = 500, .bsfc = 0.5, .injectors = 8, .duty_cycle = 80, .rated_pressure = 43.5,
                     .pressure = 58}));
  ASSERT_TRUE(at_pressure.flow_at_pressure && at_pressure.flow_at_pressure_cc);
  EXPECT_EQ(printed("%.4f", *at_pressure.flow_at_pressure), "45.1055");
  EXPECT_EQ(printed("%.4f", *at_pressure.flow_at_pressure_cc), "460.7997");

  // E85 at 0.79 g/cc: 295.3075 / 0.79 = 373.8070 cc/min for the same lb/h.
  auto e85 = std::get<injector_figures>(
      injector_size({.horsepower = 500, .bsfc = 0.5, .injectors = 8, .duty_cycle = 80, .fuel_density = 0.79}));
  EXPECT_EQ(printed("%.4f", e85.flow), "39.0625");
  EXPECT_EQ(printed("%.4f", e85.flow_cc), "373.8070");
}

TEST(injector_size, refusals_name_the_input) {
  struct refused {
    injector_inputs in;
    std::string_view input, cause;
  };
  const refused cases[] = {
      {{0, 0.5, 8, 80}, "horsepower", "is not above 0"},
      {{500, 0, 8, 80}, "bsfc", "is not above 0"},
      {{500, 0.5, 0, 80}, "injectors", "is not a whole number above 0"},
      {{500, 0.5, 7.5, 80}, "injectors", "is not a whole number above 0"},
      {{500, 0.5, 8, 0}, "duty-cycle", "is not above 0 and at most 100 %"},
      {{500, 0.5, 8, 100.5}, "duty-cycle", "is not above 0 and at most 100 %"},
      {{500, 0.5, 8, 80, 0}, "fuel-density", "is not above 0"},
      {{500, 0.5, 8, 80, 0.74, 43.5}, "pressure", "is missing (it goes with --rated-pressure)"},
      {{500, 0.5, 8, 80, 0.74, std::nullopt, 58}, "rated-pressure", "is missing (it goes with --pressure)"},
      {{500, 0.5, 8, 80, 0.74, 0, 58}, "rated-pressure", "is not above 0"},
      {{500, 0.5, 8, 80, 0.74, 43.5, -1}, "pressure", "is not above 0"},
      {{500, 0.5, std::nan(""), 80}, "injectors", "is not a whole number above 0"},
  };
  for (const refused& c : cases) {
    auto out = injector_size(c.in);
    ASSERT_TRUE(std::holds_alternative<refusal>(out)) << c.input;
    EXPECT_EQ(std::get<refusal>(out).input, c.input);
    EXPECT_EQ(std::get<refusal>(out).cause, c.cause) << c.input;
  }
  // 100 % is the most an injector can be open, and is taken.
  EXPECT_TRUE(std::holds_alternative<injector_figures>(injector_size({500, 0.5, 8, 100})));
}

}  // namespace
}  // namespace torvel::induction
