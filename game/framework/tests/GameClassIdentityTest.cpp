/*
 * Checks the hand-written type identity of the game's classes: the name each object reports and
 * the class ids it accepts in IsKindOf and IsA. Each test builds one object per class, lists the
 * ids that the object should accept, and then asks it about a wider set, so wrong acceptances fail
 * as well as missing ones. Windows, clickable objects and the stand-alone floor, shadow and
 * particle classes have a test each. A change to a class's base, name or id lists has to be
 * matched in these tables.
 */
#include "GameFixture.h"

#include "game/framework/app/BaseWindow.h"
#include "game/framework/dialogs/Credits.h"
#include "game/framework/dialogs/DelegateWindow.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/dialogs/VGConfirmWindow.h"
#include "game/framework/effects/Particle.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/widgets/RadioGroup.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextSpritePackage.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/GSTileWalker.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/world/ShadowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using GameClassIdentityTest = GameTest::GameFixture;

// Ids are compared by address, so two classes match only if they share the same ClassId. The
// position in the list does not matter.
template <typename Id>
bool Contains(const std::vector<Id>& ids, Id id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// For each window, the ids in its row must be accepted and the rest of the asked ids refused.
// TYesNo, for example, accepts four of the eight: its own, TransitionWindow, BaseWindow and
// TWindow. VGConfirmWindow must refuse BaseWindow, as it answers only for itself and TWindow.
TEST_F(GameClassIdentityTest, WindowClassesAnswerForThemselvesAndTheirBases)
{
    using Id = TWindow::TFactoryClassId;
    BaseWindow base;
    DelegateWindow delegate;
    Credits credits;
    TransitionWindow transition;
    TYesNo yesNo;
    VGConfirmWindow confirm;
    // The null id is in no row, so each window must refuse it. A new window class needs its id
    // here as well as a row below, or the other windows are never asked about it.
    const std::vector<Id> asked = {&TWindow::ClassId, &BaseWindow::ClassId, &DelegateWindow::ClassId,
        &Credits::ClassId, &TransitionWindow::ClassId, &TYesNo::ClassId, &VGConfirmWindow::ClassId, nullptr};
    struct Expected {
        // Calls go through a TWindow reference, so the answers must come from the overrides of the
        // actual class and not from the declared type.
        const TWindow& window;
        const char* name;
        std::vector<Id> kindOf;
    };
    const Expected table[] = {
        {base, "BaseWindow", {&BaseWindow::ClassId, &TWindow::ClassId}},
        {delegate, "DelegateWindow", {&DelegateWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {credits, "Credits", {&Credits::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {transition, "TransitionWindow", {&TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {yesNo, "TYesNo", {&TYesNo::ClassId, &TransitionWindow::ClassId, &BaseWindow::ClassId, &TWindow::ClassId}},
        {confirm, "VGConfirmWindow", {&VGConfirmWindow::ClassId, &TWindow::ClassId}},
    };
    for (const Expected& expected : table) {
        // Adds the class name to failure messages, which would otherwise not show which row of the
        // table failed.
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(expected.window.GetClassName(), expected.name);
        for (Id id : asked) {
            EXPECT_EQ(expected.window.IsKindOf(id), Contains(expected.kindOf, id));
            // Game windows answer IsA as their IsKindOf does.
            EXPECT_EQ(expected.window.IsA(id), Contains(expected.kindOf, id));
        }
    }
}

// The same scheme for objects reached through MouseObject, with twelve ids asked of each.
// GSTileWalker accepts four, its own and its three bases, and must refuse the other eight.
// PaperAnimation shares those bases but must refuse GSTileWalker, which shows that siblings are
// kept apart.
TEST_F(GameClassIdentityTest, ClickableObjectsAnswerForTheirListedClasses)
{
    using Id = TClassId;
    const auto object = std::make_shared<MouseObject>();
    const auto actor = std::make_shared<GSActor>();
    const auto tileActor = std::make_shared<GSTileActor>();
    const auto walker = std::make_shared<GSTileWalker>();
    const auto paper = std::make_shared<PaperAnimation>();
    const auto button = std::make_shared<SpriteButton>();
    const auto radio = std::make_shared<SpriteRadio>();
    const auto slider = std::make_shared<SpriteScrollbar>();
    const auto text = std::make_shared<TextSpritePackage>();
    const auto trophy = std::make_shared<TrophyShow>();
    // MouseObject3D and RadioGroup have no row in the table, so each object there must refuse both
    // ids.
    const std::vector<Id> asked = {&MouseObject::ClassId, &GSActor::ClassId, &GSTileActor::ClassId,
        &GSTileWalker::ClassId, &PaperAnimation::ClassId, &MouseObject3D::ClassId, &SpriteButton::ClassId,
        &SpriteRadio::ClassId, &SpriteScrollbar::ClassId, &TextSpritePackage::ClassId, &RadioGroup::ClassId,
        &TrophyShow::ClassId};
    struct Expected {
        // The reference does not keep the object alive; the shared pointers above do so until the
        // test ends.
        const MouseObject& object;
        const char* name;
        std::vector<Id> kindOf;
        // Kept apart from kindOf because the two questions are answered by separate methods. The
        // lists agree in each row now, but a class may come to differ in one of them.
        std::vector<Id> isA;
    };
    const Expected table[] = {
        // The root answers IsA for its own id only.
        {*object, "MouseObject", {&MouseObject::ClassId}, {&MouseObject::ClassId}},
        {*actor, "GSActor", {&GSActor::ClassId, &MouseObject::ClassId},
            {&GSActor::ClassId, &MouseObject::ClassId}},
        {*tileActor, "GSTileActor", {&GSTileActor::ClassId, &GSActor::ClassId, &MouseObject::ClassId},
            {&GSTileActor::ClassId, &GSActor::ClassId, &MouseObject::ClassId}},
        {*walker, "GSTileWalker",
            {&GSTileWalker::ClassId, &GSTileActor::ClassId, &GSActor::ClassId, &MouseObject::ClassId},
            {&GSTileWalker::ClassId, &GSTileActor::ClassId, &GSActor::ClassId, &MouseObject::ClassId}},
        {*paper, "PaperAnimation",
            {&PaperAnimation::ClassId, &GSTileActor::ClassId, &GSActor::ClassId, &MouseObject::ClassId},
            {&PaperAnimation::ClassId, &GSTileActor::ClassId, &GSActor::ClassId, &MouseObject::ClassId}},
        {*button, "SpriteButton", {&SpriteButton::ClassId, &MouseObject::ClassId},
            {&SpriteButton::ClassId, &MouseObject::ClassId}},
        {*radio, "SpriteRadio", {&SpriteRadio::ClassId, &SpriteButton::ClassId, &MouseObject::ClassId},
            {&SpriteRadio::ClassId, &SpriteButton::ClassId, &MouseObject::ClassId}},
        {*slider, "SpriteScrollbar", {&SpriteScrollbar::ClassId, &MouseObject::ClassId},
            {&SpriteScrollbar::ClassId, &MouseObject::ClassId}},
        {*text, "TextSpritePackage", {&TextSpritePackage::ClassId, &MouseObject::ClassId},
            {&TextSpritePackage::ClassId, &MouseObject::ClassId}},
        {*trophy, "TrophyShow", {&TrophyShow::ClassId, &MouseObject::ClassId},
            {&TrophyShow::ClassId, &MouseObject::ClassId}},
    };
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(expected.object.GetClassName(), expected.name);
        for (Id id : asked) {
            EXPECT_EQ(expected.object.IsKindOf(id), Contains(expected.kindOf, id));
            EXPECT_EQ(expected.object.IsA(id), Contains(expected.isA, id));
        }
    }

    // Checked outside the table because it does not answer for MouseObject, in spite of its name.
    // Code that looks for clickable objects by that id will not match it.
    const auto object3D = std::make_shared<MouseObject3D>();
    EXPECT_STREQ(object3D->GetClassName(), "MouseObject3D");
    EXPECT_TRUE(object3D->IsKindOf(&MouseObject3D::ClassId));
    EXPECT_TRUE(object3D->IsA(&MouseObject3D::ClassId));
    EXPECT_FALSE(object3D->IsKindOf(&MouseObject::ClassId));

    // The radio group stands alone.
    const auto group = std::make_shared<RadioGroup>();
    EXPECT_STREQ(group->GetClassName(), "RadioGroup");
    // Of the twelve ids only the group's own may be accepted, by both methods.
    for (Id id : asked) {
        EXPECT_EQ(group->IsKindOf(id), id == &RadioGroup::ClassId);
        EXPECT_EQ(group->IsA(id), id == &RadioGroup::ClassId);
    }
}

// None of these classes answers for a base, so each accepts exactly one id. The objects are const,
// which also requires the three identity methods to be callable on const objects.
TEST_F(GameClassIdentityTest, FloorAndDrawListClassesAnswerForThemselvesOnly)
{
    const FloorGrid grid;
    const FloorGridManager floors;
    const Draw3DManager drawList;
    const ShadowManager shadows;
    const ParticleEffect emitter;
    // The values only serve to build a particle; its identity does not depend on them, and the
    // null pointer is never used by the checks.
    const Particle particle(1.0f, TVec3(0, 0, 0), 0.0f, TVec3(0, 0, 0), nullptr, TDrawSpec(TVec2(0, 0), 1, 1, 0),
        TColor(1, 1, 1, 1));
    struct Expected {
        const char* name;
        const char* className;
        TClassId own;
        // The table has no common base type to refer to, so each row stores its calls as functions
        // and one loop can serve them all. The lambdas capture the objects by reference, which
        // works because the objects are declared before the table and outlive it.
        std::function<bool(TClassId)> isKindOf;
        std::function<bool(TClassId)> isA;
    };
    const Expected table[] = {
        {"FloorGrid", grid.GetClassName(), &FloorGrid::ClassId, [&](TClassId id) { return grid.IsKindOf(id); },
            [&](TClassId id) { return grid.IsA(id); }},
        {"FloorGridManager", floors.GetClassName(), &FloorGridManager::ClassId,
            [&](TClassId id) { return floors.IsKindOf(id); }, [&](TClassId id) { return floors.IsA(id); }},
        {"Draw3DManager", drawList.GetClassName(), &Draw3DManager::ClassId,
            [&](TClassId id) { return drawList.IsKindOf(id); }, [&](TClassId id) { return drawList.IsA(id); }},
        {"ShadowManager", shadows.GetClassName(), &ShadowManager::ClassId,
            [&](TClassId id) { return shadows.IsKindOf(id); }, [&](TClassId id) { return shadows.IsA(id); }},
        {"ParticleEffect", emitter.GetClassName(), &ParticleEffect::ClassId,
            [&](TClassId id) { return emitter.IsKindOf(id); }, [&](TClassId id) { return emitter.IsA(id); }},
        {"Particle", particle.GetClassName(), &Particle::ClassId, [&](TClassId id) { return particle.IsKindOf(id); },
            [&](TClassId id) { return particle.IsA(id); }},
    };
    // These are the ids of the six classes in the table plus MouseObject, which has no row and
    // must be refused by each of them.
    const std::vector<TClassId> others = {&FloorGrid::ClassId, &FloorGridManager::ClassId, &Draw3DManager::ClassId,
        &ShadowManager::ClassId, &MouseObject::ClassId, &ParticleEffect::ClassId, &Particle::ClassId};
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(expected.className, expected.name);
        for (TClassId id : others) {
            // For the FloorGrid row this is true once, for its own id, and false for the other
            // six. FloorGridManager is among those six, so the similar names must not lead to a
            // match.
            EXPECT_EQ(expected.isKindOf(id), id == expected.own);
            EXPECT_EQ(expected.isA(id), id == expected.own);
        }
    }
}

} // namespace
