// libtorvel: every calculation's formulas and description, the catalogue
// of them, the numeric types, range tables and the exact formatter. A
// figure comes back as `stored`; `.value()` gives the float, and
// `formatted` prints it with the digits the interactive program prints.
#pragma once

#include <torvel/version.h>
#include <torvel/numeric.h>
#include <torvel/fixed_format.h>
#include <torvel/description.h>
#include <torvel/catalogue.h>
#include <torvel/range.h>
#include <torvel/records.h>

#include <torvel/corrections.h>
#include <torvel/drivetrain.h>
#include <torvel/exhaust.h>
#include <torvel/geometry.h>
#include <torvel/induction.h>
#include <torvel/units.h>
#include <torvel/vehicle.h>
#include <torvel/weather.h>
