// A chart's image written as PNG, compressed as runs of its filtered rows.
#pragma once

#include <cairo.h>

namespace torvel::charts {

// Writes the RGB24 image as an 8-bit RGB PNG through `write`, which is
// handed `closure`, as cairo's own writers are: every row filtered by its
// difference from the row above, and deflated here as runs of repeated
// bytes in deflate's fixed codes, in bands of rows on a few threads at
// once, which takes a chart (mostly flat colour) nearly as small as zlib's
// fastest level in a small part of its time. False when a write failed or
// there was no memory for the stream.
bool write_png(cairo_surface_t* image, cairo_write_func_t write, void* closure);

}  // namespace torvel::charts
