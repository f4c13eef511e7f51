// Choice 84: nominal tire diameter, to compare sizes of other width and aspect ratio.
#include "drivetrain/tire_diameter.h"

#include "shell/kit/numeric.h"
#include "shell/kit/streams.h"
#include "shell/kit/working_values.h"

namespace torvel::drivetrain {

stored tire_diameter(stored width, stored aspect_ratio, stored wheel_diameter) {
  // The two sidewalls: width x aspect ratio percent, twice.
  ext sidewalls = ext(width) * aspect_ratio;
  sidewalls = sidewalls * 0.02;
  ext wheel = ext(wheel_diameter) * 25.4;
  return store(sidewalls + wheel);
}

namespace {

stored tire_width;
stored aspect_ratio;
stored wheel_diameter;
stored diameter;

}  // namespace

void nominal_tire_diameter() {
  ask("Enter Tire Width     ex.  195\n", tire_width);
  ask("Enter Aspect Ratio   ex.  75\n", aspect_ratio);
  ask("Enter Wheel Diameter in inches     ex.  16\n", wheel_diameter);
  diameter = tire_diameter(tire_width, aspect_ratio, wheel_diameter);
  put(result_stream(), "Tire Diameter is %4.2f\n", diameter);
}

}  // namespace torvel::drivetrain
