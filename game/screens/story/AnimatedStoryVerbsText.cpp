/*
 * Carries out the story verbs that change a text or an image. Each verb first resolves its target
 * through TakeEntry, then reads its values from the same argument string in the order they stand,
 * so the order of the reads is the argument format. When no matching object comes back, the verb
 * changes nothing and leaves its values unread. The plain setters act at once, while
 * VerbImageAnimate and VerbImageEffect append an ImageEffect to mEffects2D, which changes the
 * image over time as it is updated.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TTexture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/StoryArguments.h"

using namespace Velt;
using namespace StoryArguments;

namespace {

constexpr int kTextCentred = 1;

// The text of the named entry when it is a text; null otherwise.
TextPackage* StoryText(StoryObject* entry)
{
    // A missing entry and an entry with an empty text pointer both end as null, so one test in the
    // verb covers both. The raw pointer is only borrowed from the entry and must not be kept after
    // the verb.
    return entry != nullptr ? entry->text.get() : nullptr;
}

MouseObject* StoryImage(StoryObject* entry)
{
    return entry != nullptr ? entry->image.get() : nullptr;
}

} // namespace

// ---- texts ----

void AnimatedStory::VerbTextLabel(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetText(GetLocalizedString(Word(arguments)));
    }
}

void AnimatedStory::VerbTextPosition(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        // x and y are read in separate statements because C++ does not fix the order in which call
        // arguments are evaluated; reading both inside the call could swap them.
        const int x = Int(arguments);
        const int y = Int(arguments);
        text->SetPlacement(x, y, kTextCentred, kTextCentred);
        // The layout is refreshed after the placement, so that it is built from the new anchor and
        // not the previous one.
        text->UpdateLayout();
    }
}

void AnimatedStory::VerbTextWidth(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetWidth(Int(arguments));
    }
}

void AnimatedStory::VerbTextFontSize(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetSize(Int(arguments));
    }
}

void AnimatedStory::VerbTextFont(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetFont(Word(arguments));
    }
}

void AnimatedStory::VerbTextColor(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        const int r = Int(arguments);
        const int g = Int(arguments);
        const int b = Int(arguments);
        // The casts do not clamp: a negative component wraps round, so -1 arrives as 4294967295.
        text->SetColorBytes(unsigned(r), unsigned(g), unsigned(b));
    }
}

void AnimatedStory::VerbTextOutlineWidth(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetOutlineWidth(unsigned(Int(arguments)));
    }
}

void AnimatedStory::VerbTextOutlineColor(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        // Maps 0 to 255 onto 0 to 1, so 51 gives 0.2. Values outside that range are passed on
        // unclamped, and the alpha is fixed at 1. The three reads stay in separate statements to
        // keep the order red, green, blue.
        const float r = float(Int(arguments)) / 255.0f;
        const float g = float(Int(arguments)) / 255.0f;
        const float b = float(Int(arguments)) / 255.0f;
        text->SetOutlineColor(r, g, b, 1.0f);
    }
}

void AnimatedStory::VerbTextOutlineColorHex(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetOutlineColorHex(Word(arguments));
    }
}

void AnimatedStory::VerbTextRotation(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        // The number goes to the text as written, whereas VerbImageRotation reads its angle
        // through Radians.
        text->SetRotation(Float(arguments), 0, 0);
    }
}

void AnimatedStory::VerbTextVisibility(TString& arguments)
{
    if (TextPackage* text = StoryText(TakeEntry(arguments, StoryObject::kText))) {
        text->SetVisible(Flag(arguments));
    }
}

// ---- images ----

void AnimatedStory::VerbImageTexture(TString& arguments)
{
    if (MouseObject* image = StoryImage(TakeEntry(arguments, StoryObject::kImage))) {
        image->GetSprite()->SetTexture(TTexture::Get(Word(arguments)));
    }
}

void AnimatedStory::VerbImageAnimatedTexture(TString& arguments)
{
    if (MouseObject* image = StoryImage(TakeEntry(arguments, StoryObject::kImage))) {
        image->GetSprite()->SetTexture(TAnimatedTexture::Get(Word(arguments), false));
    }
}

void AnimatedStory::VerbImagePosition(TString& arguments)
{
    if (MouseObject* image = StoryImage(TakeEntry(arguments, StoryObject::kImage))) {
        image->SetSpriteOffset(Vec2(arguments));
    }
}

void AnimatedStory::VerbImageScale(TString& arguments)
{
    if (MouseObject* image = StoryImage(TakeEntry(arguments, StoryObject::kImage))) {
        image->SetScale(Vec2(arguments));
    }
}

void AnimatedStory::VerbImageRotation(TString& arguments)
{
    if (MouseObject* image = StoryImage(TakeEntry(arguments, StoryObject::kImage))) {
        image->SetRotation(Radians(arguments));
    }
}

void AnimatedStory::VerbImageAlpha(TString& arguments)
{
    if (MouseObject* image = StoryImage(TakeEntry(arguments, StoryObject::kImage))) {
        image->SetAlpha(Float(arguments));
    }
}

void AnimatedStory::VerbImageAnimate(TString& arguments)
{
    // The entry itself is kept here, not the raw pointer from StoryImage, because the effect needs
    // the shared pointer to form its weak reference.
    if (StoryObject* entry = TakeEntry(arguments, StoryObject::kImage)) {
        const float duration = Float(arguments);
        const bool loop = Flag(arguments);
        mEffects2D.push_back(ImageEffect::Frames(entry->image, duration, loop));
    }
}

void AnimatedStory::VerbImageEffect(TString& arguments)
{
    StoryObject* entry = TakeEntry(arguments, StoryObject::kImage);
    if (entry == nullptr) {
        return;
    }
    // The kind must be known before the last argument is read, since it decides whether that
    // argument is a vector, an angle or a plain number.
    const int kind = Int(arguments);
    const float duration = Float(arguments);
    switch (kind) {
    case ImageEffect::kOffset:
    case ImageEffect::kScale:
        // The factory reads the image's present offset or scale as the start, so the effect begins
        // from where the image is when the verb runs; the script gives only the end.
        mEffects2D.push_back(ImageEffect::FromCurrentVector(kind, entry->image, duration, Vec2(arguments)));
        break;
    case ImageEffect::kRotation:
    case ImageEffect::kSwing:
        mEffects2D.push_back(ImageEffect::FromCurrentValue(kind, entry->image, duration, Radians(arguments)));
        break;
    case ImageEffect::kAlpha:
        mEffects2D.push_back(ImageEffect::FromCurrentValue(kind, entry->image, duration, Float(arguments)));
        break;
    // Other kinds, including the two frame types that VerbImageAnimate creates, add no effect and
    // leave their value unread.
    default:
        break;
    }
}
