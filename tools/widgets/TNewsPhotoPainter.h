#pragma once

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VgArt {

// Draws the newspaper's front-page photos of the shop's life under "news/": each one a small
// scene put together from the shop's own pictures (the room, the belt, the stations, the
// groomers, the customers, the cats and the furniture) with a few shapes of its own, then
// printed as a newspaper prints a photo: in sepia on warm paper, with a grain and darker
// corners. Every photo is kWidth x kHeight and opaque. The shop's pictures are read from the
// game's asset folder, the cats of the credits pages from the widget folder, so the painter
// runs after the tools that draw them. A photo whose pictures are missing or that cannot be
// written is reported on stderr and counted. Single-threaded.
class TNewsPhotoPainter {
public:
    TNewsPhotoPainter(std::string gameFolder, std::string widgetFolder);

    // The number of photos that failed.
    int PaintAll();

    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

    // One photo: its file name under "news/" (no extension) and the scene drawn on it.
    struct TPhoto {
        const char* name;
        void (TNewsPhotoPainter::*scene)(cairo_t*);
    };

private:
    bool PaintPhoto(const TPhoto& photo);

    // The picture's centre at (x, y), drawn at the scale, mirrored left to right when asked.
    // Names starting "credits/" come from the widget folder, every other from the game's.
    void Place(cairo_t* cairo, const char* name, double x, double y, double scale, bool mirror = false);
    // As Place, for the frame of a sheet that starts at (left, top) and has the size.
    void PlaceFrame(cairo_t* cairo, const char* name, int left, int top, int width, int height, double x, double y,
        double scale, bool mirror = false);
    // The shop's room (walls, floor and the view outside) with its top left corner at (x, y).
    void Room(cairo_t* cairo, double x, double y, double scale);
    cairo_surface_t* Load(const char* name);

    void InShop(cairo_t* cairo);
    void Station(cairo_t* cairo);
    void Mivo(cairo_t* cairo);
    void Dornel(cairo_t* cairo);
    void Slots(cairo_t* cairo);
    void CatSitting(cairo_t* cairo);
    void CatPair(cairo_t* cairo);
    void CatOnTheBelt(cairo_t* cairo);
    void CatWithToys(cairo_t* cairo);
    void CustomerWithDog(cairo_t* cairo);
    void CatchingKitten(cairo_t* cairo);
    void Party(cairo_t* cairo);
    void Jukebox(cairo_t* cairo);
    void Pilgrims(cairo_t* cairo);
    void Rain(cairo_t* cairo);
    void Pella(cairo_t* cairo);
    void WhackMouse(cairo_t* cairo);
    void CatShow(cairo_t* cairo);
    void CatMemory(cairo_t* cairo);
    void CatDance(cairo_t* cairo);
    void CatSneak(cairo_t* cairo);
    void CrazyDay(cairo_t* cairo);
    void Record(cairo_t* cairo);

    std::string m_gameFolder;
    std::string m_widgetFolder;
    int m_missing = 0; // pictures of the current photo that could not be read
};

} // namespace VgArt
