// Finds sharp inputs for the formulas: typed figures that lie so close to a
// rounding boundary that a slip worth one unit in the last place of a stored
// value shows.
//
// Each formula is written once below in a small expression form that follows
// the real code's operation order, constant by constant and store by store.
// From that one description the slipped variants are derived mechanically:
//   - every fractional double constant made float,
//   - a store to single precision added after each single operation,
//   - each intermediate store (or rounding to double) removed.
// The search draws realistic inputs (typed figures with up to four decimals,
// read the way the program reads them), checks the description against the
// real function on every one of them (and stops loudly when they differ),
// then picks a few inputs that together tell every variant apart from the
// real result. It prints them as table rows for tests/unit.
//
// The plain build makes it, and CTest runs its check: every description
// against its real function, bit for bit, on many drawn inputs, so that a
// formula changed without its description fails the suite.
//
// Run:   build/sharp_inputs [samples per formula] [formula name ...]
// Check: build/sharp_inputs --check [samples per formula]
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <torvel/corrections/atmospheric.h>
#include <torvel/corrections/boost_compression.h>
#include <torvel/corrections/bore_increase.h>
#include <torvel/corrections/pressure_units.h>
#include <torvel/drivetrain/gear_ratios.h>
#include <torvel/drivetrain/tire_diameter.h>
#include <torvel/exhaust/exhaust_sizing.h>
#include <torvel/exhaust/nitrous.h>
#include <torvel/geometry/displacement.h>
#include <torvel/geometry/piston_speed.h>
#include <torvel/geometry/rod_ratios.h>
#include <torvel/induction/airflow_estimate.h>
#include <torvel/induction/airflow_tables.h>
#include <torvel/induction/fuel_carburetor.h>
#include <torvel/induction/runner_valve.h>
#include <torvel/vehicle/quarter_mile.h>
#include <torvel/vehicle/speed_tables.h>

namespace {

using ext = long double;

// ---- The expression form ---------------------------------------------------

enum class kind { add, sub, mul, div, root, power, store, hold_double };

// An operand: a value (an input or an earlier step) or a double constant.
struct arg {
  // Index into one numbering shared by inputs and steps: with two inputs, 0 and 1 are the inputs,
  // 2 is the first step and 3 the second. A negative index marks a constant.
  int value = -1;
  // Read only when value is negative.
  double constant = 0;
};

// One operation of a formula. The kinds with a single operand (root, store, hold_double) leave y
// at its default, which looks just like the constant 0, so code that walks the operands has to
// skip it.
struct step {
  kind k;
  arg x, y;
};

// Bounds for drawn figures, both ends included, and the largest number of decimals a figure may be
// typed with.
struct input_range {
  const char* name;
  double lo, hi;
  int decimals;
};

// A formula twice over: the recorded steps that evaluate() can run with or without a slip, and the
// real function they have to match bit for bit.
struct formula {
  std::string name;
  std::vector<input_range> inputs;
  // Kept in evaluation order. A step refers only to inputs and earlier steps, so one pass from
  // front to back computes everything.
  std::vector<step> steps;
  // In the same order and number as the floats that real returns, since same_bits compares them
  // pairwise.
  std::vector<arg> outputs;  // each stored on the way out
  const char* format;        // how the calculation prints its (first) result
  std::function<std::vector<float>(const std::vector<float>&)> real;
  std::function<bool(const std::vector<float>&)> accept;  // inputs the calculation would take
};

// The formula being recorded. describe() sets it just before it runs a body and clears it
// afterwards; the operators below write through it, so they may be used only inside a body.
formula* building = nullptr;

// A value under construction; the operators append steps to `building`.
struct val {
  // Only a handle to a numbered value. No arithmetic happens while a formula is being described.
  arg a;
};

// Appends a step and returns the handle of its result. With two inputs and no steps yet, the first
// push returns 2 + 1 - 1 = 2. The inputs must therefore be complete before the first push, or the
// numbers handed out would shift.
val push(kind k, arg x, arg y = {}) {
  building->steps.push_back({k, x, y});
  return {{static_cast<int>(building->inputs.size() + building->steps.size() - 1), 0}};
}
arg constant(double c) { return {-1, c}; }

// Each operator records exactly one step, with nothing folded or reordered, so the grouping of a
// body is the grouping that gets evaluated. Writing x * (y * z) for (x * y) * z describes a
// different formula in floating point.
val operator+(val x, val y) { return push(kind::add, x.a, y.a); }
val operator-(val x, val y) { return push(kind::sub, x.a, y.a); }
val operator*(val x, val y) { return push(kind::mul, x.a, y.a); }
val operator/(val x, val y) { return push(kind::div, x.a, y.a); }
val operator+(val x, double c) { return push(kind::add, x.a, constant(c)); }
val operator*(val x, double c) { return push(kind::mul, x.a, constant(c)); }
val operator/(val x, double c) { return push(kind::div, x.a, constant(c)); }
val operator-(val x, double c) { return push(kind::sub, x.a, constant(c)); }
val operator*(double c, val x) { return push(kind::mul, constant(c), x.a); }
val root(val x) { return push(kind::root, x.a); }
val root(double c) { return push(kind::root, constant(c)); }
val power(val x, val y) { return push(kind::power, x.a, y.a); }
// Rounding to single precision in the middle of a formula. Final results need no store in the
// body, as evaluate() rounds every output to float.
val store(val x) { return push(kind::store, x.a); }
val store(double c) { return push(kind::store, constant(c)); }
// Rounds a long double intermediate to double, for formulas that keep a value in a double on the
// way.
val hold_double(val x) { return push(kind::hold_double, x.a); }

// ---- Variants ----------------------------------------------------------------

enum class slip { none, float_constant, store_added, store_removed };

// One deliberate deviation from a formula. The default, with slip::none, changes nothing and
// evaluates the description as written.
struct variant {
  slip s = slip::none;
  // Index into steps alone, not into the shared numbering of inputs and steps that arg uses.
  int at = -1;       // the step
  int operand = 0;   // for a float constant: x (0) or y (1)
  std::string what;  // a short description
};

const char* op_text(kind k) {
  switch (k) {
    case kind::add: return "+";
    case kind::sub: return "-";
    case kind::mul: return "x";
    case kind::div: return "/";
    case kind::root: return "root";
    case kind::power: return "power";
    case kind::store: return "store";
    case kind::hold_double: return "double";
  }
  return "?";
}

// Declared ahead because describe_arg and describe_step call each other. The depth falls by one
// with each nested step, which ends the recursion.
std::string describe_step(const formula& f, int i, int depth = 2);

// An operand as it reads in the code: an input's name, a constant, or the
// whole expression of an earlier step.
std::string describe_arg(const formula& f, arg a, int depth) {
  char text[64];
  // Whole constants print plainly, so 168 and 8.0 read "168" and "8". The size limit keeps the
  // text short.
  if (a.value < 0 && a.constant == std::floor(a.constant) && std::fabs(a.constant) < 1e9) {
    std::snprintf(text, sizeof text, "%.0f", a.constant);
    return text;
  }
  if (a.value < 0) {
    // The shortest spelling that reads back as the same double: as written in the code.
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(text, sizeof text, "%.*g", digits, a.constant);
      if (std::strtod(text, nullptr) == a.constant) break;
    }
    return text;
  }
  int inputs = static_cast<int>(f.inputs.size());
  if (a.value < inputs) return f.inputs[a.value].name;
  // The cut-off text keeps its parentheses because describe_step strips one pair when it places an
  // operand inside a call.
  if (depth <= 0) return "(...)";  // read as "..." directly inside a call
  kind k = f.steps[a.value - inputs].k;
  std::string inner = describe_step(f, a.value - inputs, depth - 1);
  // These kinds print as calls and bring their own parentheses; the other operations need a pair
  // to keep the grouping readable.
  bool wrapped = k == kind::root || k == kind::power || k == kind::store || k == kind::hold_double;
  return wrapped ? inner : "(" + inner + ")";
}

// An operation with its operands spelt out `depth` levels down.
std::string describe_step(const formula& f, int i, int depth) {
  const step& s = f.steps[i];
  bool unary = s.k == kind::root || s.k == kind::store || s.k == kind::hold_double;
  std::string inner = describe_arg(f, s.x, depth);
  // A leading parenthesis comes only from describe_arg, which then also put its partner at the
  // very end. Removing both turns root((a / b)) into root(a / b).
  if (inner.front() == '(') inner = inner.substr(1, inner.size() - 2);
  std::string text = unary ? std::string(op_text(s.k)) + "(" + inner + ")"
                           : s.k == kind::power ? "power(" + describe_arg(f, s.x, depth) + ", " + describe_arg(f, s.y, depth) + ")"
                                                : describe_arg(f, s.x, depth) + " " + op_text(s.k) + " " +
                                                      describe_arg(f, s.y, depth);
  return text;
}

// True for 0.5, 8 and 2.5, which survive the trip through float unchanged, and false for 3.1416 or
// 0.7.
bool exact_in_float(double c) { return static_cast<double>(static_cast<float>(c)) == c; }

// True for root and power as well: they deliver a double, which a store after them can still
// shorten.
bool is_operation(kind k) { return k != kind::store && k != kind::hold_double; }

// Every slip the formula admits, and the sites where a slip cannot be made
// at all (a constant exact in single precision) listed apart.
std::vector<variant> variants_of(const formula& f, std::vector<std::string>& exact_constants) {
  std::vector<variant> out;
  int inputs = static_cast<int>(f.inputs.size());
  int n = static_cast<int>(f.steps.size());
  for (int i = 0; i < n; ++i) {
    // Worked through for displacement: 3.1416 gives one constant slip, and the halving, the square
    // and the products with 3.1416 and the cylinders give one added store each. The last product
    // goes straight to the output, so it gets none. That makes five variants.
    const step& s = f.steps[i];
    for (int o = 0; o < 2; ++o) {
      arg a = o == 0 ? s.x : s.y;
      // Without this test the unused y of a root or store would be taken for a constant 0.
      bool used = o == 0 || (s.k != kind::root && s.k != kind::store && s.k != kind::hold_double);
      if (!used || a.value >= 0) continue;
      // Making such a constant float changes no bits. Only the fractional ones, such as 4.5, are
      // reported; whole ones like 360 are passed over in silence.
      if (exact_in_float(a.constant)) {
        if (a.constant != std::floor(a.constant)) exact_constants.push_back(describe_arg(f, a, 0));
        continue;
      }
      out.push_back({slip::float_constant, i, o, describe_arg(f, a, 0) + " made float"});
    }
    if (is_operation(s.k)) {
      // A store right after an operation whose only consumers are stores
      // already there (or the result) would change nothing: no slip.
      bool other_use = false;
      // Steps refer only backwards, so the consumers of step i all come after it.
      for (int j = i + 1; j < n; ++j) {
        const step& t = f.steps[j];
        // Operands use the shared numbering, hence the offset by the number of inputs.
        bool uses = t.x.value == inputs + i || t.y.value == inputs + i;
        // Outputs do not count as a use, because evaluate() rounds them to float anyway.
        if (uses && t.k != kind::store) other_use = true;
      }
      if (other_use) out.push_back({slip::store_added, i, 0, "store after " + describe_step(f, i, 1)});
    } else {
      // Offered for every store, even where taking it out cannot show, as when the stored value
      // goes directly to an output. The search then reports the variant as not told apart.
      out.push_back({slip::store_removed, i, 0,
                     (s.k == kind::store ? "no store of " : "no rounding to double of ") + describe_arg(f, s.x, 1)});
    }
  }
  return out;
}

// ---- Evaluation ----------------------------------------------------------------

std::vector<float> evaluate(const formula& f, const std::vector<float>& in, const variant& v) {
  // The inputs widen without loss, and each step appends its result, so an arg's index leads
  // straight to its value.
  std::vector<ext> values(in.begin(), in.end());
  auto operand = [&](int i, int o) -> ext {
    arg a = o == 0 ? f.steps[i].x : f.steps[i].y;
    if (a.value >= 0) return values[a.value];
    // Only the one operand named by the variant is narrowed. The same constant elsewhere in the
    // formula stays a double, which makes each place it is used a slip of its own.
    if (v.s == slip::float_constant && v.at == i && v.operand == o) return static_cast<float>(a.constant);
    return a.constant;
  };
  for (int i = 0; i < static_cast<int>(f.steps.size()); ++i) {
    const step& s = f.steps[i];
    // Intermediates are held as long double, so where that type is wider than double a value keeps
    // the extra bits until a store, a hold_double, a root or a power rounds it.
    ext x = operand(i, 0);
    ext r = 0;
    switch (s.k) {
      case kind::add: r = x + operand(i, 1); break;
      case kind::sub: r = x - operand(i, 1); break;
      case kind::mul: r = x * operand(i, 1); break;
      case kind::div: r = x / operand(i, 1); break;
      // Root and power first round their operands to double and use the double functions, so a
      // long double operand loses its extra bits here.
      case kind::root: r = std::sqrt(static_cast<double>(x)); break;
      case kind::power: r = std::pow(static_cast<double>(x), static_cast<double>(operand(i, 1))); break;
      case kind::store: r = static_cast<float>(x); break;
      case kind::hold_double: r = static_cast<double>(x); break;
    }
    // Overrides the rounding just done: the operand passes through at full width, as if the store
    // or the rounding to double were not written.
    if (v.s == slip::store_removed && v.at == i) r = x;
    // Applied to the finished result, so every later use of this step sees the shortened value.
    if (v.s == slip::store_added && v.at == i) r = static_cast<float>(r);
    values.push_back(r);
  }
  std::vector<float> out;
  // Every output is rounded to float, the counterpart of the float that the real function returns.
  for (arg a : f.outputs) out.push_back(static_cast<float>(a.value >= 0 ? values[a.value] : ext(a.constant)));
  return out;
}

// Compares bits rather than values, so 0 and -0 count as different and a NaN equals a NaN of the
// same pattern. b must have at least as many elements as a.
bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
  return true;
}

// ---- The formulas ----------------------------------------------------------------

std::vector<formula> all;

using inputs_fn = std::function<std::vector<float>(const std::vector<float>&)>;

void describe(const char* name, std::vector<input_range> inputs, const char* format,
              std::function<std::vector<val>(const std::vector<val>&)> body, inputs_fn real,
              std::function<bool(const std::vector<float>&)> accept = nullptr) {
  // The inputs go in before the body runs, since push() numbers the steps after them.
  all.push_back({name, inputs, {}, {}, format, real, accept});
  // The pointer leads into the vector, and a later push_back may move the elements. It is good
  // only until the next describe(), so a body must not call describe() itself.
  building = &all.back();
  std::vector<val> in;
  // The handle for input i is simply the number i, which makes in[i] in a body the same figure as
  // x[i] in the real function.
  for (int i = 0; i < static_cast<int>(inputs.size()); ++i) in.push_back({{i, 0}});
  // The body runs once, here. Its operators fill the steps, and the handles it returns become the
  // outputs.
  for (val v : body(in)) building->outputs.push_back(v.a);
  building = nullptr;
}

// Shorthand for a single-result real function.
template <class F>
inputs_fn one(F f) {
  // Wraps the single result in a vector, the form every formula is compared in. The callable is
  // captured by copy because the wrapper is kept in `all` long after this returns.
  return [f](const std::vector<float>& x) { return std::vector<float>{f(x).value()}; };
}

void describe_all() {
  using namespace torvel;
  // Ranges shared by many formulas. Inputs reach the body and the real function by position, so
  // the order in each list below has to suit both.
  const input_range bore{"bore", 2.5, 4.9, 4}, stroke{"stroke", 2.0, 4.9, 4}, cylinders{"cylinders", 1, 16, 0},
      engine_size{"engine_size", 50, 700, 2}, rpm{"rpm", 1000, 9999, 0}, port{"port_diameter", 1.0, 2.6, 4},
      horsepower{"horsepower", 50, 2000, 2}, weight{"weight", 1200, 4500, 1};

  // One operation, stored: no slip can be made, the bits are kept all the same.
  describe("bore_to_stroke", {bore, stroke}, "%1.3f", [](auto in) { return std::vector{in[0] / in[1]}; },
           one([](auto x) { return geometry::bore_to_stroke(x[0], x[1]); }));
  describe("feet_per_minute", {{"feet_per_second", 20, 150, 4}}, "%4.2f", [](auto in) { return std::vector{60 * in[0]}; },
           one([](auto x) { return geometry::feet_per_minute(x[0]); }));
  describe("rod_to_stroke", {{"rod_length", 4.5, 7.5, 4}, stroke}, "%1.3f", [](auto in) { return std::vector{in[0] / in[1]}; },
           one([](auto x) { return geometry::rod_to_stroke(x[0], x[1]); }));
  describe("rod_length_for", {{"ratio", 1.4, 2.2, 4}, stroke}, "%2.4f", [](auto in) { return std::vector{in[0] * in[1]}; },
           one([](auto x) { return geometry::rod_length_for(x[0], x[1]); }));
  describe("fixed_flow_5_inches", {engine_size, {"k", 1, 4, 4}}, "%3.2f", [](auto in) { return std::vector{in[0] / in[1]}; },
           one([](auto x) { return induction::fixed_flow_5_inches(x[0], x[1]); }));
  describe("horsepower_for_flow", {{"per_cfm", 1, 4, 4}, {"flow", 100, 2000, 2}}, "%3.2f",
           [](auto in) { return std::vector{in[0] * in[1]}; },
           one([](auto x) { return induction::horsepower_for_flow(x[0], x[1]); }));
  describe("flow_at_depression", {{"flow", 100, 2000, 2}, {"factor", 0.5, 5, 4}}, "%3.2f",
           [](auto in) { return std::vector{in[0] * in[1]}; },
           one([](auto x) { return induction::flow_at_depression(x[0], x[1]); }));
  describe("street_lift", {{"gas_velocity", 100, 600, 4}}, "%1.3f", [](auto in) { return std::vector{in[0] / 495}; },
           one([](auto x) { return induction::street_lift(x[0]); }));
  describe("strip_lift", {{"gas_velocity", 100, 600, 4}}, "%1.3f", [](auto in) { return std::vector{in[0] / 425}; },
           one([](auto x) { return induction::strip_lift(x[0]); }));
  describe("tire_radius", {{"tire_diameter", 20, 36, 3}}, "%3.2f", [](auto in) { return std::vector{in[0] / 2}; },
           one([](auto x) { return vehicle::tire_radius(x[0]); }));
  describe("gear_factor", {{"gear_ratio", 2.5, 5, 4}}, "%3.2f", [](auto in) { return std::vector{in[0] * 168}; },
           one([](auto x) { return vehicle::gear_factor(x[0]); }));
  describe("added_horsepower", {{"gain", 0, 0.2, 4}, horsepower}, "%4.2f",
           [](auto in) { return std::vector{in[0] * in[1]}; },
           one([](auto x) { return corrections::added_horsepower(x[0], x[1]); }));

  // The pattern for the longer formulas: one named value per operation, in the order of the real
  // code. Multiplying by the stroke before the cylinders would be the same mathematics but could
  // differ in the last bit.
  describe("displacement", {bore, stroke, cylinders}, "%4.3f",
           [](auto in) {
             val h = in[0] / 2;
             val a = h * h;
             a = a * 3.1416;
             a = a * in[2];
             a = a * in[1];
             return std::vector{a};
           },
           one([](auto x) { return geometry::displacement(x[0], x[1], x[2]); }));
  describe("bore_for", {stroke, engine_size, cylinders}, "%2.4f",
           [](auto in) {
             val d = in[0] * 3.1416;
             d = d * in[2];
             // The quotient keeps its long double width here and is rounded to double when root
             // takes it.
             val q = in[1] / d;
             return std::vector{root(q) * 2};
           },
           one([](auto x) { return geometry::bore_for(x[0], x[1], x[2]); }));
  describe("stroke_for", {bore, engine_size, cylinders}, "%2.4f",
           [](auto in) {
             val h = in[0] / 2;
             val a = h * h;
             a = a * 3.1416;
             a = a * in[2];
             return std::vector{in[1] / a};
           },
           one([](auto x) { return geometry::stroke_for(x[0], x[1], x[2]); }));
  describe("piston_speed_from", {stroke, rpm}, "%4.2f",
           [](auto in) { return std::vector{(in[0] * in[1]) / 360}; },
           one([](auto x) { return geometry::piston_speed_from(x[0], x[1]); }));
  describe("gas_velocity_from", {{"piston_speed", 20, 150, 4}, bore, port}, "%5.2f",
           [](auto in) {
             // The bore is multiplied in twice from the left instead of being squared first; the
             // two groupings round differently.
             val n = (in[0] * in[1]) * in[1];
             val d = in[2] * in[2];
             return std::vector{n / d};
           },
           one([](auto x) { return geometry::gas_velocity_from(x[0], x[1], x[2]); }));
  describe("fixed_flow_28_inches", {engine_size, {"k", 1, 4, 4}}, "%3.2f",
           [](auto in) {
             // The constant divides k first and the result then divides the engine size, so there
             // are two roundings where a single combined constant would leave one.
             val factor = in[1] / 2.366;
             return std::vector{in[0] / factor};
           },
           one([](auto x) { return induction::fixed_flow_28_inches(x[0], x[1]); }));
  describe("exhaust_flow", {{"intake_flow", 50, 2000, 4}}, "%3.2f", [](auto in) { return std::vector{in[0] * 0.7}; },
           one([](auto x) { return induction::exhaust_flow(x[0]); }));
  // With no inputs, each draw succeeds with an empty list and gives the same result. Both possible
  // slips, 2.8 made float and the store left out, end in the same float once the output is
  // rounded, so the search can only print reference rows.
  describe("cubic_inches_per_cfm", {}, "%3.2f", [](auto) { return std::vector{store(2.8)}; },
           one([](auto) { return induction::cubic_inches_per_cfm(); }));
  describe("horsepower_flow", {engine_size, horsepower, cylinders}, "%3.2f",
           [](auto in) {
             // The constant is spelt with all the digits its double needs. A shorter spelling
             // could name a neighbouring double and fail the bit comparison.
             val size_part = in[0] / 1.1834319526627217;
             val power_part = (in[1] / in[0]) / 1.84;
             val flow = size_part * power_part;
             // Multiplying by 8 only moves the exponent, so a store just before it and a store
             // just after it give the same value. An input that catches one of these slips catches
             // the other too.
             flow = flow * 8;
             return std::vector{flow / in[2]};
           },
           one([](auto x) { return induction::horsepower_flow(x[0], x[1], x[2]); }));
  describe("cylinder_flow_28_inches", {{"total", 100, 2000, 4}, cylinders}, "%3.2f",
           [](auto in) {
             // The rounding to double is a step of its own, so the search also tries the formula
             // without it.
             val per_cylinder = hold_double(in[0] / in[1]);
             return std::vector{per_cylinder * root(9.333333333333334)};
           },
           one([](auto x) { return induction::cylinder_flow_28_inches(x[0], x[1]); }));
  describe("airflow_for_size", {engine_size, {"horsepower_per_ci", 0.5, 3, 4}, cylinders}, "%3.2f",
           [](auto in) {
             val a = in[0] / 1.1834319526627217;
             val b = in[1] / 1.84;
             val i = a * b;
             i = i * 8;
             i = i / in[2];
             // The exhaust figure is computed from the stored intake. Without this store 0.7 would
             // multiply the unrounded value, and the last bit of the second result could change.
             val intake = store(i);
             return std::vector{intake, intake * 0.7};
           },
           [](auto x) {
             auto r = induction::airflow_for_size(x[0], x[1], x[2]);
             return std::vector<float>{r.intake.value(), r.exhaust.value()};
           });
  describe("horsepower_per_cfm", {engine_size, cylinders}, "%3.2f",
           [](auto in) {
             val a = store(8 * (in[0] / 1.1834319526627217));
             val m = store((in[1] * in[0]) * 1.84);
             // The third result divides the two stored values, not the expressions behind them.
             // The order a, m, k is the one the real function's results are listed in below.
             return std::vector{a, m, m / a};
           },
           [](auto x) {
             auto r = induction::horsepower_per_cfm(x[0], x[1]);
             return std::vector<float>{r.a.value(), r.m.value(), r.k.value()};
           });
  describe("depression_factor", {{"old_depression", 1, 30, 2}, {"new_depression", 1, 30, 2}}, "%3.2f",
           [](auto in) { return std::vector{root(in[1] / in[0])}; },
           one([](auto x) { return induction::depression_factor(x[0], x[1]); }));
  // Both constants are exact in float, and of the two only 4.5 is reported, being fractional. The
  // one variant, a store after the product, changes nothing either, as a float times 8 is again an
  // exact float. The search falls back on reference rows.
  describe("fuel_pump_pressure", {{"acceleration", 0.5, 4, 2}}, "%4.2f",
           [](auto in) { return std::vector{(in[0] * 8.0) + 4.5}; },
           one([](auto x) { return induction::fuel_pump_pressure(x[0]); }));
  describe("carburetor_cfm", {engine_size, rpm, {"efficiency", 0.5, 1.2, 3}}, "%4.2f",
           [](auto in) {
             val c = in[0] * in[1];
             c = c / 3456;
             return std::vector{c * in[2]};
           },
           one([](auto x) { return induction::carburetor_cfm(x[0], x[1], x[2]); }));
  describe("runner_length", {engine_size, rpm, port}, "%2.3f",
           [](auto in) {
             val n = 690 * in[0];
             val d = (in[2] * in[2]) * in[1];
             return std::vector{n / d};
           },
           one([](auto x) { return induction::runner_length(x[0], x[1], x[2]); }));
  describe("valve_lift", {{"piston_speed", 20, 150, 4}, bore, port, {"gas_velocity", 100, 600, 4}}, "%1.3f",
           [](auto in) {
             val n = (in[0] * in[1]) * in[1];
             val d = (in[2] * in[3]) * 4;
             return std::vector{n / d};
           },
           one([](auto x) { return induction::valve_lift(x[0], x[1], x[2], x[3]); }));
  describe("exhaust_lift", {{"intake_lift", 0.2, 1.2, 4}}, "%1.3f", [](auto in) { return std::vector{in[0] * 0.657}; },
           one([](auto x) { return induction::exhaust_lift(x[0]); }));
  describe("header_tube_length", {engine_size, rpm, {"tube_diameter", 1.25, 3, 4}}, "%2.3f",
           [](auto in) {
             val top = 1900 * in[0];
             val bottom = in[2] * in[2];
             bottom = bottom * in[1];
             return std::vector{top / bottom};
           },
           one([](auto x) { return exhaust::header_tube_length(x[0], x[1], x[2]); }));
  describe("header_tube_diameter", {engine_size, {"tube_length", 10, 60, 3}, rpm}, "%1.3f",
           [](auto in) {
             val top = 1900 * in[0];
             val bottom = in[1] * in[2];
             return std::vector{root(top / bottom)};
           },
           one([](auto x) { return exhaust::header_tube_diameter(x[0], x[1], x[2]); }));
  describe("collector_length", {engine_size, {"collector_diameter", 2, 5, 4}}, "%2.3f",
           [](auto in) {
             val bottom = in[1] * in[1];
             bottom = bottom * 3.1416;
             return std::vector{in[0] / bottom};
           },
           one([](auto x) { return exhaust::collector_length(x[0], x[1]); }));
  describe("heat_ranges_colder", {{"increase", 10, 800, 2}}, "%2.1f",
           [](auto in) { return std::vector{in[0] / 150.0}; },
           one([](auto x) { return exhaust::heat_ranges_colder(x[0]); }));
  // Doubling is exact, so a store after the division gives the same result as the final rounding,
  // and that one variant cannot be told apart.
  describe("timing_retard_degrees", {{"increase", 10, 800, 2}}, "%2.1f",
           [](auto in) { return std::vector{(in[0] / 75) * 2.0}; },
           one([](auto x) { return exhaust::timing_retard_degrees(x[0]); }));
  describe("quarter_mile_mph", {horsepower, weight}, "%3.2f",
           [](auto in) {
             // The real exponent is a float. Making the constant float repeats what the store does
             // and shows nothing, whereas removing the store leaves the slightly different double
             // as exponent.
             val exponent = store(0.3333333);
             // The quotient is rounded to double on the way into power, and the result comes back
             // as a double.
             val p = power(in[0] / in[1], exponent);
             return std::vector{(221 * p) + 10};
           },
           one([](auto x) { return vehicle::quarter_mile_mph(x[0], x[1]); }));
  describe("quarter_mile_horsepower", {{"mph", 60, 250, 2}, weight}, "%4.2f",
           [](auto in) {
             val f = in[0] * 0.00426;
             return std::vector{((f * f) * f) * in[1]};
           },
           one([](auto x) { return vehicle::quarter_mile_horsepower(x[0], x[1]); }));
  // Differs from the formula above only in the store after the first product. The two real
  // functions can return different last bits for the same figures, so each has its own
  // description.
  describe("quarter_mile_horsepower_stored_factor", {{"mph", 60, 250, 2}, weight}, "%4.2f",
           [](auto in) {
             val f = store(in[0] * 0.00426);
             return std::vector{((f * f) * f) * in[1]};
           },
           one([](auto x) { return vehicle::quarter_mile_horsepower_stored_factor(x[0], x[1]); }));
  describe("elapsed_time_horsepower", {{"elapsed_time", 7, 20, 3}, weight}, "%4.2f",
           [](auto in) {
             val work = 195 * in[1];
             val cube = (in[0] * in[0]) * in[0];
             return std::vector{work / cube};
           },
           one([](auto x) { return vehicle::elapsed_time_horsepower(x[0], x[1]); }));
  // The held factor is an input here and not computed. Its range covers what gear_factor gives for
  // ratios from 2.5 to 5, which is 420 to 840.
  describe("road_speed", {rpm, {"radius", 10, 18, 4}, {"held_gear_factor", 400, 900, 4}}, "%3.2f",
           [](auto in) { return std::vector{(in[0] * in[1]) / in[2]}; },
           one([](auto x) { return vehicle::road_speed(x[0], x[1], x[2]); }));
  describe("engine_speed", {{"speed", 20, 250, 1}, {"gear_ratio", 2.5, 5, 4}, {"radius", 10, 18, 4}}, "%5.1f",
           [](auto in) {
             val n = in[0] * in[1];
             n = n / in[2];
             return std::vector{n * 168};
           },
           one([](auto x) { return vehicle::engine_speed(x[0], x[1], x[2]); }));
  // The same real function is described twice, here and just below, because the two uses have
  // different input ranges and print formats.
  describe("with_blower_pressure/horsepower", {horsepower, {"blower_pressure", 1, 30, 2}}, "%4.2f",
           [](auto in) {
             // 14.7 occurs in two places, as addend and as divisor, and each is a separate
             // constant slip. Code with only one of them made float would give other results than
             // code with both double.
             val p = in[1] + 14.7;
             p = p * in[0];
             return std::vector{p / 14.7};
           },
           one([](auto x) { return corrections::with_blower_pressure(x[0], x[1]); }));
  describe("with_blower_pressure/compression", {{"compression_ratio", 7, 14, 2}, {"blower_pressure", 1, 30, 2}}, "%3.2f",
           [](auto in) {
             val p = in[1] + 14.7;
             p = p * in[0];
             return std::vector{p / 14.7};
           },
           one([](auto x) { return corrections::with_blower_pressure(x[0], x[1]); }));
  // The ranges do not overlap: the old ratio ends at 11 and the new one starts at 11.01, so the
  // quotient stays above 1 and the gain is positive without an accept test.
  describe("compression_horsepower", {{"old_ratio", 7, 11, 2}, {"new_ratio", 11.01, 15, 2}, horsepower}, "%4.2f",
           [](auto in) {
             val q = in[1] / in[0];
             // Taking off 1 magnifies earlier rounding. For 11.01 / 11 the quotient is about
             // 1.00091 and only 0.00091 remains, so roughly ten leading bits cancel and a store
             // before this step shows readily.
             q = q - 1;
             q = q / ((in[0] * in[0]) * in[1]);
             q = q * in[2];
             q = q * 255;
             return std::vector{q + in[2]};
           },
           one([](auto x) { return corrections::compression_horsepower(x[0], x[1], x[2]); }));
  describe("piston_area", {bore}, "%4.2f",
           [](auto in) {
             val half = in[0] / 2;
             val a = half * half;
             return std::vector{a * 3.1416};
           },
           one([](auto x) { return corrections::piston_area(x[0]); }));
  // Old and new area are drawn from the same range, so the gain may come out negative. The old
  // area is at least 5 and cannot make the division fail.
  describe("fractional_gain", {{"old_area", 5, 18, 4}, {"new_area", 5, 18, 4}}, "%4.2f",
           [](auto in) {
             val g = in[1] / in[0];
             g = g - 1;
             return std::vector{g / 2.5};
           },
           one([](auto x) { return corrections::fractional_gain(x[0], x[1]); }));
  describe("psi_to_inches_of_mercury", {{"psi", 0, 40, 3}}, "%3.3f",
           [](auto in) { return std::vector{in[0] / 0.4913}; },
           one([](auto x) { return corrections::psi_to_inches_of_mercury(x[0]); }));
  describe("inches_of_mercury_to_psi", {{"inches", 0, 40, 3}}, "%3.2f",
           [](auto in) { return std::vector{in[0] * 0.4913}; },
           one([](auto x) { return corrections::inches_of_mercury_to_psi(x[0]); }));
  describe("manual_first_gear", {{"tread_width", 5, 20, 3}, {"mph", 60, 250, 2}, horsepower}, "%2.3f",
           [](auto in) { return std::vector{(in[0] * in[1]) / in[2]}; },
           one([](auto x) { return drivetrain::manual_first_gear(x[0], x[1], x[2]); }));
  describe("automatic_first_gear", {{"tread_width", 5, 20, 3}, {"mph", 60, 250, 2}, horsepower}, "%2.3f",
           [](auto in) {
             val t = in[0] * in[1];
             val p = in[2] * 1.8;
             return std::vector{t / p};
           },
           one([](auto x) { return drivetrain::automatic_first_gear(x[0], x[1], x[2]); }));
  describe("rear_gear", {{"tire_diameter", 20, 36, 3}, rpm, {"mph", 60, 250, 2}}, "%2.3f",
           [](auto in) {
             val t = in[0] / 2;
             t = t * in[1];
             val v = 168 * in[2];
             return std::vector{t / v};
           },
           one([](auto x) { return drivetrain::rear_gear(x[0], x[1], x[2]); }));
  describe("tire_diameter", {{"width", 125, 355, 1}, {"aspect_ratio", 25, 85, 1}, {"wheel_diameter", 13, 24, 1}},
           "%4.2f",
           [](auto in) {
             val sidewalls = in[0] * in[1];
             // 0.02 and, in the next step, 25.4 are both inexact in single precision, so each
             // yields a constant slip on its own branch of the sum.
             sidewalls = sidewalls * 0.02;
             val wheel = in[2] * 25.4;
             return std::vector{sidewalls + wheel};
           },
           one([](auto x) { return drivetrain::tire_diameter(x[0], x[1], x[2]); }));

  // The weather corrections, each reading rising and falling: the difference
  // is taken larger minus smaller, the change added or taken off.
  struct weather {
    const char* name;
    // Points at the program's own correction, so the description takes its divisor and rule from
    // the same object the real function is given.
    const corrections::weather_correction* correction;
    input_range reading;
  };
  // Static because the wrappers made below keep pointers to these elements and are called after
  // describe_all has returned.
  static const weather weathers[] = {
      {"temperature", &corrections::temperature, {"reading", -20, 120, 1}},
      {"humidity", &corrections::humidity, {"reading", 0, 100, 1}},
      {"barometer", &corrections::barometer, {"reading", 27, 31, 3}},
  };
  for (const weather& w : weathers) {
    // Each reading gets two descriptions, since the order of the subtraction depends on the
    // direction and a recorded formula cannot branch.
    for (bool rising : {true, false}) {
      std::string name = std::string("corrected_horsepower ") + w.name + (rising ? " rising" : " falling");
      const weather* wp = &w;
      // The change is added when rule and direction agree. A reading that raises horsepower adds
      // when it rises and takes off when it falls; one with the opposite rule does the reverse.
      bool raise = (w.correction->rule == corrections::when_reading_rises::raises_horsepower) == rising;
      // Two copies of one range, drawn independently. The accept test at the end of the call keeps
      // only pairs in the wanted direction; equal readings are refused by both.
      input_range old_r = w.reading, new_r = w.reading;
      old_r.name = "old_reading";
      new_r.name = "new_reading";
      describe(name.c_str(), {old_r, new_r, horsepower}, "%4.2f",
               [rising, raise, wp](auto in) {
                 // The choice of order is made while describing, so only one subtraction is
                 // recorded. The difference comes out positive for every accepted pair.
                 val difference = store(rising ? in[1] - in[0] : in[0] - in[1]);
                 // The divisor is read now and recorded as a plain double constant, so it takes
                 // part in the search for constant slips like any other.
                 val c = difference / static_cast<double>(wp->correction->divisor);
                 c = c * in[2];
                 // The change is rounded to float before it meets the horsepower. Leaving this
                 // store out is one of the slips tried.
                 val change = store(c);
                 return std::vector{raise ? in[2] + change : in[2] - change};
               },
               one([wp](auto x) { return corrections::corrected_horsepower(*wp->correction, x[0], x[1], x[2]); }),
               [rising](const std::vector<float>& x) { return rising ? x[1] > x[0] : x[1] < x[0]; });
    }
  }
}

// ---- The search ----------------------------------------------------------------

struct drawn {
  // The figures as floats and, at the same positions, the text each was read from. The text is
  // what the printed rows use.
  std::vector<float> values;
  std::vector<std::string> texts;
};

// A typed figure: up to the input's decimals, read as the program reads it
// (decimal text to double, then to single precision). Only figures whose
// float literal gives the same value are kept, so a table can spell them
// as plain literals.
bool draw(const formula& f, std::mt19937_64& rng, drawn& d) {
  // The caller reuses one object for all draws. After a false return it may hold only some of the
  // inputs and must not be used.
  d.values.clear();
  d.texts.clear();
  for (const input_range& r : f.inputs) {
    // The number of decimals is drawn first, so short figures such as 3 or 3.5 come up far more
    // often than an even spread over the range would give.
    std::uniform_int_distribution<int> places(0, r.decimals);
    int p = places(rng);
    double scale = std::pow(10.0, p);
    // Draws a whole number of steps of the chosen size, rounded inwards so the figure stays in
    // range. For 2.5 to 4.9 without decimals that leaves 3 and 4; for 0 to 0.2 it leaves only 0. A
    // range must contain at least one such step at every number of decimals.
    std::uniform_int_distribution<long long> units(static_cast<long long>(std::ceil(r.lo * scale)),
                                                   static_cast<long long>(std::floor(r.hi * scale)));
    long long u = units(rng);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", p, static_cast<double>(u) / scale);
    // "3.5000" becomes "3.5" and "3.0000" becomes "3". Whole figures are left out of this, or 100
    // would shrink to 1. The decimal point stops the trimming loop.
    if (p > 0) {  // as a person types it: no trailing zeros
      char* end = text + std::strlen(text) - 1;
      while (*end == '0') *end-- = 0;
      if (*end == '.') *end = 0;
    }
    float typed = static_cast<float>(std::strtod(text, nullptr));
    // Going through double rounds twice, strtof rounds once, and in rare cases the two floats
    // differ. The whole draw is then given up.
    if (std::bit_cast<std::uint32_t>(typed) != std::bit_cast<std::uint32_t>(std::strtof(text, nullptr))) return false;
    d.values.push_back(typed);
    d.texts.push_back(text);
  }
  return !f.accept || f.accept(d.values);
}

// Hexadecimal notation gives the exact value, so the printed row pins down every bit of the
// result.
std::string hex(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
  return text;
}

// "3.5" becomes "3.5f", but "4" stays as it is, since 4f is not a valid literal.
std::string literal(const std::string& text) {
  return text.find('.') == std::string::npos ? text : text + "f";
}

// The description against the real function on `samples` drawn inputs;
// false, having said where, at the first whose bits differ.
bool matches(const formula& f, long samples, std::uint64_t seed, long& checked) {
  // The generator is seeded afresh on each call, so the same seed and sample count repeat the same
  // draws. search() relies on this.
  std::mt19937_64 rng(seed);
  drawn d;
  checked = 0;
  for (long n = 0; n < samples; ++n) {
    // A rejected draw uses up one of the samples, so `checked` may end below `samples`.
    if (!draw(f, rng, d)) continue;
    std::vector<float> want = f.real(d.values);
    // The empty braces are the default variant, the description without a slip.
    std::vector<float> got = evaluate(f, d.values, {});
    ++checked;
    if (!same_bits(want, got)) {
      std::fprintf(stderr, "sharp_inputs: the description of %s differs from the real function at", f.name.c_str());
      for (const std::string& t : d.texts) std::fprintf(stderr, " %s", t.c_str());
      std::fprintf(stderr, ": real %s, described %s\n", hex(want[0]).c_str(), hex(got[0]).c_str());
      return false;
    }
  }
  if (checked == 0) std::fprintf(stderr, "sharp_inputs: no input drawn for %s\n", f.name.c_str());
  // A formula for which no draw was accepted fails rather than passing unchecked.
  return checked > 0;
}

int search(const formula& f, long samples, std::uint64_t seed) {
  std::vector<std::string> exact;
  // Variants are known from here on by their index in this list; `caught`, `catches` and `covered`
  // all use it.
  std::vector<variant> vs = variants_of(f, exact);
  std::printf("== %s\n", f.name.c_str());
  for (const std::string& c : exact) std::printf("   constant %s is exact in single precision: no slip\n", c.c_str());
  // The search goes on all the same, so that such a formula still gets its reference rows.
  if (vs.empty()) {
    std::printf("   no slip can be made\n");
  }
  // The same inputs are drawn again below, each now known to match.
  long checked = 0;
  // A variant's difference from the real result means something only if the plain description
  // agrees with it, so a mismatch ends this formula before any row is printed.
  if (!matches(f, samples, seed, checked)) return 1;
  // The same seed as in matches(), hence the same inputs in the same order.
  std::mt19937_64 rng(seed);
  std::vector<drawn> kept;                  // inputs that tell some variant apart
  std::vector<std::vector<int>> catches;    // for each kept input, the variants it catches
  std::vector<drawn> reference;
  drawn d;
  for (long n = 0; n < samples; ++n) {
    if (!draw(f, rng, d)) continue;
    std::vector<float> want = f.real(d.values);
    std::vector<int> caught;
    for (int i = 0; i < static_cast<int>(vs.size()); ++i)
      if (!same_bits(want, evaluate(f, d.values, vs[i]))) caught.push_back(i);
    // The first inputs drawn serve as reference rows when nothing can be told apart.
    if (reference.size() < 2) reference.push_back(d);
    // The cap bounds memory and also the work below, where every round looks through all the kept
    // inputs again.
    if (!caught.empty() && kept.size() < 20000) {
      kept.push_back(d);
      catches.push_back(caught);
    }
  }
  // Greedy cover: the input that catches most of what is still uncaught, then the next.
  std::vector<bool> covered(vs.size(), false);
  if (kept.empty()) {
    kept = reference;
    // The index -1 marks a row that catches nothing but is to be printed for its bits.
    catches.assign(kept.size(), std::vector<int>{-1});
  }
  // Each round covers at least one more variant or uses up one marked row, so the loop ends once
  // no input has anything left to offer.
  for (;;) {
    int best = -1;
    std::size_t best_count = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      std::size_t count = 0;
      // The test for a negative index comes first and keeps covered[] from being read at -1.
      for (int i : catches[k]) count += i < 0 || !covered[i];
      // Only a strictly higher count replaces the best, so on a tie the input drawn first wins.
      if (count > best_count) best = static_cast<int>(k), best_count = count;
    }
    if (best < 0) break;
    std::string notes;
    for (int i : catches[best]) {
      if (i < 0) {
        // Emptying the list keeps the row from being chosen again. The loop is walking this very
        // list, so it has to be left at once.
        catches[best].clear();
        notes = "reference bits";
        break;
      }
      // The notes name only what this row adds; slips already caught by an earlier row are not
      // repeated.
      if (covered[i]) continue;
      covered[i] = true;
      notes += (notes.empty() ? "" : "; ") + vs[i].what;
    }
    std::vector<float> want = f.real(kept[best].values);
    // A row holds inputs, result bits, printed text and notes. For bore_to_stroke with 3.5 and 4
    // it reads {{3.5f, 4}, {0x1.cp-1}, "0.875", "reference bits"}, the quotient being 0.875.
    std::string row = "{{";
    for (std::size_t i = 0; i < kept[best].texts.size(); ++i)
      row += (i ? ", " : "") + literal(kept[best].texts[i]);
    row += "}, {";
    for (std::size_t i = 0; i < want.size(); ++i) row += (i ? ", " : "") + hex(want[i]);
    char printed[64];
    // The format is applied to the first result only, also for formulas that return several.
    std::snprintf(printed, sizeof printed, f.format, static_cast<double>(want[0]));
    row += std::string("}, \"") + printed + "\", \"" + notes + "\"},";
    std::printf("   %s\n", row.c_str());
  }
  // Reported but not counted as a failure: such a slip may be one that no input can reveal.
  for (std::size_t i = 0; i < vs.size(); ++i)
    if (!covered[i]) std::printf("   never told apart in %ld inputs: %s\n", checked, vs[i].what.c_str());
  return 0;
}

}  // namespace

// strtol gives 0 for text that does not start with a number, so that case gets the same message as
// a zero or negative count. The caller ends the program when the value is not positive.
long samples_from(const char* text) {
  long samples = std::strtol(text, nullptr, 10);
  if (samples <= 0)
    std::fprintf(stderr, "sharp_inputs: the number of samples must be a positive whole number, not %s\n", text);
  return samples;
}

int main(int argc, char** argv) {
  // Recognised only as the first argument; a sample count may follow it.
  if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
    long samples = argc > 2 ? samples_from(argv[2]) : 20000;
    if (samples <= 0) return 2;
    // Fills `all`, which is empty until then, so it has to come before either loop over the
    // formulas.
    describe_all();
    int status = 0;
    long checked = 0;
    // Goes on after a mismatch, so one run names every formula that differs. The seed is fixed,
    // which makes a failure repeatable.
    for (const formula& f : all)
      if (!matches(f, samples, 16, checked)) status = 1;
    if (status == 0) std::printf("sharp_inputs: all %zu descriptions match their formulas\n", all.size());
    return status;
  }
  long samples = argc > 1 ? samples_from(argv[1]) : 200000;
  if (samples <= 0) return 2;
  describe_all();
  int status = 0;
  for (const formula& f : all) {
    // Without names after the sample count every formula is searched. Names can be given only
    // after a count, because the first argument is read as a number.
    bool wanted = argc <= 2;
    // A name matches as a prefix: "with_blower_pressure" selects both of its descriptions, and
    // "quarter_mile_horsepower" also selects the one with the stored factor.
    for (int i = 2; i < argc; ++i) wanted = wanted || f.name.rfind(argv[i], 0) == 0;
    if (wanted && search(f, samples, 16) != 0) status = 1;
  }
  return status;
}
