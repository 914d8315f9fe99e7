#pragma once

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace VgArt {

// Writes the surface as a PNG at path and releases the caller's reference to it. A file
// that already holds exactly that PNG is left untouched, so that what depends on it is not
// made again. A failure is reported on stderr with its reason and answers false.
inline bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path)
{
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    {
        std::ifstream in(path, std::ios::binary);
        if (in.good() && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == png)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << png;
    if (!out.good()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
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
