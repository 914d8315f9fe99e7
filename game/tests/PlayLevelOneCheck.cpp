// Checks the captures of a first day played from the start menu (input scripts
// plays-level-one.txt and tours-level-one.txt), each by its name; the later ones are compared
// with the earlier ones, which lie in the same folder:
//   news1.png    the newspaper of level 1: the sheet, its level heading and the start button;
//   ask.png      the tutorial's opening question: its white panel with the yes and no
//                buttons, the host's face at the right, and above the panel the groomer
//                waiting in line by the left wall in full view (its face and lilac apron);
//   shop.png     the shop at work: the board, and the want bubbles of the two pets riding the
//                belt;
//   paid.png     after the first owner has paid: the board's served count and cash differ
//                from shop.png's (both were 0 there);
//   counting.png the day's report while the takings count up, short of the goal: the
//                sheet and the buttons, and neither the goal stamp nor the verdict yet, their
//                dark fields printed on the report's paper empty;
//   results.png  the day's report of a passed day: the grey goal stamp and verdict readable on
//                the fields behind them, no gold expert stamp,
//                the stacked lines apart (title, goal, verdict), and the quit, restart and
//                continue buttons in a row;
//   emptyday.png the report of a day that earned nothing (reports-an-empty-day.txt): the
//                grey stamp on the goal's field and the grey verdict on its field, both
//                readable there, no gold expert stamp, and the quit and restart buttons;
//   news2.png    the newspaper of the next level: the sheet and start button, with a level
//                heading other than news1.png's;
//   hello.png    the host's hello: the speech panel at the lower left, his face beside it;
//   arrow.png    the rose arrow beside the drop-off counter, which the host asks for;
//   dialog.png   the host's closing words: the dialog box with its pictures and OK button,
//                its title wholly on the header band, the heart picture as large as the others;
//   served.png   the shop after OK: no dialog box, and the board's served count and cash
//                differ from hello.png's.
// The tour followed at a person's pace (follows-the-tour.txt) adds, each with the host's face
// off the level board:
//   tour-counter.png     the drop-off counter step, the host at the top left;
//   tour-belt.png        the belt step, the pet carried towards the belt: the rose arrow over
//                        the middle of the belt, the pet's coat below the pointer at the
//                        belt's end and no speech panel on the pet's way there;
//   tour-station.png     the wash station step, the groomer chosen: the rose arrow over the
//                        wash station and no speech panel on its cabinet;
//   tour-roundabout-coming.png  the washed pet's words while the host slides in from the left
//                        edge: no speech panel at the bottom without his face beside it at
//                        the lower left (his words wait for him);
//   tour-roundabout-words.png   the same words once he is in: the speech panel at the bottom
//                        and his face beside it at the lower left;
//   tour-roundabout.png  the roundabout step: the arrow over the washed pet riding the
//                        roundabout, no speech panel on the roundabout's front, and the
//                        pick-up counter's front in view;
//   toured.png           the shop after the tour: the groomer behind the wash station's tub
//                        with full rose hearts over it, none worn out by the tour;
//   tired-groomer.png    the worn-out groomer resting in the line's first place while the host
//                        asks for her: the rose arrow up and right of her head, none of it
//                        over her figure.
// A tour whose washed pet is missed (misses-the-tour-pet.txt) adds:
//   missed.png           a minute and a half later: the pet still rides the roundabout with
//                        its hearts and the arrow over it (then dialog.png: the tour went on).
// The paw backdrop round the sheets changes colour from run to run and is not checked.
//   vg_capture_check play-level-one <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"
#include "ShopColours.h"

#include <algorithm>
#include <initializer_list>

namespace PlayLevelOneCheck {

const Box kLevelHeading{150, 128, 400, 170};
const Box kBoardServed{560, 115, 650, 155};
const Box kBoardCash{700, 165, 800, 215};

// Counts the changed pixels of each box against the earlier capture; false when it cannot be
// read or a box changed too little.
bool ExpectChangedSince(const Capture& capture, const char* earlier, std::initializer_list<NamedBox> boxes)
{
    return ExpectChangedSince(capture, earlier, boxes, 60, 800 * 600);
}

bool CheckNewspaper(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"newsprint of the sheet", {20, 140, 780, 540}, IsNewsprint, 150000},
            {"level heading", kLevelHeading, IsHeadingBlue, 1500},
            {"start button", {320, 452, 480, 498}, IsButtonFace, 3000},
        });
}

bool IsPanelWhite(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) >= 240;
}

// The host's face and its shaded parts (neck, nose): the face itself is most of what shows
// of him, whatever his hair and brows look like.
bool IsSkin(const Rgb& p)
{
    return NearColour(p, {253, 210, 186}, 8) || NearColour(p, {237, 187, 160}, 20);
}

bool IsGroomerSkin(const Rgb& p)
{
    return NearColour(p, {192, 152, 137}, 8);
}

bool IsGroomerApron(const Rgb& p)
{
    return NearColour(p, {204, 189, 238}, 8);
}

// The first place of the employees' waiting line, between the belt's end and the roundabout,
// where the groomer sits small (a fifth of a standing groomer's pixels).
const Box kGroomerInLine{195, 150, 270, 240};
constexpr int kSeatedGroomerPixels = 30;

bool CheckQuestion(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"question panel", {130, 280, 560, 510}, IsPanelWhite, 40000},
            {"yes and no buttons", {190, 440, 510, 490}, IsButtonFace, 6000},
            {"host's face", {560, 330, 800, 600}, IsSkin, 3000},
            {"groomer's face in line", kGroomerInLine, IsGroomerSkin, kSeatedGroomerPixels},
            {"groomer's apron in line", kGroomerInLine, IsGroomerApron, kSeatedGroomerPixels},
        });
}

bool IsArrowRose(const Rgb& p)
{
    return p.r >= 220 && p.r - p.g >= 50 && p.b - p.g >= 5;
}

bool CheckHello(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"speech panel", {150, 320, 540, 480}, IsPanelWhite, 25000},
            {"host's face", {560, 330, 800, 600}, IsSkin, 3000},
        });
}

bool CheckArrow(const Capture& capture)
{
    return ExpectAreas(capture, {{"arrow beside the drop-off counter", {380, 320, 500, 440}, IsArrowRose, 800}});
}

const Box kOkButton{330, 380, 470, 420};

bool IsHeartRose(const Rgb& p)
{
    return NearColour(p, {248, 133, 148}, 16);
}

bool IsDialogCream(const Rgb& p)
{
    return NearColour(p, {251, 245, 236}, 6);
}

// The dialog's title: its light face and the blue of its outline.
bool IsTitleOutline(const Rgb& p)
{
    return NearColour(p, {51, 159, 214}, 40);
}

bool IsHeaderBand(const Rgb& p)
{
    return p.b >= p.r + 60 && p.r < 80;
}

// The first row under the dialog's header band, read down a column left of the title.
int BelowHeaderBand(const Capture& capture)
{
    constexpr int kColumn = 232;
    int y = 160;
    while (y < 300 && IsHeaderBand(capture.At(kColumn, y))) {
        ++y;
    }
    return y;
}

// The host's closing box: its title wholly on the header band (no part on the band's bottom
// edge or the card under it), and its three pictures of one size: the heart on the right as
// large as the wash and done icons beside it.
bool CheckDialog(const Capture& capture)
{
    const int belowBand = BelowHeaderBand(capture);
    const Box title{245, 170, 470, 250};
    return ExpectAreas(capture,
               {
                   {"dialog box", {200, 240, 600, 360}, IsDialogCream, 25000},
                   {"OK button", kOkButton, IsButtonFace, 2500},
                   {"pictures", {260, 320, 540, 380}, IsButtonBlue, 50},
                   {"the title on the header band", {title.left, title.top, title.right, belowBand - 3},
                       IsTitleOutline, 500},
                   {"the heart in the right place", {470, 320, 530, 380}, IsHeartRose, 200},
               })
        & Expect("the title on the band's edge and under it",
            capture.Count({title.left, belowBand - 3, title.right, title.bottom}, IsTitleOutline), 0, 10);
}

const Box kLevelBoard{560, 20, 800, 225};

bool ExpectHostOffTheBoard(const Capture& capture)
{
    return Expect("host's face on the level board", capture.Count(kLevelBoard, IsSkin), 0, 100);
}

bool CheckTourCounter(const Capture& capture)
{
    return ExpectHostOffTheBoard(capture)
        & ExpectAreas(capture, {{"host's face at the top left", {0, 0, 240, 260}, IsSkin, 3000}});
}

// The front of the drop-off counter and the floor above it, on the way from the counter to the
// belt: white only where the counter's top edge shows.
const Box kWayToTheBelt{290, 330, 420, 420};

// The middle of the belt and the arrow over it: the arrow alone is some 990 rose pixels, and
// nothing else there is of its colour.
const Box kBeltMiddle{460, 140, 600, 260};
constexpr int kArrowRose = 900;

// The striped cat's coat, warm grey-brown and darker than the trays' pink slats; the belt's
// outline and shadows are bluer.
bool IsTabbyCoat(const Rgb& p)
{
    return p.r < 190 && p.r >= p.g && p.g > p.b + 6 && p.r > p.b + 15;
}

// Where the carried pet hangs below the pointer at the belt's end, (640, 320): its coat is some
// 300 pixels there, a pet riding by on the belt a few dozen.
const Box kBelowThePointer{600, 300, 660, 350};
constexpr int kCarriedCoat = 150;

bool CheckTourBelt(const Capture& capture)
{
    return ExpectHostOffTheBoard(capture)
        & ExpectAreas(capture,
            {
                {"arrow over the middle of the belt", kBeltMiddle, IsArrowRose, kArrowRose},
                {"carried pet below the pointer", kBelowThePointer, IsTabbyCoat, kCarriedCoat},
            })
        & Expect("speech panel on the way from the counter to the belt", capture.Count(kWayToTheBelt, IsPanelWhite),
            0, 2000);
}

// The wash station's cabinet under its tap, on the belt's near run.
const Box kWashCabinet{305, 295, 370, 345};

bool CheckTourStation(const Capture& capture)
{
    return ExpectHostOffTheBoard(capture)
        & ExpectAreas(capture, {{"arrow over the wash station", {360, 220, 430, 290}, IsArrowRose, 600}})
        & Expect("speech panel on the wash station's cabinet", capture.Count(kWashCabinet, IsPanelWhite), 0, 100);
}

// The speech panel at the bottom when the host speaks from the left, and his face at the lower
// left beside it.
const Box kLowerPanel{250, 330, 650, 470};
const Box kLowerLeftHost{0, 330, 240, 600};
constexpr int kPanelShows = 25000;
constexpr int kHostShows = 3000;

// Drawn or not while he slides in; where the panel is drawn, he shows beside it.
bool CheckTourRoundaboutComing(const Capture& capture)
{
    const int panel = capture.Count(kLowerPanel, IsPanelWhite);
    Expect("speech panel at the bottom", panel, 0, 800 * 600);
    return panel < kPanelShows
        || Expect("host's face beside it at the lower left", capture.Count(kLowerLeftHost, IsSkin), kHostShows, 800 * 600);
}

bool CheckTourRoundaboutWords(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"speech panel at the bottom", kLowerPanel, IsPanelWhite, kPanelShows},
            {"host's face at the lower left", kLowerLeftHost, IsSkin, kHostShows},
        });
}

// The pick-up counter's front: its frame and the three panels set in it.
bool IsCounterMint(const Rgb& p)
{
    return NearColour(p, {203, 239, 222}, 12) || NearColour(p, {178, 227, 204}, 12);
}

bool CheckTourRoundabout(const Capture& capture)
{
    return ExpectHostOffTheBoard(capture)
        & ExpectAreas(capture,
            {
                {"arrow over the pet on the roundabout", {110, 185, 180, 240}, IsArrowRose, 400},
                {"the pick-up counter's front in view", {80, 395, 280, 440}, IsCounterMint, 3000},
            })
        & Expect("speech panel on the roundabout's front", capture.Count({60, 260, 210, 340}, IsPanelWhite), 0, 100);
}

// The worn-out groomer in the line's first place, her highlight's outline round her figure;
// the rose of her apron's paw print is some ten pixels.
const Box kTiredGroomer{242, 139, 268, 199};

bool CheckTiredGroomer(const Capture& capture)
{
    return ExpectAreas(capture,
               {{"arrow up and left of the tired groomer's head", {175, 85, 242, 146}, IsArrowRose, 800}})
        & Expect("arrow over the tired groomer", capture.Count(kTiredGroomer, IsArrowRose), 0, 30);
}

bool CheckMissed(const Capture& capture)
{
    return CheckTourRoundabout(capture)
        & ExpectAreas(capture, {{"the pet's hearts on the roundabout", {40, 230, 160, 290}, IsHeartRose, 40}});
}

bool CheckToured(const Capture& capture)
{
    return ExpectAreas(
        capture, {{"groomer's full hearts over the wash tub", {317, 205, 382, 230}, IsHeartRose, 20}});
}

bool CheckServed(const Capture& capture)
{
    return Expect("OK button", capture.Count(kOkButton, IsButtonFace), 0, 100)
        && ExpectChangedSince(capture, "hello.png",
            {{"board's served count changed", kBoardServed}, {"board's cash changed", kBoardCash}});
}

// Two pets ride the belt by then, each bubble some 320 white pixels; the rest of the region
// (a white cat's fur, the board's edge) gives about 110, so one bubble lost falls well short.
constexpr int kBeltBubblesWhite = 600;

bool CheckShop(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000},
            {"want bubbles of the pets on the belt", {300, 90, 700, 300}, IsBubbleWhite, kBeltBubblesWhite},
        });
}

bool CheckPaid(const Capture& capture)
{
    return ExpectAreas(capture, {{"board frame", {515, 10, 800, 240}, IsBoardFrame, 1000}})
        && ExpectChangedSince(capture, "shop.png",
            {{"board's served count changed", kBoardServed}, {"board's cash changed", kBoardCash}});
}

// What every report page shows, passed or failed: the sheet and its buttons, no expert stamp,
// and the goal stamp's and the verdict's grey readable on their fields, the lines apart.
bool ExpectReportPage(const Capture& capture)
{
    return ExpectAreas(capture,
               {
                   {"newsprint of the sheet", {20, 140, 780, 540}, IsNewsprint, 150000},
                   {"quit button", {150, 430, 300, 470}, IsButtonFace, 2500},
                   {"restart button", {325, 430, 475, 470}, IsButtonFace, 2500},
               })
        & Expect("expert-goal stamp", capture.Count({60, 305, 260, 337}, IsGold), 0, 100)
        & ExpectColourReadsOnFace(capture, "the goal stamp's grey", kStampFace, kVerdictGrey)
        & ExpectColourReadsOnFace(capture, "the verdict's grey", kVerdictFace, kVerdictGrey)
        & ExpectReportLinesApart(capture);
}

bool IsFieldInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 80;
}

bool CheckCounting(const Capture& capture)
{
    return ExpectAreas(capture,
               {
                   {"newsprint of the sheet", {20, 140, 780, 540}, IsNewsprint, 150000},
                   {"quit button", {150, 430, 300, 470}, IsButtonFace, 2500},
               })
        & Expect("goal stamp", capture.Count({60, 240, 260, 272}, IsSilver), 0, 20)
        & Expect("verdict", capture.Count({40, 332, 290, 372}, IsSilver), 0, 20)
        & Expect("the goal stamp's empty field", capture.Count({76, 241, 244, 273}, IsFieldInk), 4000, 168 * 32)
        & Expect("the verdict's empty field", capture.Count({36, 335, 284, 375}, IsFieldInk), 7500, 248 * 40);
}

bool CheckResults(const Capture& capture)
{
    return ExpectReportPage(capture)
        & ExpectAreas(capture,
            {
                {"normal-goal stamp", {60, 240, 260, 272}, IsSilver, 1000},
                {"continue button", {500, 430, 650, 470}, IsButtonFace, 2500},
            });
}

// A failed day's page is as full as a passed one's: its goal stamp and verdict fill their fields.
bool CheckEmptyDay(const Capture& capture)
{
    return ExpectReportPage(capture)
        & ExpectAreas(capture,
            {
                {"goal stamp", {60, 240, 260, 272}, IsSilver, 500},
                {"verdict", {40, 332, 290, 372}, IsSilver, 1000},
            });
}

bool CheckNextNewspaper(const Capture& capture)
{
    return CheckNewspaper(capture) && ExpectChangedSince(capture, "news1.png", {{"level heading changed", kLevelHeading}});
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"news1.png", CheckNewspaper}, {"ask.png", CheckQuestion}, {"shop.png", CheckShop},
            {"paid.png", CheckPaid}, {"counting.png", CheckCounting}, {"results.png", CheckResults}, {"emptyday.png", CheckEmptyDay},
            {"news2.png", CheckNextNewspaper},
            {"hello.png", CheckHello}, {"arrow.png", CheckArrow}, {"dialog.png", CheckDialog},
            {"served.png", CheckServed}, {"tour-counter.png", CheckTourCounter}, {"tour-belt.png", CheckTourBelt},
            {"tour-station.png", CheckTourStation},
            {"tour-roundabout-coming.png", CheckTourRoundaboutComing},
            {"tour-roundabout-words.png", CheckTourRoundaboutWords}, {"tour-roundabout.png", CheckTourRoundabout}, {"toured.png", CheckToured}, {"tired-groomer.png", CheckTiredGroomer},
            {"missed.png", CheckMissed}});
}

} // namespace PlayLevelOneCheck
