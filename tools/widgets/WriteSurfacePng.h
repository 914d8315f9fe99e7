#pragma once

#include <cairo.h>

#include <cstdio>
#include <string>

namespace VgArt {

// Writes the surface as a PNG at path and releases the caller's reference to it. A failure
// is reported on stderr with Cairo's reason and answers false.
inline bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path)
{
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "vg_make_widgets: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace VgArt
