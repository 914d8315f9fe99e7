// Checks captures of the game's message dialogs, each with its push buttons' deep blue faces
// and light labels: a label's letters stand in the middle of its button's face, their top and
// bottom rows as far from the face's top and bottom as each other within two pixels. The
// buttons stand where the dialog scripts put them: the name box's OK and Cancel at (220, 370)
// and (420, 370), the help box's and the message box's OK at (320, 375), each 160 x 36.
//   vg_capture_check button-labels <helpbox.png | namebox.png | rulesbox.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace ButtonLabelsCheck {

// The label's letters: the scripts' light ink, bright on the navy face.
bool Ink(const Rgb& p)
{
    return p.r >= 150 && p.g >= 175 && p.b >= 180;
}

// Rows from the button's top to its bottom whose middle is mostly face: the face's first and
// last row, or top > bottom when there is none.
struct Rows {
    int top;
    int bottom;
};

// The search reaches a few rows past the button's rectangle, so that a face drawn off it is
// found too.
constexpr int kMargin = 8;

// The first and last row from first to last whose span from left to right holds at least
// minimum pixels of the colour.
Rows RowsHolding(
    const Capture& capture, int left, int right, int first, int last, bool (*colour)(const Rgb&), int minimum)
{
    Rows rows{last, first};
    for (int y = first; y <= last; ++y) {
        if (capture.Count({left, y, right, y + 1}, colour) >= minimum) {
            rows.top = std::min(rows.top, y);
            rows.bottom = std::max(rows.bottom, y);
        }
    }
    return rows;
}

Rows FaceRows(const Capture& capture, const Box& button)
{
    const int middleWidth = button.right - button.left - 40;
    return RowsHolding(capture, button.left + 20, button.right - 20, button.top - kMargin,
        button.bottom + kMargin - 1, IsButtonFace, (middleWidth + 1) / 2);
}

Rows InkRows(const Capture& capture, const Box& button, const Rows& face)
{
    return RowsHolding(capture, button.left + 12, button.right - 12, face.top, face.bottom, Ink, 1);
}

// The label's letters as high above the face's middle as below it, within two pixels (in
// half pixels, the difference of the two margins).
bool ExpectCentredLabel(const Capture& capture, const char* what, const Box& button)
{
    const Rows face = FaceRows(capture, button);
    bool right = Expect((std::string(what) + ": rows of face").c_str(), face.bottom - face.top + 1, 24, 60);
    if (!right) {
        return false;
    }
    const Rows ink = InkRows(capture, button, face);
    right &= Expect((std::string(what) + ": rows of letters").c_str(), ink.bottom - ink.top + 1, 10, 30);
    const int above = ink.top - face.top;
    const int below = face.bottom - ink.bottom;
    std::printf("%s: face rows %d to %d, letters %d to %d\n", what, face.top, face.bottom, ink.top, ink.bottom);
    right &= Expect((std::string(what) + ": margin below the letters less the margin above").c_str(),
        below - above, -4, 4);
    return right;
}

constexpr Box kNameOk = {220, 370, 380, 406};
constexpr Box kNameCancel = {420, 370, 580, 406};
constexpr Box kDialogOk = {320, 375, 480, 411};

bool CheckNameBox(const Capture& capture)
{
    return ExpectCentredLabel(capture, "the name box's OK", kNameOk)
        & ExpectCentredLabel(capture, "the name box's Cancel", kNameCancel);
}

bool CheckDialogOk(const Capture& capture)
{
    return ExpectCentredLabel(capture, "the dialog's OK", kDialogOk);
}

int Run(const char* capture)
{
    return CheckNamedCapture(
        capture, {{"helpbox.png", CheckDialogOk}, {"namebox.png", CheckNameBox}, {"rulesbox.png", CheckDialogOk}});
}

} // namespace ButtonLabelsCheck
