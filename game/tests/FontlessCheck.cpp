// Checks captures of a new player's way while every font file is unreadable and the built-in
// font stands in: the start menu's button labels are drawn, the name box holds the typed
// name in dark ink and its prompt shows on the dialog's band, and the hard-mode question that
// follows the name shows its title and message.
//   vg_capture_check fontless <fontless.png | fontless-name.png | fontless-question.png>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace FontlessCheck {

// The dialog card's band (y = 150 to 210) and the name box's field.
constexpr Box kTitle = {200, 150, 600, 210};
constexpr Box kNameField = {230, 260, 570, 296};
constexpr Box kMessage = {210, 222, 590, 352};

bool IsInk(const Rgb& p)
{
    return p.r + p.g + p.b < 300;
}

// Letters on the dialog's deep blue band: clearly lighter than it.
bool IsTitleLetter(const Rgb& p)
{
    return p.r + p.g + p.b > 500;
}

bool CheckMenu(const Capture& capture)
{
    // The play button's label over its face, left on the menu.
    return ExpectReadableLabel(capture, "the play button's label", {100, 275, 240, 305}, 3.0);
}

bool CheckNameBox(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the prompt's letters on the band", kTitle, IsTitleLetter, 300},
            {"the typed name in the field", kNameField, IsInk, 150},
        });
}

bool CheckQuestion(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the question's title on the band", kTitle, IsTitleLetter, 300},
            {"the question's ink on the card", kMessage, IsInk, 800},
        });
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"fontless.png", &CheckMenu}, {"fontless-name.png", &CheckNameBox},
            {"fontless-question.png", &CheckQuestion}});
}

} // namespace FontlessCheck
