/*
 * Assembles the display parts of one trophy for one state. Make hands the index, state and
 * position to small builders, which take pictures, model and colours from the trophy asset
 * functions. The icon and the button use the grid position; the model and the texts are placed
 * around the fixed stage point instead. A finished record does not follow later changes of the
 * state, so a new state needs another call of Make.
 */
#include "game/screens/progress/TrophyRecord.h"

#include "core/foundation/TVec3.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/screens/shared/ScreenTextLook.h"
#include "game/screens/progress/TrophyAssets.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(TrophyRecord);

namespace {

constexpr int kCabinetTextCentred = 1;

constexpr ScreenTextLook kTrophyNameLook{"fonts/advert.mvec", 24, 300, 41, 105, 133, 1, 255, 255, 255};
constexpr ScreenTextLook kTrophyDescriptionLook{"fonts/advert.mvec", 18, 300, 46, 112, 140, 0, 0, 0, 0};
constexpr int kNameY = 365;
constexpr int kDescriptionY = 405;
constexpr int kMedalY = 345;
constexpr int kMedalSize = 18;
constexpr int kMedalWrapWidth = 300;
constexpr unsigned int kMedalOutlineWidth = 1;

// Half of pi: 90 degrees in radians.
constexpr float kQuarterTurn = 1.5707964f;

// The string-table text of the pattern's label with "[1]" replaced by the trophy's number.
TString TrophyLabelText(const char* pattern, int trophy)
{
    // The number goes into the label before the lookup, so each trophy has its own string-table
    // entry: index 0 with "trophy_label_[1]" looks up "trophy_label_1".
    TString label(pattern);
    ReplaceFirst(label, "[1]", IntToString(trophy + 1));
    return GetLocalizedString(label);
}

std::shared_ptr<MouseObject> MakeTrophyIcon(int trophy, int state, const TVec2& position)
{
    auto icon = std::make_shared<MouseObject>();
    icon->GetSprite()->SetTexture(GetTrophyIconPath(state, trophy));
    icon->SetSpriteOffset(position);
    return icon;
}

std::shared_ptr<MouseObject3D> MakeTrophyModel(int trophy, int state)
{
    auto model = std::make_shared<MouseObject3D>();
    model->SetPosition(TVec3(TrophyRecord::kStageX, TrophyRecord::kStageY, TrophyRecord::kStageDepth));
    model->SetOffset(TVec3());
    // Models of different trophies all stand at the same stage point, so each starts inactive;
    // several active at once would overlap.
    model->SetActive(false);
    model->SetModelInstance(CreateTrophyModel(trophy));
    // One model file serves all the states of a trophy; the skin is what tells bronze from gold or
    // locked.
    model->skin = GetTrophyTexture(state);
    model->SetRotation(TVec3(kQuarterTurn, 0.0f, 0.0f));
    model->SetUniformScale(TrophyRecord::kModelScale);
    return model;
}

std::shared_ptr<SpriteButton> MakeTrophyButton(const TVec2& position, const TrophyRecord::Frames& frames)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetImages(frames.up, frames.hover, frames.down);
    button->SetSpriteOffset(position);
    return button;
}

std::shared_ptr<TextPackage> MakeMedalText(int state)
{
    const TrophyStateLook& look = GetTrophyStateLook(state);
    auto medal = std::make_shared<TextPackage>();
    medal->SetFont("fonts/advert.mvec");
    medal->SetSize(kMedalSize);
    medal->SetWidth(kMedalWrapWidth);
    medal->SetColorBytes(look.red, look.green, look.blue);
    medal->SetOutlineColorHex(look.outlineHex);
    medal->SetOutlineWidth(kMedalOutlineWidth);
    // At y 345 the medal word stands 20 pixels above the name and 60 above the description.
    medal->SetPlacement(int(TrophyRecord::kStageX), kMedalY, kCabinetTextCentred, kCabinetTextCentred);
    medal->SetText(GetLocalizedString(look.medalLabel));
    return medal;
}

} // namespace

const float TrophyRecord::kStageX = 390.0f;
const float TrophyRecord::kStageY = 280.0f;
const float TrophyRecord::kStageDepth = 100.0f;

TrophyRecord TrophyRecord::Make(int trophy, int state, const TVec2& position, const Frames& frames)
{
    TrophyRecord record;
    record.icon = MakeTrophyIcon(trophy, state, position);
    record.model = MakeTrophyModel(trophy, state);
    // The button gets the same position as the icon, so the clickable frame and the picture
    // coincide.
    record.button = MakeTrophyButton(position, frames);
    record.nameText = MakeScreenText(kTrophyNameLook, TrophyLabelText("trophy_label_[1]", trophy),
        int(kStageX), kNameY, kCabinetTextCentred, kCabinetTextCentred);
    record.descriptionText
        = MakeScreenText(kTrophyDescriptionLook, TrophyLabelText("trophy_description_[1]", trophy),
            int(kStageX), kDescriptionY, kCabinetTextCentred, kCabinetTextCentred);
    // The description is built for a locked trophy too and then hidden, so the pointer is set in
    // every state: state 2 shows it, state 4 hides it.
    record.descriptionText->SetVisible(GetTrophyStateLook(state).won);
    record.medalText = MakeMedalText(state);
    return record;
}
