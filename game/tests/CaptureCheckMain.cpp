// vg_capture_check: checks a capture (a PNG of the game's 800 x 600 screen in the working
// folder) with the check of that name (CaptureCheckTable.cpp lists them), printing a line
// for each count it makes.
//
//   vg_capture_check <check> <capture.png>
//
// Exit code 0 when the picture is right; 1 with what was wrong; 2 on a wrong command line
// (the checks are listed), or a capture name that a check of several captures does not know.

#include "CaptureCheckTable.h"
#include "TableNames.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const auto found = argc == 3 ? CaptureCheckTable().find(argv[1]) : CaptureCheckTable().end();
    if (found == CaptureCheckTable().end()) {
        std::fprintf(stderr, "usage: %s <check> <capture.png>; the checks: %s\n", argv[0],
            TableNames(CaptureCheckTable()).c_str());
        return 2;
    }
    return found->second(argv[2]);
}
