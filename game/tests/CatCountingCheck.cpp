// Checks a capture of the scene that vg_cat_counting draws: cat counting at its guess.
//   vg_cat_counting_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace {

bool CheckCounting(const Capture& capture)
{
    for (int y = 0; y < 600; y += 25) {
        std::string row;
        for (int x = 0; x < 800; x += 10) {
            const Rgb p = capture.At(x, y);
            row += p.r > 200 && p.g > 200 && p.b > 200 ? 'w' : p.r < 60 && p.g < 60 && p.b < 60 ? 'k' : p.r > 200 && p.g > 180 ? 'c' : '.';
        }
        std::printf("%3d %s\n", y, row.c_str());
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    return RunCaptureCheck(argc, argv, CheckCounting);
}
