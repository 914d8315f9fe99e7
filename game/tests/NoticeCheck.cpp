// Checks captures of the start menu with and without the message dialog that tells the player
// of a problem (progress that cannot be saved, a saved game or the saved players set aside,
// the last session's progress lost): the dialog's deep blue
// band and cream card in the middle of the screen, a light title on the band and the message's dark ink
// on the card; after its OK the same places show the start menu, not the card.
//   vg_capture_check notice <save-notice.png | set-aside.png | players-set-aside.png | lost-session.png
//                            | not-again.png>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace NoticeCheck {

constexpr Rgb kHeaderDeep = {31, 71, 128};
constexpr Rgb kCard = {250, 243, 232};
constexpr int kTolerance = 24;

// The 440 x 310 card centred on (400, 300): its band from y = 150 to 210, its body below.
constexpr Box kBand = {190, 195, 610, 208};
constexpr Box kTitle = {200, 150, 600, 210};
constexpr Box kCardFoot = {200, 365, 600, 376};
constexpr Box kBody = {210, 222, 590, 352};

bool IsBand(const Rgb& p)
{
    return NearColour(p, kHeaderDeep, kTolerance);
}

bool IsCard(const Rgb& p)
{
    return NearColour(p, kCard, kTolerance);
}

// The title's letters: clearly lighter than the deep band behind them.
bool IsTitleLetter(const Rgb& p)
{
    return p.r + p.g + p.b > 500;
}

// The message's ink: dark letters on the cream card.
bool IsBodyInk(const Rgb& p)
{
    return p.r + p.g + p.b < 300;
}

bool CheckShown(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the dialog's deep blue band", kBand, IsBand, 3500},
            {"the title's letters on the band", kTitle, IsTitleLetter, 300},
            {"the card below the message", kCardFoot, IsCard, 3500},
            {"the message's ink on the card", kBody, IsBodyInk, 1500},
        });
}

bool CheckGone(const Capture& capture)
{
    bool right = Expect("band pixels where the dialog stood", capture.Count(kBand, IsBand), 0, 500);
    right &= Expect("card pixels where the dialog stood", capture.Count(kCardFoot, IsCard), 0, 500);
    return right;
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"save-notice.png", &CheckShown}, {"set-aside.png", &CheckShown},
            {"players-set-aside.png", &CheckShown}, {"lost-session.png", &CheckShown},
            {"not-again.png", &CheckGone}});
}

} // namespace NoticeCheck
