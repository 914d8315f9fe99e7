// Checks the captures of the story's later levels, each by its name:
//   levelsix.png, levelfortyeight.png
//                  the shop of level 6 or 48 just after it opened: the board, the want bubbles
//                  over the heads of the pets handed over at the drop-off counter, the pets
//                  themselves seen whole under them (their fur, no bubble over their heads and
//                  chests), their hearts, and the purple cabinet of a station on the belt (the
//                  belt has it from level 6 on);
//   allrecords.png the level progress screen of a player who has passed all 48 levels: each of
//                  the 48 records in its grid cell unlocked (its label outlined in blue, no grey
//                  copy), the last one selected with its title and its best day.
//   vg_capture_check levels-capture <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "ShopColours.h"

#include <cstdlib>
#include <string>

namespace LevelsCaptureCheck {

constexpr Rgb kLabelOutline = {51, 159, 214};
constexpr Rgb kTitlePink = {255, 195, 236};
constexpr Rgb kDetailBlue = {68, 191, 235};

constexpr int kRecordColumns = 12;
constexpr int kRecordRows = 4;
constexpr int kRecordSpacing = 38;
constexpr int kFirstRecordX = 187;
constexpr int kFirstRecordY = 385;
constexpr int kRecordHalf = 17;

auto Near(Rgb colour, int tolerance)
{
    return [colour, tolerance](const Rgb& pixel) { return NearColour(pixel, colour, tolerance); };
}

// The greyscale copies of a locked record's images.
bool Grey(const Rgb& p)
{
    return std::abs(p.r - p.g) <= 3 && std::abs(p.g - p.b) <= 3 && p.r >= 40 && p.r <= 200;
}

bool CheckAllRecords(const Capture& capture)
{
    bool right = true;
    for (int record = 0; record < kRecordColumns * kRecordRows; ++record) {
        const int x = kFirstRecordX + (record % kRecordColumns) * kRecordSpacing;
        const int y = kFirstRecordY + (record / kRecordColumns) * kRecordSpacing;
        const Box cell{x - kRecordHalf, y - kRecordHalf, x + kRecordHalf, y + kRecordHalf};
        const std::string label = "record " + std::to_string(record + 1) + "'s blue label";
        right &= Expect(label.c_str(), capture.Count(cell, Near(kLabelOutline, 30)), 30, 34 * 34);
        const std::string grey = "record " + std::to_string(record + 1) + " in grey";
        right &= Expect(grey.c_str(), capture.Count(cell, Grey), 0, 40);
    }
    right &= Expect("the selected record's title in its pink", capture.Count({400, 195, 580, 235}, Near(kTitlePink, 20)),
        150, 180 * 40);
    right &= Expect("its best day", capture.Count({390, 255, 590, 285}, Near(kDetailBlue, 20)), 150, 200 * 30);
    return right;
}

bool IsNotBlack(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) > 40;
}

bool IsHeartRose(const Rgb& p)
{
    return NearColour(p, {248, 133, 148}, 12);
}

bool IsCabinetPurple(const Rgb& p)
{
    return p.b > 150 && p.b > p.r + 30 && p.r > p.g + 20;
}

// The warm browns, tans and oranges of the pets' fur and the counter's wood.
bool IsWarmFur(const Rgb& p)
{
    return p.r > p.g + 12 && p.g > p.b + 12 && p.r > 90;
}

bool CheckShopOpened(const Capture& capture)
{
    // Above the counter, between the pets' feet and the bubbles over their heads.
    constexpr Box kPetsAtTheCounter = {290, 396, 490, 432};
    bool right = ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"wall and floor", {0, 0, 800, 600}, IsNotBlack, 300000},
            {"want bubbles over the pets at the counter", {280, 320, 500, 385}, IsBubbleWhite, 800},
            {"the pets' fur under their bubbles", kPetsAtTheCounter, IsWarmFur, 2000},
            {"hearts of the pets at the counter", {250, 362, 620, 406}, IsHeartRose, 100},
            {"a belt station's purple cabinet", {440, 290, 560, 400}, IsCabinetPurple, 800},
        });
    right &= Expect("bubble white over the pets' heads and chests", capture.Count(kPetsAtTheCounter, IsBubbleWhite), 0,
        1000);
    return right;
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"levelsix.png", CheckShopOpened}, {"levelfortyeight.png", CheckShopOpened},
                                                 {"allrecords.png", CheckAllRecords}});
}

} // namespace LevelsCaptureCheck
