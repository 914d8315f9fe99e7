#pragma once

#include "tools/common/Palette.h"

#include <string>

namespace VgArt {

// Draws the standard widgets' pictures with Cairo and writes each as a PNG into a folder:
// push buttons (with an animated roll-over glow), check boxes, the slider's rail pieces
// (vertical and, mirrored about the diagonal, horizontal) and its knob. Every picture is a
// rounded shape with a soft gradient and a dark outline in the shared palette. A picture
// that cannot be written is reported on stderr and counted; nothing is thrown.
// Single-threaded.
class TWidgetPainter {
public:
    explicit TWidgetPainter(std::string folder);

    enum class TLook { kUp, kDown, kOver };

    // A dialog panel's picture size and the height of the header band behind its title.
    struct TPanelSize {
        int width;
        int height;
        double headerHeight;
    };

    // The files under "buttons/" and "slider/" and the dialog panels under "backgrounds/";
    // the number of files that failed.
    int PaintAll();

private:
    enum class TRailPiece { kTop, kMiddle, kBottom };

    bool PaintButton(const char* name, TLook look);
    // The same button, smaller, for the minigames' pause and skip buttons.
    bool PaintCornerButton(const char* name, TLook look);
    // The hovered button as a sheet of frames whose ring glows up and down, with its
    // animation description beside it.
    bool PaintRolloverAnimation(const char* sheetName, const char* descriptionName);
    bool PaintCheckBox(const char* name, bool checked, bool over);
    bool PaintRail(const char* name, TRailPiece piece, bool horizontal);
    bool PaintKnob(const char* name, bool over);
    // The animated dialogs' background: a cream card with a sky header band, a soft drop
    // shadow and a dark outline, room for a title, a body and the controls below it.
    bool PaintDialogPanel(const char* name, const TPanelSize& size);
    // The full-screen dialog's background (the credits): the same card, as wide as the screen
    // less a margin, over a soft wash with bubbles that hides the screens below.
    bool PaintFullScreenDialog(const char* name);
    // The box behind a text field that takes a name: white, sunken, rounded, outlined.
    bool PaintTextBox(const char* name);

    std::string m_folder;
};

} // namespace VgArt
