// TORVEL's weather: vapour pressure, air density, density altitude, the
// named power-correction standards, the readers of typed weather values, and
// the descriptions of `air` and `power-correction`, and the dial-in.
// These work in double precision, apart from the menus' single-precision
// figures.
#pragma once

#include <torvel/corrections/air.h>
#include <torvel/corrections/dial_in.h>
#include <torvel/corrections/power_standards.h>
#include <torvel/corrections/weather.h>
#include <torvel/corrections/weather_inputs.h>
