/*
 * Shows the credits as pages laid out from a fixed table. The constructor builds each text, button
 * and picture once; SetPage then resets and refills these same objects for each page. Page turns
 * come from two places, the timer counted down in Animate and a release over the next button, and
 * both go through GoToPage, which restarts the timer. Drawing and mouse handling share one draw
 * specification, and the registry says which button the mouse is over.
 */
#include "game/framework/dialogs/Credits.h"

#include "core/foundation/TAnimTask.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(Credits, BaseWindow, TWindow);

namespace {

// One of the fixed tracks, started with looping on, so it lasts however long the screen stays
// open.
const int kCreditsTrack = 2;
const char* const kFont = "fonts/advert.mvec";
const int kStyleSize = 44;

// One text block of a page: its string key (null: the block is hidden), anchor and
// alignment (vertical 0 top, 1 centred, 2 bottom; horizontal 0 left, 1 centred, 2 right).
struct PageText {
    const char* key;
    int x, y;
    int vertical, horizontal;
};

struct PagePicture {
    const char* file;
    int x, y;
};

// Pages 15 to 17 shrink the description and give the people block the description's look.
struct PageLayout {
    PageText description;
    PageText people;
    PagePicture picture;
    int descriptionSize; // 0 keeps the style's size
    int peopleSize;      // 0 keeps the style's size
    bool peopleLikeDescription;
    // Read only when peopleLikeDescription is set; page 17 is the one that passes 1.
    int peopleLayoutFlags;
};

// Indexed by page number minus 1. The first page has no description and the last has no people
// block, which their null keys express.
const PageLayout kPages[Credits::kPageCount] = {
    {{nullptr, 0, 0, 0, 0}, {"credits_people_1", 400, 465, 1, 1}, {"credits/ovk_logo.png", 400, 295}, 0, 0,
        false, 0},
    {{"credits_description_2", 400, 225, 1, 1}, {"credits_people_2", 400, 290, 1, 0},
        {"credits/bwcat_sit.png", 200, 375}, 0, 0, false, 0},
    {{"credits_description_3", 200, 375, 1, 1}, {"credits_people_3", 200, 425, 1, 0},
        {"credits/dancen_cat_1.png", 550, 270}, 0, 0, false, 0},
    {{"credits_description_4", 400, 225, 1, 1}, {"credits_people_4", 400, 275, 1, 0},
        {"credits/manx_sit.png", 200, 375}, 0, 0, false, 0},
    {{"credits_description_5", 200, 325, 1, 1}, {"credits_people_5", 200, 400, 1, 0},
        {"credits/persian_walk.png", 550, 270}, 0, 0, false, 0},
    {{"credits_description_6", 400, 225, 1, 1}, {"credits_people_6", 400, 275, 1, 0},
        {"credits/bwcat_sit.png", 200, 375}, 0, 0, false, 0},
    {{"credits_description_7", 200, 300, 1, 1}, {"credits_people_7", 200, 400, 1, 0},
        {"credits/dancen_cat_1.png", 550, 270}, 0, 0, false, 0},
    {{"credits_description_8", 400, 210, 1, 1}, {"credits_people_8", 400, 275, 1, 0},
        {"credits/manx_sit.png", 200, 375}, 0, 0, false, 0},
    {{"credits_description_9", 225, 360, 1, 1}, {"credits_people_9", 225, 425, 1, 0},
        {"credits/persian_walk.png", 550, 270}, 0, 0, false, 0},
    {{"credits_description_10", 400, 225, 1, 1}, {"credits_people_10", 400, 300, 1, 0},
        {"credits/bwcat_sit.png", 200, 375}, 0, 0, false, 0},
    {{"credits_description_11", 100, 200, 1, 0}, {"credits_people_11", 700, 415, 1, 2},
        {"credits/orvathel.png", 400, 300}, 0, 0, false, 0},
    {{"credits_description_12", 100, 200, 1, 0}, {"credits_people_12", 700, 415, 1, 2},
        {"credits/daskelle_logo.png", 400, 300}, 0, 0, false, 0},
    {{"credits_description_13", 250, 190, 1, 1}, {"credits_people_13", 200, 350, 1, 0},
        {"credits/dancen_cat_1.png", 550, 270}, 0, 34, false, 0},
    {{"credits_description_14", 400, 150, 1, 1}, {"credits_people_14", 400, 200, 1, 0},
        {"credits/two_groomers.png", 400, 370}, 0, 0, false, 0},
    // The string table has no texts 15 and 16: the last four pages use 17 to 20.
    {{"credits_description_17", 300, 400, 1, 1}, {"credits_people_17", 400, 435, 1, 1},
        {"credits/persian_walk.png", 400, 265}, 34, 0, true, 0},
    {{"credits_description_18", 400, 185, 1, 1}, {"credits_people_18", 400, 450, 1, 1},
        {"credits/morvanley_logo.png", 400, 310}, 30, 0, true, 0},
    {{"credits_description_19", 400, 400, 1, 1}, {"credits_people_19", 400, 449, 1, 1},
        {"credits/ovk_logo.png", 400, 250}, 24, 0, true, 1},
    {{"credits_description_20", 400, 420, 1, 1}, {nullptr, 0, 0, 0, 0}, {"credits/manx_sit.png", 400, 265}, 0,
        0, false, 0},
};

struct SpecialText {
    const char* key;
    int x, y;
    // 0 leaves the text unrotated.
    float degrees;
};

// Entry i belongs to m_specials[i], so both arrays must keep the same length.
const SpecialText kSpecials[3] = {
    {"credits_special_1", 235, 435, -3.0f},
    {"credits_special_2", 400, 370, 0.0f},
    {"credits_special_3", 535, 435, 10.0f},
};

// ResetPage applies this again on each page, so it has to set everything a page may change: size,
// outline width and layout flags. A new per-page change to the description needs its default here
// too.
void ApplyLightStyle(TextPackage& text)
{
    text.SetFont(kFont);
    text.SetSize(kStyleSize);
    text.SetWidth(700);
    text.SetLayoutFlags(0);
    text.SetColorBytes(210, 231, 236);
    text.SetOutlineColor(0.2f, 0.623529f, 0.839216f, 1.0f);
    text.SetOutlineWidth(3);
}

// Also undoes a people block that took over the description's look: colour, size, flags and
// outline width all return to the dark values.
void ApplyDarkStyle(TextPackage& text)
{
    text.SetFont(kFont);
    text.SetSize(kStyleSize);
    text.SetWidth(700);
    text.SetLayoutFlags(0);
    text.SetColorBytes(10, 20, 30);
    text.SetOutlineWidth(0);
}

// The style function runs once here; the title keeps that result, while the page's blocks are
// styled again at each reset.
std::shared_ptr<TextPackage> MakeText(void (*style)(TextPackage&))
{
    auto text = std::make_shared<TextPackage>();
    style(*text);
    return text;
}

// Needs an entry with a key. SetPage tests for null first and hides the block instead of calling
// this.
void ShowPageText(TextPackage& text, const PageText& entry)
{
    text.SetText(GetLocalizedString(entry.key));
    text.SetPlacement(entry.x, entry.y, entry.vertical, entry.horizontal);
}

std::shared_ptr<SpriteButton> MakeButton(float x, const char* labelKey, MouseObjectRegistry& registry)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetSpriteOffset(TVec2(x, 505.0f));
    button->SetLabel(GetLocalizedString(labelKey));
    // Light letters with a blue edge, as on the other screens' buttons: the face is deep blue.
    button->GetLabelPackage()->SetColorBytes(210, 231, 236);
    button->GetLabelPackage()->SetOutlineColor(0.2f, 0.623529f, 0.839216f, 1.0f);
    button->GetLabelPackage()->SetOutlineWidth(1);
    button->GetLabelPackage()->SetFont(kFont);
    // Mouse events reach the buttons through the registry. The background and the picture are not
    // added to it, so they take no part in clicks.
    registry.AddUnnamed(button);
    return button;
}

// No offset and a scale of 1. Draw and the mouse handlers pass this same value, so a button is
// tested where it is drawn; changing it for one side only would separate the two.
const TDrawSpec kIdentity(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);

} // namespace

Credits::Credits()
{
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kCreditsTrack, 0, true);
    }
    m_background = std::make_shared<MouseObject>();
    m_background->SetSpriteOffset(TVec2(400.0f, 300.0f));
    m_background->GetSprite()->SetTexture(GetGameTexture("backgrounds/fullscreendialog.png"));
    m_title = MakeText(&ApplyLightStyle);
    m_title->SetText(GetLocalizedString("credits"));
    m_title->SetPlacement(100, 125, 1, 0);
    m_quitButton = MakeButton(300.0f, "quit", m_registry);
    m_nextButton = MakeButton(500.0f, "next", m_registry);
    m_picture = std::make_shared<MouseObject>();
    m_picture->SetSpriteOffset(TVec2(400.0f, 300.0f));
    m_description = MakeText(&ApplyLightStyle);
    m_people = MakeText(&ApplyDarkStyle);
    for (std::shared_ptr<TextPackage>& special : m_specials) {
        special = MakeText(&ApplyDarkStyle);
    }
    // Comes last, because it dereferences the description, people, specials, picture and next
    // button made above.
    SetPage(1);
}

Credits::~Credits()
{
    if (MusicManager* music = MusicManager::GetInstance()) {
        // The track is paused, not released: its instance stays in the slot until a later start or
        // StopMusic frees it.
        music->SetPaused(true);
    }
    m_registry.Clear();
}

void Credits::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // Animate runs about 60 times a second. Page timing uses measured frame time, so another
    // interval would change the smoothness, not the 5 seconds.
    SetAnimInterval(16, TAnimTask::kFromLastRun);
}

// Lays out a page in a fixed order: common reset, description, people, picture, then the extras of
// pages 14 and 18. It leaves the page timer alone; GoToPage restarts that.
void Credits::SetPage(int page)
{
    m_page = page;
    // The page before may have hidden a block, changed its size or relabelled the next button, so
    // each page starts from the defaults. For a page out of range this is all that happens, and
    // the old texts and picture stay.
    ResetPage();
    if (page < 1 || page > kPageCount) {
        return;
    }
    const PageLayout& layout = kPages[page - 1];
    if (layout.description.key == nullptr) {
        m_description->SetVisible(false);
    } else {
        // On page 17 the size goes from 44 to 24 and the outline from 3 to 1, so that the edge
        // stays in proportion to the smaller letters.
        if (layout.descriptionSize != 0) {
            m_description->SetSize(layout.descriptionSize);
            m_description->SetOutlineWidth(1);
        }
        ShowPageText(*m_description, layout.description);
    }
    if (layout.people.key == nullptr) {
        m_people->SetVisible(false);
    } else {
        if (layout.peopleLikeDescription) {
            // Must follow the description's setup, so that the copied look includes its reduced
            // size, 24 on page 17. The block's own text and position are set afterwards.
            m_people->CopyFrom(m_description);
            m_people->SetLayoutFlags(layout.peopleLayoutFlags);
        }
        // Page 13 uses this to bring its people list from 44 down to 34.
        if (layout.peopleSize != 0) {
            m_people->SetSize(layout.peopleSize);
        }
        ShowPageText(*m_people, layout.people);
    }
    m_picture->GetSprite()->SetTexture(TTexture::Get(layout.picture.file));
    m_picture->SetSpriteOffset(TVec2(float(layout.picture.x), float(layout.picture.y)));
    if (page == kSpecialPage) {
        ShowSpecials();
    }
    // Has to come after ResetPage, which puts the label back to "next".
    if (page == kPageCount) {
        m_nextButton->SetLabel(GetLocalizedString("done"));
    }
}

void Credits::ResetPage()
{
    ApplyLightStyle(*m_description);
    m_description->SetVisible(true);
    m_nextButton->SetLabel(GetLocalizedString("next"));
    ApplyDarkStyle(*m_people);
    m_people->SetVisible(true);
    // The specials are hidden on each page; SetPage shows them again on page 14 alone.
    for (std::shared_ptr<TextPackage>& special : m_specials) {
        special->SetVisible(false);
    }
}

void Credits::ShowSpecials()
{
    for (int i = 0; i < 3; ++i) {
        TextPackage& special = *m_specials[i];
        special.SetText(GetLocalizedString(kSpecials[i].key));
        special.SetPlacement(kSpecials[i].x, kSpecials[i].y, 1, 1);
        if (kSpecials[i].degrees != 0.0f) {
            special.SetRotation(kSpecials[i].degrees, 0, 0);
        }
        special.SetVisible(true);
    }
}

void Credits::GoToPage(int page)
{
    // Both automatic and clicked turns give the new page its full 5 seconds.
    m_pageTimer = kPageSeconds;
    // Page 19 becomes page 1. Numbers below 1 are passed on unchanged.
    while (page > kPageCount) {
        page -= kPageCount;
    }
    SetPage(page);
}

void Credits::AdvanceTime(float seconds)
{
    m_pageTimer -= seconds;
    // With 0.01 s left, a frame of 0.016 s turns the page. The overshoot is dropped, since
    // GoToPage sets the timer to 5 again, and one call turns at most one page however long the
    // frame was.
    if (m_pageTimer <= 0.0f) {
        GoToPage(m_page + 1);
    }
}

bool Credits::Animate()
{
    AdvanceTime(ClampedFrameTime(m_frameTimer));
    if (TWindowManager* manager = GetWindowManager()) {
        // A redraw is requested on each tick, not just when the page turns.
        manager->SetDirty();
    }
    return true;
}

void Credits::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // Lives to the end of the function, so each draw call below falls inside the block.
    Scoped2dBlock block(renderer);
    // Drawn from back to front: the background fills the screen and would cover whatever came
    // before it.
    m_background->Draw(kIdentity);
    m_title->Draw(0, 0, 1.0f, 1.0f);
    m_quitButton->Draw(kIdentity);
    m_nextButton->Draw(kIdentity);
    m_picture->Draw(kIdentity);
    m_description->Draw(0, 0, 1.0f, 1.0f);
    m_people->Draw(0, 0, 1.0f, 1.0f);
    // Drawn on each page; on pages other than 14 their visibility flag, cleared in ResetPage, is
    // what hides them.
    for (const std::shared_ptr<TextPackage>& special : m_specials) {
        special->Draw(0, 0, 1.0f, 1.0f);
    }
}

bool Credits::OnMouseDown(const TPoint& point)
{
    m_mouseDown = true;
    m_registry.OnMouseDown(point, kIdentity);
    return true;
}

bool Credits::OnMouseMove(const TPoint& point)
{
    // Moves carry the button state, so the registry can tell a drag from plain hovering.
    m_registry.OnMouseMove(point, kIdentity, m_mouseDown);
    return true;
}

bool Credits::OnMouseUp(const TPoint& point)
{
    m_mouseDown = false;
    m_registry.OnMouseUp(point, kIdentity);
    // Clicks act on release, on the object the registry reports as hovered once it has handled the
    // event. With nothing hovered the pointer is null and the click is ignored.
    OnObjectClicked(m_registry.GetHovered().get());
    return true;
}

void Credits::OnObjectClicked(const MouseObject* object)
{
    if (object == nullptr) {
        return;
    }
    if (object == m_quitButton.get() || (object == m_nextButton.get() && m_page == kPageCount)) {
        // No member is used after this call, which closes the window holding this screen; keep it
        // the last step.
        PopParentModal(this);
    } else if (object == m_nextButton.get()) {
        // Clicks get here only when the page is not the last, so from page 17 they lead to 18 and
        // then to closing. The wrap from 18 to 1 comes from the timer.
        GoToPage(m_page + 1);
    }
}
