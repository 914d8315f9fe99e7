#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the shop's coffee table with Cairo under "coffee/": the table itself, the coffee
// machine in two parts (its back and hot plate drawn under the pot, its head drawn over it)
// and the glass pot at five fill levels: empty, a quarter, half ("optimistic"), three
// quarters and full. The game stands the parts about the table picture's centre: the
// machine's back 60 pixels above it, the head at (6, -75) and the pot at (5, -55), so the
// pictures are sized for the pot to sit on the hot plate under the head. All shapes are
// fixed, so every build draws the same pictures. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TCoffeePainter {
public:
    explicit TCoffeePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kTableWidth = 112;
    static constexpr int kTableHeight = 96;
    // The table's left part that the picture leaves clear.
    static constexpr int kClearLeft = 42;
    static constexpr int kMachineWidth = 72;
    static constexpr int kMachineHeight = 60;
    static constexpr int kHeadWidth = 64;
    static constexpr int kHeadHeight = 24;
    static constexpr int kPotWidth = 40;
    static constexpr int kPotHeight = 40;

private:
    bool PaintTable(const char* name);
    bool PaintMachine(const char* name);
    bool PaintHead(const char* name);
    // fill from 0 (empty) to 1 (full).
    bool PaintPot(const char* name, double fill);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
