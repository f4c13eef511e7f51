// A chart's image written as PNG, its rows compressed in bands at once.
#pragma once

#include <cairo.h>

namespace torvel::charts {

// Writes the RGB24 image as an 8-bit RGB PNG through `write`, which is
// handed `closure`, as cairo's own writers are. The rows are cut in bands,
// one for each of a few cores, each band deflated on its own thread at
// zlib's fastest level with no row filter (a chart is mostly flat colour,
// which that takes nearly as small as the slower settings), and the bands
// joined into the one zlib stream the PNG holds. False when a write or the
// compression failed.
bool write_png(cairo_surface_t* image, cairo_write_func_t write, void* closure);

}  // namespace torvel::charts
