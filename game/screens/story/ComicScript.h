#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

class StoryWindow;

// The comic viewer's page files ("ComicScript" pages): the page picture and the page's texts,
// each drawn on a speech bubble with a pointer (the bubble's tail).
//
//   ComicScript
//   Image backgrounds/shop
//   TextList
//     Text Label comic_hello Possition 200 150 Width 180 Pointer_Angle Bottom Left Show_Time 1 EndText
//   EndTextList
//   end
//
// Keywords are matched whole and case-sensitively; any other word is skipped where it stands.
// Inside a text list only "Text" (a block) and "EndTextList" count; inside a text block only
// the text keywords and "EndText" count, each taking its arguments as the next words,
// whatever they are. Numbers are the word's leading decimal number (0 without one) and are
// not limited to a range of their own; one beyond the int range reads as the nearest int.
namespace ComicScript {

constexpr const char* kBubblePicture = "story/bubble";
// Taken when the laid-out text is at least twice as wide as high.
constexpr const char* kWideBubblePicture = "story/bubble_wide";
constexpr const char* kPointerPicture = "story/pointer";
// The bubble covers its text with this many pixels to spare in width and height.
constexpr float kBubbleMargin = 10.0f;
// A growing bubble gains this many times its full scale per second.
constexpr float kBubbleGrowthRate = 4.0f;

} // namespace ComicScript

// Reads one page from the front of the words into the viewer's page content and panel
// picture, and sets the viewer's page time to 0. The previous page's texts go first; its
// picture stays unless the page names one. A file whose first word is not "ComicScript"
// gives an empty page.
//
// The two bubble pictures are loaded at once, before the words are read, so that their
// sizes are known when a bubble is sized. A bubble picture that still has no size (missing
// or unreadable) turns that text's bubble off: the text shows alone, as with "Bubble_Off".
//
// The reader never takes a word past the last one: when the words run out, every open text
// block is sized and kept and every open list and the page end there, and one line
// "Warning: comic page <fileName> ends early; ..." is logged. Words after "end" stay in the
// list. Main thread only.
void ParseComicScript(StoryWindow& viewer, WordList& words, const Velt::TString& fileName);
