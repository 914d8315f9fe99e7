#pragma once

#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VgArt {

// Draws the newspaper's front-page photos of the shop's life under "news/": each one a small
// scene put together from the shop's own pictures (the room, the belt, the stations, the
// groomers, the customers, the cats and the furniture) with a few shapes of its own, then
// printed as a newspaper prints a photo: in sepia on warm paper, with a grain and darker
// corners. Every photo is kWidth x kHeight and opaque. The shop's pictures are read from the
// game's asset folder, the cats of the credits pages from the widget folder, so the painter
// runs after the tools that draw them. Beside the photos it writes "news/contents.txt": one
// line a photo, its name and then the name of every picture placed on it, so that a check can
// tell what each photo shows. A photo whose pictures are missing or that cannot be written,
// and a contents file that cannot be written, are reported on stderr and counted.
// Single-threaded.
class TNewsPhotoPainter {
public:
    TNewsPhotoPainter(std::string gameFolder, std::string widgetFolder);

    // The number of photos that failed.
    int PaintAll();

    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;
    static constexpr const char* kContentsName = "contents.txt";

    // One photo: its file name under "news/" (no extension) and the scene drawn on it.
    struct TPhoto {
        const char* name;
        void (TNewsPhotoPainter::*scene)(cairo_t*);
    };

private:
    bool PaintPhoto(const TPhoto& photo);
    bool WriteContents(const std::string& contents) const;

    // The picture's centre at (x, y), drawn at the scale, mirrored left to right when asked.
    // Names starting "credits/" come from the widget folder, every other from the game's.
    void Place(cairo_t* cairo, const char* name, double x, double y, double scale, bool mirror = false);
    // As Place, for the frame of a sheet that starts at (left, top) and has the size.
    void PlaceFrame(cairo_t* cairo, const char* name, int left, int top, int width, int height, double x, double y,
        double scale, bool mirror = false);
    // The shop's room (walls, floor and the view outside) with its top left corner at (x, y);
    // the window shows the street in the season 1 to 4, or a plain sky for season 0.
    void Room(cairo_t* cairo, double x, double y, double scale, int season);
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
    std::vector<std::string> m_placed; // the pictures placed on the current photo, in order
};

} // namespace VgArt
