// Checks the captures of a day played again (input scripts tries-day-*-again.txt and
// restarts-a-replayed-day.txt), each by its name; the later ones are compared with the earlier
// ones of the same run, which lie in the same folder:
//   failed.png          the report of a failed day: its try-again button, no continue button;
//   newsagain.png       the newspaper after try again: the sheet and start button, and the
//                       level heading, title and pass goal as newsfirst.png showed them before
//                       the day was first played;
//   shopagain.png       the shop of the day played again: the board's level and goal as
//                       shopfirst.png showed them when the day first opened;
//   shopagainlater.png  the same shop three seconds on: the board's clock has moved, so the
//                       day runs;
//   newsnextsession.png the newspaper that the next run's progress screen leads to after a
//                       purchase over the try-again page: checked as newsagain.png, so the
//                       day tried again is still the one to play.
// The expert goal is not compared: the newspaper's sparkles play over it.
//   vg_capture_check try-again <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"
#include "ShopColours.h"

namespace TryAgainCheck {

constexpr int kSamePixels = 20;
constexpr int kMovedPixels = 25;
constexpr int kAllPixels = 800 * 600;

const Box kBoard{515, 10, 800, 240};
const Box kBoardClock{640, 58, 712, 88};

bool CheckFailedReport(const Capture& capture)
{
    return Expect("try-again button", capture.Count({325, 430, 475, 470}, IsButtonFace), 2500, kAllPixels)
        & Expect("continue button", capture.Count({500, 430, 650, 470}, IsButtonFace), 0, 100);
}

bool CheckNewspaperAgain(const Capture& capture)
{
    return ExpectAreas(capture,
               {
                   {"newsprint of the sheet", {20, 140, 780, 540}, IsNewsprint, 150000},
                   {"start button", {320, 452, 480, 498}, IsButtonFace, 3000},
               })
        & ExpectChangedSince(capture, "newsfirst.png",
            {{"level heading and title changed since the first newspaper", {150, 125, 430, 200}},
                {"pass goal changed since the first newspaper", {345, 405, 485, 440}}},
            0, kSamePixels);
}

bool CheckShopAgain(const Capture& capture)
{
    return ExpectAreas(capture, {{"board frame", kBoard, IsBoardFrame, 1000}})
        & ExpectChangedSince(capture, "shopfirst.png",
            {{"board's level changed since the day first opened", {560, 58, 640, 90}},
                {"board's goal changed since the day first opened", {705, 108, 800, 140}}},
            0, kSamePixels);
}

bool CheckShopRuns(const Capture& capture)
{
    return ExpectChangedSince(capture, "shopagain.png", {{"board's clock moved", kBoardClock}}, kMovedPixels, kAllPixels);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"failed.png", CheckFailedReport}, {"newsagain.png", CheckNewspaperAgain}, {"shopagain.png", CheckShopAgain},
            {"shopagainlater.png", CheckShopRuns}, {"newsnextsession.png", CheckNewspaperAgain}});
}

} // namespace TryAgainCheck
