// Choice 84: nominal tire diameter, to compare sizes of other width and aspect ratio.
#include <torvel/drivetrain/tire_diameter.h>

#include <torvel/kit/numeric.h>

namespace torvel::drivetrain {

stored tire_diameter(stored width, stored aspect_ratio, stored wheel_diameter) {
  // The two sidewalls: width x aspect ratio percent, twice.
  ext sidewalls = ext(width) * aspect_ratio;
  sidewalls = sidewalls * 0.02;
  ext wheel = ext(wheel_diameter) * 25.4;
  return store(sidewalls + wheel);
}

void compute_nominal_tire_diameter(input_values in, result_sink& out) {
  put(out, 0, "Tire Diameter is %4.2f\n", tire_diameter(in[0].number, in[1].number, in[2].number));
}

}  // namespace torvel::drivetrain
