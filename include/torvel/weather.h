// TORVEL's weather: vapour pressure, air density, density altitude, the
// named power-correction standards, and the readers of typed weather values.
// These work in double precision, apart from the menus' single-precision
// figures.
#pragma once

#include "corrections/air.h"
#include "corrections/power_standards.h"
#include "corrections/weather_inputs.h"
