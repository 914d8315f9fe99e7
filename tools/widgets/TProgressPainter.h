#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the progress screen's record player with Cairo under "progress/", laid out for the
// 800 x 600 screen: the player, the same player with its power light off, and the glass lid
// are kPlayerWidth x kPlayerHeight pictures that the screen centres on (400, 300), so the
// three lie exactly over one another; the lid covers the deck, carries the tone arm and
// leaves the record and its texts readable. The vinyl record ("record.png") is centred on
// the platter at (490, 245) with room above and below its small label for the level's title
// and details; the stack of records in their sleeves ("stack.png") stands left of the
// platter at (280, 268); the level buttons ("song_button_up/over/down.png") are small record
// labels with room for a two-digit number, sitting in the player's lower panel where the 12 x
// 4 grid of 38-pixel steps lies. All shapes are fixed, so every build draws the same
// pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TProgressPainter {
public:
    explicit TProgressPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kPlayerWidth = 560;
    static constexpr int kPlayerHeight = 460;
    static constexpr int kRecordSize = 216;
    static constexpr int kStackWidth = 170;
    static constexpr int kStackHeight = 190;
    static constexpr int kSongButtonSize = 34;

private:
    enum class TSongLook { kUp, kOver, kDown };

    bool PaintPlayer(const char* name, bool lit);
    bool PaintGlass(const char* name);
    bool PaintRecord(const char* name);
    bool PaintStack(const char* name);
    bool PaintSongButton(const char* name, TSongLook look);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
