// The player choice dialog with three players saved, as the start menu opens it: the panel
// on the newspaper sheet, the title and the current player's name, the new-player, rename,
// delete and accept buttons and three name tags in the left column, the second one (the
// current player, "Łukasz 9") selected. The panel is grown at once so that the capture does not depend on
// the machine's speed. The layout is what vg_capture_check choose-player expects.
//
//   vg_scenes --scene=choose-player --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the dialog does not show the three players.

#include "SceneProgram.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TSettings.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/screens/startmenu/TChoosePlayer.h"

#include <memory>

namespace ChoosePlayerScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;
constexpr int kPlayers = 3;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

std::unique_ptr<TChoosePlayer> g_dialog;

bool ShowsThreePlayers(const TChoosePlayer& dialog)
{
    int shown = 0;
    for (int i = 0; i < TChoosePlayer::kTagCount; ++i) {
        shown += dialog.GetTag(i)->IsActive() ? 1 : 0;
    }
    return shown == kPlayers && dialog.GetCurrentSelectedUser() == 1;
}

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    if (GetSetting("encryptionkey", "").IsEmpty()) {
        SetSetting("encryptionkey", "choosescene");
    }
    GameApplication* application = CreateGameApplication(nullptr);
    // The current player's name begins with a letter beyond Latin-1.
    for (const char* name : {"Maria", "\xC5\x81ukasz 9", "Ines"}) {
        application->CreateNewUser(name);
    }
    application->SetCurrentUser(1);
    g_dialog = std::make_unique<TChoosePlayer>();
    g_dialog->SetPlayerChoices();
    g_dialog->ScaleTo(1.0f, 0.0f);
    const bool right = ShowsThreePlayers(*g_dialog);
    const char* verdict = right ? "three players, the second selected" : "not the three players";
    SceneProgram::ReportVerdict("player choice", verdict, right);
    return true;
}

void Update(long /*frame*/)
{
    g_dialog->Animate();
}

void DrawDialog()
{
    g_dialog->Draw();
    g_dialog->DrawAfterChildren();
}

void DropScene()
{
    g_dialog.reset();
    DestroyGameApplication();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawDialog, &Update, &DropScene}};
    return entry;
}

} // namespace ChoosePlayerScene
