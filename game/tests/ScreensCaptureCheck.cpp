// Checks the captures of a returning player's way through the game's screens: the level
// progress screen ("progress.png"), the pause dialog over the running shop ("pause.png", and
// "escapepause.png" where Escape opened it; "escaperesumed.png" after Escape closed it), its
// options with the music slider moved ("options.png"), the trophy cabinet ("trophies.png", and
// "trophylocked.png" with a locked trophy chosen),
// and the upgrade shop: under its tutorial ("shoptutorial.png"), with two upgrades on sale
// ("shop.png", "menushop.png", "stillshop.png"), after the first is bought ("bought.png"; in a
// later run, which shows the upgrades on sale first, "boughtearlier.png" and
// "stillboughtearlier.png"),
// and the screens it returns to ("backtonews.png", "menuagain.png"); the options dialog of the
// start menu as a returning player finds it ("optionsbefore.png"), with mute, highlights and
// click mode flipped ("optionsset.png") and as the next run shows them ("optionskept.png"), and
// whole after Escape closed its help box ("helpescaped.png").
//   vg_capture_check screens-capture <one of the capture names above, in the working folder>
// Progress: the title "Level 5" in its pink, the first records unlocked with their light labels
// readable on their deep faces, as are the round buttons' labels below,
// the locked records grey, and the cash in white at the top left. Pause: the title in its light
// colour with the blue outline on the header band, which reaches under it, and each of the five
// buttons' labels. Options: the music knob
// dragged to the left, the sound knob where it was; the three boxes' ticks where they are set. Cabinet: the silver trophy on the stage,
// its name in teal under it and its description on the plaque, none of it beside the plaque; a
// locked trophy's medal word in its mid grey reads on the face behind it, and the plaque stands
// clear of the lock buttons beside it. Shop: the two cards of the upper line blue (on sale) with
// their price buttons, the lower line grey (not yet available), the cash in white; bought, the
// first card green with its "purchased" stamp; under the tutorial, the host's dialog box over
// the shop; afterwards the newspaper's sheet, or the start menu's play button.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"

#include <cstdlib>

namespace ScreensCaptureCheck {

constexpr Rgb kTitlePink = {255, 195, 236};
constexpr Rgb kLabelLight = {210, 231, 236};
constexpr Rgb kLabelOutline = {51, 158, 214};
constexpr Rgb kKnob = {241, 212, 198};
constexpr Rgb kTrophyName = {41, 105, 133};
constexpr Rgb kTrophyDescription = {46, 112, 140};
// The cabinet's plaque under the stage (237 to 543) holds the description's 300-wide column;
// beside it stand the trophy buttons.
constexpr Box kPlaqueText = {240, 385, 540, 428};
constexpr Rgb kPlaqueCream = {251, 245, 235};
constexpr Rgb kHeaderBand = {31, 71, 128};
constexpr Box kLeftOfPlaque = {226, 380, 237, 432};
constexpr Box kRightOfPlaque = {543, 380, 554, 432};
constexpr Rgb kCardOnSale = {140, 189, 239};
constexpr Rgb kCardBought = {190, 231, 198};
constexpr Rgb kCardUnavailable = {225, 225, 229};
constexpr Rgb kBoughtOutline = {85, 179, 42};
constexpr Rgb kDialogBox = {252, 248, 240};

// The calm corners of the four cards on screen (upper line, then lower; left, then right)
// and the strips where the upper cards' price buttons or stamps stand.
constexpr Box kCardCorners[] = {{20, 230, 100, 270}, {400, 230, 480, 270}, {20, 480, 100, 520}, {400, 480, 480, 520}};
constexpr Box kUpperStrips[] = {{120, 285, 260, 315}, {500, 285, 640, 315}};
constexpr int kCornerArea = 80 * 40;

auto Near(Rgb colour, int tolerance)
{
    return [colour, tolerance](const Rgb& pixel) { return NearColour(pixel, colour, tolerance); };
}

bool White(const Rgb& p)
{
    return p.r >= 245 && p.g >= 245 && p.b >= 245;
}

// The greyscale copies of the record images.
bool Grey(const Rgb& p)
{
    return std::abs(p.r - p.g) <= 3 && std::abs(p.g - p.b) <= 3 && p.r >= 40 && p.r <= 200;
}

// The silver skin, lit and shaded: a cool grey.
bool Silver(const Rgb& p)
{
    return p.r >= 150 && p.r <= 225 && p.b >= p.r && p.b - p.r <= 25 && std::abs(p.g - p.r) <= 12;
}

bool CheckProgress(const Capture& capture)
{
    bool right = Expect("the title in its pink", capture.Count({400, 195, 580, 235}, Near(kTitlePink, 20)), 150,
        180 * 40);
    right &= Expect("the unlocked records' light labels", capture.Count({170, 370, 320, 400}, Near(kLabelLight, 12)),
        60, 150 * 30);
    for (int record = 0; record < 4; ++record) {
        const int x = 187 + 38 * record;
        right &= ExpectReadableLabel(capture, "an unlocked record's number", {x - 9, 376, x + 8, 394});
    }
    right &= ExpectReadableLabel(capture, "the back button's label", {304, 550, 347, 581});
    right &= ExpectReadableLabel(capture, "the play button's label", {372, 546, 428, 585});
    right &= ExpectReadableLabel(capture, "the next button's label", {454, 550, 497, 581});
    right &= Expect("the locked records in grey", capture.Count({165, 405, 625, 520}, Grey), 3000, 460 * 115);
    right &= Expect("the cash in white", capture.Count({5, 10, 170, 40}, White), 200, 165 * 30);
    return right;
}

bool CheckPause(const Capture& capture)
{
    bool right = Expect("the title's light face", capture.Count({330, 200, 470, 240}, Near(kLabelLight, 10)), 400,
        140 * 40);
    right &= Expect("the title's outline", capture.Count({330, 200, 470, 240}, Near(kLabelOutline, 15)), 300,
        140 * 40);
    // The header band reaches under the title's row: its deep blue beside the title's foot.
    right &= Expect("the header band beside the title's foot", capture.Count({290, 232, 340, 242}, Near(kHeaderBand, 24)),
        50 * 10 * 8 / 10, 50 * 10);
    const struct {
        const char* name;
        Box box;
    } buttons[] = {{"resume", {250, 275, 395, 305}}, {"options", {400, 275, 545, 305}}, {"help", {250, 320, 395, 350}},
        {"restart", {400, 320, 545, 350}}, {"quit", {325, 365, 475, 395}}};
    for (const auto& button : buttons) {
        const std::string what = std::string("the label outline of ") + button.name;
        right &= Expect(what.c_str(), capture.Count(button.box, Near(kLabelOutline, 15)), 40, 145 * 30);
    }
    return right;
}

// The shop running on after Escape closed the pause dialog: nothing is left of its title.
bool CheckResumed(const Capture& capture)
{
    bool right = Expect("the pause title's outline", capture.Count({330, 200, 470, 240}, Near(kLabelOutline, 15)), 0,
        100);
    right &= Expect("the pause title's light face", capture.Count({330, 200, 470, 240}, Near(kLabelLight, 10)), 0, 40);
    return right;
}

bool CheckOptions(const Capture& capture)
{
    bool right
        = Expect("the music knob moved left", capture.Count({330, 262, 370, 298}, Near(kKnob, 12)), 60, 40 * 36);
    right &= Expect("the music knob where it started", capture.Count({450, 262, 490, 298}, Near(kKnob, 12)), 0, 20);
    right &= Expect("the sound knob", capture.Count({450, 202, 490, 238}, Near(kKnob, 12)), 60, 40 * 36);
    return right;
}

// The options' check boxes whose state a player keeps over a restart, each as the box where
// its tick shows; a tick is the picture's mint stroke.
struct OptionBox {
    const char* what;
    Box box;
};
constexpr OptionBox kMuteBox{"the mute box", {406, 306, 436, 336}};
constexpr OptionBox kHighlightBox{"the highlights box", {245, 346, 275, 376}};
constexpr OptionBox kClickBox{"the click mode box", {406, 386, 436, 416}};

bool TickMint(const Rgb& p)
{
    return p.g >= 110 && p.g > p.r + 30 && p.g >= p.b;
}

bool ExpectTicked(const Capture& capture, const OptionBox& option, bool ticked)
{
    const std::string what = std::string(option.what) + (ticked ? " ticked" : " clear");
    const int tick = capture.Count(option.box, TickMint);
    return ticked ? Expect(what.c_str(), tick, 60, 30 * 30) : Expect(what.c_str(), tick, 0, 5);
}

// The returning player's options as the seed left them: sound on, highlights and click mode.
bool CheckOptionsBefore(const Capture& capture)
{
    return ExpectTicked(capture, kMuteBox, false) & ExpectTicked(capture, kHighlightBox, true)
        & ExpectTicked(capture, kClickBox, true);
}

// All three flipped: muted, no highlights, no click mode (as set, and in the next run).
bool CheckOptionsFlipped(const Capture& capture)
{
    return ExpectTicked(capture, kMuteBox, true) & ExpectTicked(capture, kHighlightBox, false)
        & ExpectTicked(capture, kClickBox, false);
}

// The options dialog whole after Escape closed its help box: its title, both knobs and the
// ticks of the boxes the seed left on (full screen, highlights, click mode).
bool CheckOptionsAfterHelp(const Capture& capture)
{
    bool right = Expect("the options title's light face", capture.Count({250, 105, 380, 145}, Near(kLabelLight, 10)),
        400, 130 * 40);
    right &= Expect("the sound knob", capture.Count({450, 202, 490, 238}, Near(kKnob, 12)), 60, 40 * 36);
    right &= Expect("the music knob", capture.Count({450, 262, 490, 298}, Near(kKnob, 12)), 60, 40 * 36);
    return right & ExpectTicked(capture, kHighlightBox, true) & ExpectTicked(capture, kClickBox, true);
}

bool CheckTrophies(const Capture& capture)
{
    const auto description = Near(kTrophyDescription, 20);
    return Expect("the silver trophy on the stage", capture.Count({320, 120, 460, 290}, Silver), 6000, 140 * 170)
        & Expect("the trophy's name", capture.Count({300, 350, 480, 380}, Near(kTrophyName, 20)), 200, 180 * 30)
        & Expect("the description on the plaque", capture.Count(kPlaqueText, description), 300, 300 * 43)
        & Expect("the description left of the plaque", capture.Count(kLeftOfPlaque, description), 0, 10)
        & Expect("the description right of the plaque", capture.Count(kRightOfPlaque, description), 0, 10);
}

// The locked trophy's medal word is a fixed mid grey with a black rim: the rim is no help on a
// dark face and a smudge on a light one, so the grey itself must read on the face beside it.
bool CheckLockedTrophy(const Capture& capture)
{
    // The plaque stands clear of the lock buttons beside it: none of its cream in the strips
    // between it and their frames.
    const auto plaqueCream = Near(kPlaqueCream, 8);
    bool right = Expect("the plaque's cream beside the left buttons", capture.Count({238, 335, 243, 425}, plaqueCream),
        0, 20);
    right &= Expect("the plaque's cream beside the right buttons", capture.Count({531, 335, 537, 425}, plaqueCream),
        0, 20);
    constexpr Rgb kLockedGrey = {128, 128, 128};
    constexpr Box kMedalWord = {340, 335, 440, 355};
    constexpr Box kFaceBesideIt = {332, 336, 356, 352};
    return right
        & Expect("the locked medal word's grey letters", capture.Count(kMedalWord, Near(kLockedGrey, 12)), 60,
            100 * 20)
        & ExpectColourReadsOnFace(capture, "the locked medal word's grey", kFaceBesideIt, kLockedGrey);
}

// The start menu's play button, a warm cream.
bool PlayButtonCream(const Rgb& p)
{
    return p.r >= 238 && p.g >= 225 && p.b >= 185 && p.b <= 235 && p.r - p.b >= 8;
}

bool ExpectCard(const Capture& capture, const char* what, const Box& corner, Rgb colour)
{
    return Expect(what, capture.Count(corner, Near(colour, 6)), kCornerArea * 9 / 10, kCornerArea);
}

bool ExpectCash(const Capture& capture)
{
    return Expect("the cash in white", capture.Count({5, 10, 170, 40}, White), 200, 165 * 30);
}

bool CheckShop(const Capture& capture)
{
    bool right = ExpectCard(capture, "the first card on sale", kCardCorners[0], kCardOnSale);
    right &= ExpectCard(capture, "the second card on sale", kCardCorners[1], kCardOnSale);
    right &= ExpectCard(capture, "the third card not available", kCardCorners[2], kCardUnavailable);
    right &= ExpectCard(capture, "the fourth card not available", kCardCorners[3], kCardUnavailable);
    for (const Box& strip : kUpperStrips) {
        right &= Expect("a price button's outlined label", capture.Count(strip, Near(kLabelOutline, 15)), 60, 140 * 30);
    }
    return right & ExpectCash(capture);
}

bool CheckBought(const Capture& capture)
{
    bool right = ExpectCard(capture, "the first card bought", kCardCorners[0], kCardBought);
    right &= Expect("its purchased stamp", capture.Count(kUpperStrips[0], Near(kBoughtOutline, 12)), 300, 140 * 30);
    right &= ExpectCard(capture, "the second card still on sale", kCardCorners[1], kCardOnSale);
    right &= Expect("the second card's price button", capture.Count(kUpperStrips[1], Near(kLabelOutline, 15)), 60,
        140 * 30);
    return right & ExpectCash(capture);
}

// A run after the purchase: the card on sale first, the bought one beside it.
bool CheckBoughtEarlier(const Capture& capture)
{
    bool right = ExpectCard(capture, "the first card on sale", kCardCorners[0], kCardOnSale);
    right &= Expect("its price button", capture.Count(kUpperStrips[0], Near(kLabelOutline, 15)), 60, 140 * 30);
    right &= ExpectCard(capture, "the second card bought", kCardCorners[1], kCardBought);
    right &= Expect("its purchased stamp", capture.Count(kUpperStrips[1], Near(kBoughtOutline, 12)), 300, 140 * 30);
    return right & ExpectCash(capture);
}

bool CheckShopTutorial(const Capture& capture)
{
    return Expect("the host's dialog box", capture.Count({300, 300, 650, 500}, Near(kDialogBox, 8)), 40000, 350 * 200)
        & ExpectCard(capture, "the second card beside it", kCardCorners[1], kCardOnSale);
}

bool CheckBackToNews(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400)
        & Expect("no card left", capture.Count(kCardCorners[1], Near(kCardOnSale, 6)), 0, 100);
}

bool CheckMenuAgain(const Capture& capture)
{
    return Expect("the start menu's play button", capture.Count({80, 270, 260, 310}, PlayButtonCream), 2000,
               180 * 40)
        & Expect("no card left", capture.Count(kCardCorners[1], Near(kCardOnSale, 6)), 0, 100);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"progress.png", CheckProgress}, {"pause.png", CheckPause}, {"escapepause.png", CheckPause},
            {"escaperesumed.png", CheckResumed}, {"options.png", CheckOptions},
            {"optionsbefore.png", CheckOptionsBefore}, {"optionsset.png", CheckOptionsFlipped},
            {"optionskept.png", CheckOptionsFlipped}, {"helpescaped.png", CheckOptionsAfterHelp},
            {"trophies.png", CheckTrophies}, {"trophylocked.png", CheckLockedTrophy}, {"shoptutorial.png", CheckShopTutorial}, {"shop.png", CheckShop},
            {"bought.png", CheckBought}, {"boughtearlier.png", CheckBoughtEarlier},
            {"stillboughtearlier.png", CheckBoughtEarlier}, {"backtonews.png", CheckBackToNews}, {"menushop.png", CheckShop},
            {"stillshop.png", CheckShop}, {"menuagain.png", CheckMenuAgain}});
}

} // namespace ScreensCaptureCheck
