#include "game/screens/story/ComicScript.h"

#include "core/foundation/Log.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/ComicPage.h"
#include "game/screens/story/StoryWindow.h"

#include <cstdint>
#include <memory>

using namespace Velt;
using namespace ComicScript;

namespace {

const char kComicPageStart[] = "ComicScript";
const char kComicPageEnd[] = "end";
const char kComicListStart[] = "TextList";
const char kComicListEnd[] = "EndTextList";
const char kComicBlockStart[] = "Text";
const char kComicBlockEnd[] = "EndText";
const char kComicImage[] = "Image";

// Texts are centred on their anchor both ways, lines centred within the wrap width.
constexpr int kComicTextCentred = 1;

// The words of one page, taken from the front. Once they have run out every take fails
// (giving the empty word, read as 0), and the first such take logs one warning.
class ComicWordSource {
public:
    ComicWordSource(WordList& words, const TString& fileName) : m_words(words), m_fileName(fileName) {}

    bool Take(TString& word)
    {
        if (TakeWord(m_words, word)) {
            return true;
        }
        if (!m_endedEarly) {
            m_endedEarly = true;
            LogMessage(TString::Format(
                "Warning: comic page %s ends early; its open text blocks, lists and page end there", m_fileName));
        }
        return false;
    }

    TString Word()
    {
        TString word;
        Take(word);
        return word;
    }

    // The word's leading decimal number; 0 without one, and the nearest int for one beyond
    // the int range.
    int Int() { return Word().ToInt(0); }
    float Float() { return Word().ToFloat(0); }
    bool EndedEarly() const { return m_endedEarly; }

private:
    WordList& m_words;
    const TString& m_fileName;
    bool m_endedEarly = false;
};

struct BubblePictures {
    std::shared_ptr<TTexture> round;
    std::shared_ptr<TTexture> wide;
};

// The picture with its pixels read now rather than by the loader later; null when missing.
std::shared_ptr<TTexture> LoadComicPictureNow(const char* name)
{
    std::shared_ptr<TTexture> picture = TTexture::Get(name);
    if (picture != nullptr && picture->GetLoadState() == TAsset::kNotLoaded) {
        picture->LoadAndWait();
    }
    return picture;
}

// The text block being read; its bubble, pointer, show time and bubble switch are the last
// entries of the page's lists, the text is appended when the block ends.
struct ComicTextBlock {
    ComicPage& page;
    std::shared_ptr<TextPackage> text;
    MouseObject& bubble;
    MouseObject& pointer;
};

void TurnComicBubbleOff(ComicTextBlock& block)
{
    block.page.bubbleOn.back() = false;
    block.bubble.SetActive(false);
    block.pointer.SetActive(false);
}

// ---- pointer placement ----

// One placement word: where the pointer's centre goes along its axis (-1 the text's near
// edge, 0 the anchor, 1 the far edge) and the flip it adds.
struct PointerPlacement {
    const char* word;
    int side;
    std::uint32_t flip;
};

const PointerPlacement kVerticalPlacements[] = {{"Top", -1, TDrawSpec::kFlipVertical}, {"Bottom", 1, 0},
    {"Center", 0, 0}, {"CenterT", 0, TDrawSpec::kFlipVertical}};
const PointerPlacement kHorizontalPlacements[] = {{"Right", 1, TDrawSpec::kFlipHorizontal}, {"Left", -1, 0},
    {"Center", 0, 0}, {"CenterR", 0, TDrawSpec::kFlipHorizontal}};

template <std::size_t Count>
const PointerPlacement* FindPlacement(const PointerPlacement (&placements)[Count], const TString& word)
{
    for (const PointerPlacement& placement : placements) {
        if (word == placement.word) {
            return &placement;
        }
    }
    return nullptr;
}

// The coordinate of the placement: the anchor plus or minus half the size.
float PlacedCoordinate(const PointerPlacement& placement, int anchor, std::int64_t size)
{
    return float(anchor) + float(placement.side) * 0.5f * float(size);
}

// Places the pointer by the text as laid out now; flips are only ever added.
void PlaceComicPointer(ComicTextBlock& block, const TString& vertical, const TString& horizontal)
{
    TRect bounds;
    block.text->GetBounds(bounds);
    const TPoint anchor = block.text->GetAnchor();
    TVec2 centre = block.pointer.GetSpritePosition();
    std::uint32_t& flags = block.pointer.GetSprite()->GetSpec().flags;
    if (const PointerPlacement* placement = FindPlacement(kVerticalPlacements, vertical)) {
        centre.y = PlacedCoordinate(*placement, anchor.y, std::int64_t(bounds.bottom) - bounds.top);
        flags |= placement->flip;
    }
    if (const PointerPlacement* placement = FindPlacement(kHorizontalPlacements, horizontal)) {
        centre.x = PlacedCoordinate(*placement, anchor.x, std::int64_t(bounds.right) - bounds.left);
        flags |= placement->flip;
    }
    block.pointer.SetSpriteOffset(centre);
}

// ---- text keywords ----

void ReadComicLabel(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetText(GetLocalizedString(source.Word()));
}

void ReadComicPosition(ComicTextBlock& block, ComicWordSource& source)
{
    const int x = source.Int();
    const int y = source.Int();
    block.text->SetPlacement(x, y, kComicTextCentred, kComicTextCentred);
    block.bubble.SetSpriteOffset(TVec2(float(x), float(y)));
}

void ReadComicWidth(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetWidth(source.Int());
}

void ReadComicFontSize(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetSize(source.Int());
}

void ReadComicFont(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetFont(source.Word());
}

// r, g and b as 0 to 255; values outside give components outside 0 to 1.
TColor ReadComicColour(ComicWordSource& source)
{
    const float r = float(source.Int()) / 255.0f;
    const float g = float(source.Int()) / 255.0f;
    const float b = float(source.Int()) / 255.0f;
    return TColor(r, g, b, 1.0f);
}

void ReadComicColor(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetColor(ReadComicColour(source));
}

void ReadComicOutlineWidth(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetOutlineWidth(unsigned(source.Int()));
}

void ReadComicOutlineColor(ComicTextBlock& block, ComicWordSource& source)
{
    const TColor colour = ReadComicColour(source);
    block.text->SetOutlineColor(colour.r, colour.g, colour.b, colour.a);
}

void ReadComicOutlineColorHex(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetOutlineColorHex(source.Word());
}

void ReadComicRotation(ComicTextBlock& block, ComicWordSource& source)
{
    block.text->SetRotation(source.Float(), 0, 0);
}

void ReadComicPointerAngle(ComicTextBlock& block, ComicWordSource& source)
{
    const TString vertical = source.Word();
    const TString horizontal = source.Word();
    PlaceComicPointer(block, vertical, horizontal);
}

void ReadComicBubbleOff(ComicTextBlock& block, ComicWordSource& /*source*/)
{
    TurnComicBubbleOff(block);
}

void ReadComicShowTime(ComicTextBlock& block, ComicWordSource& source)
{
    block.page.showTimes.back() = unsigned(source.Int());
    block.bubble.SetActive(false);
    block.pointer.SetActive(false);
    block.text->SetVisible(false);
}

struct ComicKeyword {
    const char* word;
    void (*read)(ComicTextBlock& block, ComicWordSource& source);
};

// "Possition" is the keyword, with its double s; "Position" is an ordinary word.
const ComicKeyword kComicKeywords[] = {{"Label", &ReadComicLabel}, {"Possition", &ReadComicPosition},
    {"Width", &ReadComicWidth}, {"FontSize", &ReadComicFontSize}, {"Font", &ReadComicFont},
    {"Color", &ReadComicColor}, {"OutlineWidth", &ReadComicOutlineWidth},
    {"OutlineColor", &ReadComicOutlineColor}, {"OutlineColorHex", &ReadComicOutlineColorHex},
    {"Rotation", &ReadComicRotation}, {"Pointer_Angle", &ReadComicPointerAngle},
    {"Bubble_Off", &ReadComicBubbleOff}, {"Show_Time", &ReadComicShowTime}};

const ComicKeyword* FindComicKeyword(const TString& word)
{
    for (const ComicKeyword& keyword : kComicKeywords) {
        if (word == keyword.word) {
            return &keyword;
        }
    }
    return nullptr;
}

// ---- blocks and lists ----

// The bubble's picture and full scale by the laid-out text; every bubble starts at scale
// (0, 0) and only grows when the viewer reveals its text.
void SizeComicBubble(ComicTextBlock& block, const BubblePictures& pictures)
{
    TRect bounds;
    block.text->GetBounds(bounds);
    const float width = float(std::int64_t(bounds.right) - bounds.left);
    const float height = float(std::int64_t(bounds.bottom) - bounds.top);
    const std::shared_ptr<TTexture>& picture = width >= 2.0f * height ? pictures.wide : pictures.round;
    block.bubble.GetSprite()->SetTexture(picture);
    const float pictureWidth = picture != nullptr ? float(picture->GetWidth()) : 0.0f;
    const float pictureHeight = picture != nullptr ? float(picture->GetHeight()) : 0.0f;
    if (pictureWidth <= 0.0f || pictureHeight <= 0.0f) {
        TurnComicBubbleOff(block);
    }
    TVec2 full(0.0f, 0.0f);
    if (block.page.bubbleOn.back()) {
        full = TVec2((width + kBubbleMargin) / pictureWidth, (height + kBubbleMargin) / pictureHeight);
    }
    block.page.bubbleSizes.push_back(full);
    block.page.bubbleGrowth.push_back(full * kBubbleGrowthRate);
    block.bubble.SetScale(TVec2(0.0f, 0.0f));
}

// From the word after "Text" to its "EndText" or the end of the words.
void ReadComicTextBlock(ComicPage& page, ComicWordSource& source, const BubblePictures& pictures)
{
    auto text = std::make_shared<TextPackage>();
    text->SetLayoutFlags(TextPackage::kCentreOnBox);
    page.showTimes.push_back(0);
    page.bubbleOn.push_back(true);
    auto pointer = std::make_shared<MouseObject>();
    pointer->GetSprite()->SetTexture(TTexture::Get(kPointerPicture));
    page.pointers.push_back(pointer);
    auto bubble = std::make_shared<MouseObject>();
    page.bubbles.push_back(bubble);

    ComicTextBlock block{page, text, *bubble, *pointer};
    TString word;
    while (source.Take(word) && word != kComicBlockEnd) {
        if (const ComicKeyword* keyword = FindComicKeyword(word)) {
            keyword->read(block, source);
        }
    }
    SizeComicBubble(block, pictures);
    page.texts.push_back(text);
}

// From the word after "TextList" to its "EndTextList" or the end of the words.
void ReadComicTextList(ComicPage& page, ComicWordSource& source, const BubblePictures& pictures)
{
    TString word;
    while (source.Take(word) && word != kComicListEnd) {
        if (word == kComicBlockStart) {
            ReadComicTextBlock(page, source, pictures);
        }
    }
}

} // namespace

void ParseComicScript(StoryWindow& viewer, WordList& words, const TString& fileName)
{
    ComicPage& page = viewer.GetPage();
    page.Clear();
    viewer.ResetPageTime();
    const BubblePictures pictures{LoadComicPictureNow(kBubblePicture), LoadComicPictureNow(kWideBubblePicture)};
    ComicWordSource source(words, fileName);
    TString word;
    if (!source.Take(word) || word != kComicPageStart) {
        return;
    }
    while (source.Take(word) && word != kComicPageEnd) {
        if (word == kComicImage) {
            const TString name = source.Word();
            if (!source.EndedEarly()) {
                viewer.SetPanelTexture(TTexture::Get(name));
            }
        } else if (word == kComicListStart) {
            ReadComicTextList(page, source, pictures);
        }
    }
}
