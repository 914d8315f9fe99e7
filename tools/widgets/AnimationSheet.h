#pragma once

#include <cstdio>
#include <string>

namespace VgArt {

// A sheet of equal frames in rows of columns, and how long each frame shows.
struct TAnimationSheet {
    int frameWidth;
    int frameHeight;
    int columns;
    int frames;
    int frameMilliseconds;
    // How far the picture stands right of and below the point it is drawn at: the
    // registration point lies that far left of and above the cell's centre.
    int shiftRight = 0;
    int shiftDown = 0;

    int Rows() const { return (frames + columns - 1) / columns; }
    int SheetWidth() const { return frameWidth * columns; }
    int SheetHeight() const { return frameHeight * Rows(); }
    // The top-left corner of a frame's cell on the sheet.
    int FrameLeft(int frame) const { return frame % columns * frameWidth; }
    int FrameTop(int frame) const { return frame / columns * frameHeight; }
};

// Writes the animation description of the sheet picture at descriptionPath, in the engine's
// XML form: the sheet (named by its file name, beside the description), one frame per cell
// registered at the cell's centre less the sheet's shift, and a timeline "main" through every frame once. The
// sequence is named after the description's file name. A file that cannot be written is
// reported on stderr and answers false.
inline bool WriteAnimationDescription(
    const std::string& descriptionPath, const std::string& sheetPath, const TAnimationSheet& sheet)
{
    const std::string sheetFile = sheetPath.substr(sheetPath.rfind('/') + 1);
    const std::string source = descriptionPath.substr(descriptionPath.rfind('/') + 1);
    const std::string sequence = source.substr(0, source.rfind('.'));
    std::FILE* file = std::fopen(descriptionPath.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", descriptionPath.c_str());
        return false;
    }
    std::fprintf(file, "<animation name=\"%s\" source=\"%s\">\n", sequence.c_str(), source.c_str());
    std::fprintf(file, "  <img name=\"%s\" w=\"%d\" h=\"%d\"/>\n  <framelist>\n", sheetFile.c_str(),
        sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        std::fprintf(file, "    <frame x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\" regx=\"%d\" regy=\"%d\"/>\n",
            sheet.FrameLeft(frame), sheet.FrameTop(frame), sheet.frameWidth, sheet.frameHeight,
            sheet.frameWidth / 2 - sheet.shiftRight, sheet.frameHeight / 2 - sheet.shiftDown);
    }
    std::fprintf(
        file, "  </framelist>\n  <timeline name=\"main\" frametime=\"%d\">\n", sheet.frameMilliseconds);
    for (int frame = 1; frame <= sheet.frames; ++frame) {
        std::fprintf(file, "    <keyframe frame=\"%d\"/>\n", frame);
    }
    std::fprintf(file, "  </timeline>\n</animation>\n");
    return std::fclose(file) == 0;
}

} // namespace VgArt
