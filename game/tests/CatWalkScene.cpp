// Draws the sample cat walking across a floor grid for a screenshot: a checkered floor of
// isometric tiles over a cream backdrop, the cat with its default black-and-white skin,
// toon-shaded and inked, stepping with its walk clip from tile (0, 2) to tile (3, 2) through
// the 3D draw list, its round shadow under it drawn by the shadow list. The layout is what
// vg_capture_check cat-walk expects.
//
//   vg_scenes --scene=cat-walk --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 45, after the cat reached its last tile.

#include "SceneProgram.h"


#include "core/foundation/TClock.h"
#include "core/foundation/TColor.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/ToonLook.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/ShadowManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace CatWalkScene {

using namespace Velt;

constexpr long kCaptureFrame = 45;
constexpr long kFramesPerTile = 10;
constexpr int kLastTile = 3;
constexpr int kWalkRow = 2;

// The checker looks for the same colours.
const TColor kBackdrop(0.98f, 0.95f, 0.9f, 1.0f);
const TColor kTileLight(0.66f, 0.89f, 0.78f, 1.0f);
const TColor kTileDark(0.52f, 0.78f, 0.68f, 1.0f);
const TColor kGrout(0.83f, 0.95f, 0.89f, 1.0f);
const TColor kInk(0.2f, 0.17f, 0.25f, 1.0f);

// A soft dark ellipse under its owner's feet.
class CatShadow : public MouseObject {
public:
    explicit CatShadow(std::shared_ptr<MouseObject3D> owner) : m_owner(std::move(owner)) {}
    void Draw(const TDrawSpec& /*spec*/) override
    {
        const TVec2 at = m_owner->GetDrawPositionXY();
        constexpr int kPoints = 24;
        TVec3 points[kPoints];
        for (int i = 0; i < kPoints; ++i) {
            const float angle = 6.2831853f * float(i) / float(kPoints);
            points[i] = TVec3(at.x + 52.0f * std::cos(angle), at.y + 2.0f + 16.0f * std::sin(angle), 1.0f);
        }
        DrawColoredPolygon(points, kPoints, TColor(0.1f, 0.16f, 0.14f, 0.35f));
    }

private:
    std::shared_ptr<MouseObject3D> m_owner;
};

struct Scene {
    std::shared_ptr<FloorGrid> grid;
    std::shared_ptr<MouseObject3D> cat;
    std::shared_ptr<TTexture> ramp;
    std::shared_ptr<CatShadow> shadow;
    ShadowManager shadows;
    Draw3DManager drawList;
};

std::unique_ptr<Scene> g_scene;

std::shared_ptr<MouseObject3D> LoadCat(Scene& scene)
{
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<TModel> model
        = CastToModel(manager->LoadAsset("cats/models/cat_base.dae<MaxScene>", true, true));
    const std::shared_ptr<TAnimation> walk
        = GetAnimationFromContainer("cats/models/cat_walk.dae<animation>", true);
    if (model == nullptr || walk == nullptr) {
        return nullptr;
    }
    auto cat = std::make_shared<MouseObject3D>();
    const std::shared_ptr<TModelInstance> instance = CreateModelInstance(model);
    ToonLook::ToonShade(*instance, cat->skin, scene.ramp, kInk, 3.0f, TVec3(0.4f, -0.6f, -0.7f));
    cat->SetGroup(1);
    cat->SetUniformScale(190.0f);
    cat->SetRotationY(3.14159265f + 0.5f); // the cat faces -x: turned to face down-right
    cat->AddAnimation("Walk",
        Create3dAnimationInstance(walk, T3dAnimationInstance::kLoop, 0.0f, 1.0f, TClock::Create()), instance);
    cat->QueueAnimation("Walk", MouseObject3D::kUntilReplaced);
    return cat;
}

bool BuildScene()
{
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.grid = std::make_shared<FloorGrid>();
    scene.grid->SetShape(TVec2(400.0f, 200.0f), TVec2(64.0f, 24.0f), TVec2(-64.0f, 24.0f));
    scene.grid->SetSize(6, 6);
    scene.ramp = ToonLook::MakeRamp();
    scene.cat = LoadCat(scene);
    if (scene.cat == nullptr) {
        return false;
    }
    scene.cat->SetFloorTile(scene.grid, 0, kWalkRow);
    scene.shadow = std::make_shared<CatShadow>(scene.cat);
    scene.shadows.Add(scene.shadow);
    scene.drawList.Add(Draw3DEntry::Of(scene.cat));
    return true;
}

// Each tile a diamond in one of two greens, inset from its neighbours by a pale line of grout.
void DrawFloor(FloorGrid& grid)
{
    const TVec2 corners[4]
        = {TVec2(0.0f, -24.0f), TVec2(64.0f, 0.0f), TVec2(0.0f, 24.0f), TVec2(-64.0f, 0.0f)};
    for (int y = 0; y < grid.GetHeight(); ++y) {
        for (int x = 0; x < grid.GetWidth(); ++x) {
            const TVec2 centre = grid.GetTilePosition(x, y);
            TVec3 grout[4];
            TVec3 tile[4];
            for (int i = 0; i < 4; ++i) {
                grout[i] = TVec3(centre.x + corners[i].x, centre.y + corners[i].y, 1.0f);
                tile[i] = TVec3(centre.x + 0.9f * corners[i].x, centre.y + 0.9f * corners[i].y, 1.0f);
            }
            DrawColoredPolygon(grout, 4, kGrout);
            DrawColoredPolygon(tile, 4, (x + y) % 2 == 0 ? kTileLight : kTileDark);
        }
    }
}

// The floor and the shadow; the cat comes in the 3D part.
void DrawFlat()
{
    Scene& scene = *g_scene;
    DrawFloor(*scene.grid);
    scene.shadows.Draw(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0));
}

void DrawCat()
{
    g_scene->drawList.DrawEntries();
}

void Walk(long frame)
{
    // A fixed step: the capture shows the same stride on every run.
    constexpr float kFrameSeconds = 1.0f / 30.0f;
    Scene& scene = *g_scene;
    const int tile = int(std::min<long>(frame / kFramesPerTile, kLastTile));
    scene.cat->SetFloorTile(scene.grid, tile, kWalkRow);
    scene.cat->Update(kFrameSeconds);
    scene.drawList.SortEntries(kFrameSeconds);
}

void DropScene()
{
    g_scene.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawFlat, &DrawCat, &Walk, &DropScene}};
    return entry;
}

} // namespace CatWalkScene
