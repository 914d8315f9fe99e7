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
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Writes the canvas of the context as a PNG at path and destroys the context.
inline bool WriteCanvasPng(cairo_t* cairo, const std::string& path)
{
    cairo_surface_t* surface = cairo_surface_reference(cairo_get_target(cairo));
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, path);
}

} // namespace VgArt
