// TORVEL's weather: vapour pressure, air density, density altitude, the
// named power-correction standards, the readers of typed weather values, and
// the descriptions of `air` and `power-correction`, and the dial-in.
// These work in double precision, apart from the menus' single-precision
// figures.
#pragma once

#include "corrections/air.h"
#include "corrections/dial_in.h"
#include "corrections/power_standards.h"
#include "corrections/weather.h"
#include "corrections/weather_inputs.h"
