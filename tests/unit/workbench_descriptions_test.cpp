// The descriptions of the workbench calculations: the units each input lists
// are the ones its reader takes, and the names are the ones the doors print.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include <torvel/corrections/dial_in.h>
#include <torvel/drivetrain/gear_chart.h>
#include <torvel/drivetrain/tire_size.h>
#include <torvel/geometry/compression_ratio.h>
#include <torvel/induction/injector_size.h>
#include <torvel/kit/units.h>

namespace torvel {
namespace {

// The list holds pointers, so the units test can tell the dial-in from the rest by address and
// send its inputs through a different reader. A calculation added here gets its units checked; the
// expected names and order in the tests below are written out per calculation.
const calculation_description* const workbench[] = {
    &geometry::compression_ratio_calc, &geometry::dynamic_compression_ratio_calc, &induction::injector_size_calc,
    &drivetrain::gear_chart_calc,      &drivetrain::tire_size_calc,               &corrections::dial_in_calc,
};

// Splits at single spaces. On the last word find returns npos, substr then takes all that is left
// and the text becomes empty, which ends the loop. An empty text gives no words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> each;
  while (!text.empty()) {
    std::size_t space = text.find(' ');
    each.emplace_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return each;
}

// A dial-in's weather input set to `text`, the rest good, read whole.
bool dial_in_takes(std::string_view input, std::string_view text) {
  // A complete set of good figures without unit suffixes. One of them is replaced below, so a
  // refusal can only come from the input under test.
  corrections::typed_dial_in typed{.et = "10", .mph = "130",
                                   .base = {.temperature = "77", .pressure = "29.92", .humidity = "40"},
                                   .today = {.temperature = "77", .pressure = "29.92", .humidity = "40"}};
  // The base day and today share input names apart from the prefix: "base-pressure" selects
  // typed.base and, with its five prefix characters cut off, the name "pressure".
  bool base = input.starts_with("base-");
  corrections::typed_weather& day = base ? typed.base : typed.today;
  std::string_view name = base ? input.substr(5) : input;
  if (name == "et") typed.et = text;
  if (name == "mph") typed.mph = text;
  if (name == "temperature") day.temperature = text;
  if (name == "pressure") day.pressure = text;
  if (name == "humidity") day.humidity = text;
  // These three replace the whole day instead of one field, because they stand in for others: the
  // dew point goes in without a humidity, the altimeter setting and elevation go in together
  // without a pressure.
  if (name == "dew-point") day = {.temperature = "77", .pressure = "29.92", .dew_point = text};
  if (name == "altimeter") day = {.temperature = "77", .humidity = "40", .altimeter = text, .elevation = "0"};
  if (name == "elevation") day = {.temperature = "77", .humidity = "40", .altimeter = "29.92", .elevation = text};
  // The reader returns a variant, and holding dial_in_figures means that everything was read. A
  // name matched by no line above leaves the good figures as they were, so the furlong check in
  // the test below would fail for it.
  return std::holds_alternative<corrections::dial_in_figures>(corrections::read_dial_in(typed));
}

TEST(workbench_descriptions, every_unit_listed_is_read_and_no_other) {
  for (const calculation_description* d : workbench) {
    EXPECT_EQ(d->model, figure_model::double_precision) << d->name;
    EXPECT_EQ(d->choice, no_choice) << d->name;
    for (const input_description& in : d->inputs) {
      // Keys and inputs without units have no suffix to try.
      if (in.kind == input_kind::key || in.units.empty()) continue;
      // A dial-in input is judged through the reader of the complete set of figures, every other
      // input by itself against its own unit.
      auto takes = [&](std::string_view text) {
        if (d == &corrections::dial_in_calc) return dial_in_takes(in.name, text);
        return units::read_value(text, in.unit).read();
      };
      // 20 of each unit is a value each input takes, but 20 K.
      for (const std::string& unit : words(in.units)) {
        // 20 K would be about -253 degrees Celsius, far below any weather, while 290 K is about 17
        // degrees.
        std::string value = (unit == "K" ? "290" : "20") + unit;
        EXPECT_TRUE(takes(value)) << d->name << " --" << in.name << " " << value;
      }
      // A reader that ignored the suffix and took the bare 20 would pass the loop above but fail
      // here.
      EXPECT_FALSE(takes("20furlong")) << d->name << " --" << in.name;
      // An input of a listed kind lists the whole kind.
      if (const units::unit* own = units::find_unit(in.unit); own && d != &corrections::dial_in_calc) {
        std::string listed(in.units);
        // Turns the space-separated list into the comma-separated form of symbols_of. "ab cd" has
        // its space at 2 and becomes "ab, cd" with the new space at 3, so the search goes on from
        // 4; starting any earlier would find the inserted space again and never end.
        for (std::size_t at = listed.find(' '); at != std::string::npos; at = listed.find(' ', at + 2))
          listed.replace(at, 1, ", ");
        EXPECT_EQ(listed, units::symbols_of(own->kind)) << d->name << " --" << in.name;
      }
    }
  }
}

TEST(workbench_descriptions, name_the_results_the_doors_print) {
  // Joins names and units into one string, so a single comparison covers spelling, units, order
  // and number of results. Each entry ends in ", ", the last included, which is why the expected
  // strings do too.
  auto names = [](std::span<const result_description> results) {
    std::string all;
    for (const result_description& r : results)
      all += std::string(r.name) + (r.unit.empty() ? "" : " " + std::string(r.unit)) + ", ";
    return all;
  };
  EXPECT_EQ(names(geometry::compression_ratio_calc.results),
            "swept-volume cc, clearance-volume cc, static-compression-ratio, ");
  EXPECT_EQ(names(geometry::dynamic_compression_ratio_calc.results),
            "static-compression-ratio, dynamic-compression-ratio, cranking-pressure psi, "
            "effective-compression-ratio, ");
  EXPECT_EQ(names(induction::injector_size_calc.results),
            "injector-flow lb/h, injector-flow cc/min, flow-at-pressure lb/h, flow-at-pressure cc/min, ");
  // The gear chart is compared through its columns, where the other calculations have results.
  EXPECT_EQ(names(drivetrain::gear_chart_calc.columns),
            "gear, ratio, overall-ratio, speed-at-shift mph, rpm-after-shift rpm, rpm-drop rpm, ");
  EXPECT_EQ(names(drivetrain::tire_size_calc.results),
            "diameter in, circumference in, revolutions-per-mile, ");
  EXPECT_EQ(names(corrections::dial_in_calc.results),
            "predicted-et s, predicted-mph mph, base-correction-factor, correction-factor, base-air-density kg/m3, "
            "air-density kg/m3, base-density-altitude ft, density-altitude ft, ");
}

// The inputs made of others' lists come whole and in order.
TEST(workbench_descriptions, join_the_inputs_in_order) {
  // Each name is followed by a space, so the expected strings end in one.
  auto names = [](std::span<const input_description> inputs) {
    std::string all;
    for (const input_description& in : inputs) all += std::string(in.name) + " ";
    return all;
  };
  EXPECT_EQ(names(geometry::dynamic_compression_ratio_calc.inputs),
            "bore stroke chamber-volume piston-volume gasket-bore gasket-thickness deck-clearance rod-length "
            "intake-closing boost ");
  EXPECT_EQ(names(corrections::dial_in_calc.inputs),
            "et mph base-temperature base-pressure base-humidity base-dew-point base-altimeter base-elevation "
            "temperature pressure humidity dew-point altimeter elevation standard ");
}

}  // namespace
}  // namespace torvel
