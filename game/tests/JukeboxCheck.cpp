// Checks the captures of the jukebox played on day 48 (input script plays-the-jukebox.txt), each
// by its name; the later one is compared with the earlier one, which lies in the same folder:
//   waiting.png  the shop with the pets waiting at the counter: the jukebox stands whole and
//                bright on the wall between the disco ball and the level board;
//   played.png   just after a click at the jukebox's own point, under the belt's speed sign:
//                the jukebox has faded, as it does once played for the day.
//   vg_capture_check jukebox <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace JukeboxCheck {

constexpr int kAllPixels = 800 * 600;
// The jukebox's picture, in the upper right of its frame.
const Box kJukebox{434, 48, 505, 126};
// The faded picture differs from the bright one over most of its body, about 1700 pixels;
// the picture left as it was differs nowhere.
constexpr int kFadedPixels = 1000;

// The jukebox's pink and rainbow body against the pale wall: strongly coloured pixels.
bool IsVivid(const Rgb& p)
{
    const int most = std::max(p.r, std::max(p.g, p.b));
    const int least = std::min(p.r, std::min(p.g, p.b));
    return most - least > 60;
}

bool CheckWaiting(const Capture& capture)
{
    return Expect("the jukebox's coloured body", capture.Count(kJukebox, IsVivid), 1000, kAllPixels);
}

bool CheckPlayed(const Capture& capture)
{
    return ExpectChangedSince(capture, "waiting.png", {{"the jukebox faded", kJukebox}}, kFadedPixels, kAllPixels);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"waiting.png", CheckWaiting}, {"played.png", CheckPlayed}});
}

} // namespace JukeboxCheck
