// The menu calculations of tire_diameter.cpp: each asks its inputs, keeps them and
// prints through the text sink.
#include <torvel/drivetrain/menus.h>

#include <torvel/drivetrain/tire_diameter.h>
#include <torvel/kit/numeric.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>
#include <torvel/kit/working_values.h>

namespace torvel::drivetrain {

void nominal_tire_diameter(state& kept) {
  drivetrain_inputs& d = kept.drivetrain;
  ask("Enter Tire Width     ex.  195\n", d.tire_width);
  ask("Enter Aspect Ratio   ex.  75\n", d.aspect_ratio);
  ask("Enter Wheel Diameter in inches     ex.  16\n", d.wheel_diameter);
  const input_value in[] = {{d.tire_width}, {d.aspect_ratio}, {d.wheel_diameter}};
  text_sink out;
  compute_nominal_tire_diameter(in, out);
}

}  // namespace torvel::drivetrain
