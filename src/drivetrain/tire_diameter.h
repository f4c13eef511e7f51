// A tire's nominal overall diameter from its metric size.
#pragma once

#include "kit/numeric.h"
#include "kit/state.h"

namespace torvel::drivetrain {

// ---- Formula: stored inputs in, stored result out -------------------------

// ((width x aspect ratio) x 0.02) + (wheel diameter x 25.4), in millimetres
stored tire_diameter(stored width, stored aspect_ratio, stored wheel_diameter);

// ---- Menu calculation ------------------------------------------------------

void nominal_tire_diameter(state& kept);  // 84

}  // namespace torvel::drivetrain
