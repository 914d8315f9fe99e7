/*
 * Runs a dance floor on top of the station code: the constructor builds a dark and a lit sprite
 * per tile, Update flips the lit flags at random, and Draw shows the sprite each flag picks.
 * SetDefinition supplies the floor grid and the name that Save writes, so saving has something to
 * write once a known definition was applied.
 */
#include "game/shop/stations/FloorStation.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/shop/pets/ShopChance.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(FloorStation, Station, GSTileActor, GSActor, MouseObject);

namespace {

// The pictures and the point, relative to the station's sprite, of each disco tile.
struct DiscoTilePlace {
    const char* off;
    const char* on;
    float x;
    float y;
};

const DiscoTilePlace kDiscoTiles[FloorStation::kTileCount] = {
    {"disco_floor/beige_off.png", "disco_floor/beige_on.png", -1.0f, -68.0f},
    {"disco_floor/ltblue_left_off.png", "disco_floor/ltblue_left_on.png", -93.0f, -35.0f},
    {"disco_floor/purple_off.png", "disco_floor/purple_on.png", 92.0f, -35.0f},
    {"disco_floor/pink_off.png", "disco_floor/pink_on.png", -185.0f, -3.0f},
    {"disco_floor/green_off.png", "disco_floor/green_on.png", 0.0f, -3.0f},
    {"disco_floor/ltblue_right_off.png", "disco_floor/ltblue_right_on.png", 185.0f, -3.0f},
    {"disco_floor/orange_off.png", "disco_floor/orange_on.png", -93.0f, 29.0f},
    {"disco_floor/yellow_off.png", "disco_floor/yellow_on.png", 92.0f, 29.0f},
    {"disco_floor/blue_off.png", "disco_floor/blue_on.png", -1.0f, 61.0f},
};

// A tile toggles when its draw modulo this is kToggleDraw: one chance in 100 per update.
constexpr std::uint32_t kToggleChance = 100;
constexpr std::uint32_t kToggleDraw = 1;

// The place goes into the sprite's own transform once, so drawing a tile needs no position of its
// own.
std::shared_ptr<TSprite> TilePicture(const char* picture, float x, float y)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, GetGameTexture(picture));
    sprite->GetSpec().transform.m[2].x = x;
    sprite->GetSpec().transform.m[2].y = y;
    return sprite;
}

} // namespace

FloorStation::FloorStation()
{
    for (int i = 0; i < kTileCount; ++i) {
        const DiscoTilePlace& place = kDiscoTiles[i];
        FloorTileLight& tile = m_tiles[std::size_t(i)];
        tile.off = TilePicture(place.off, place.x, place.y);
        tile.on = TilePicture(place.on, place.x, place.y);
    }
}

FloorStation::~FloorStation() = default;

void FloorStation::Draw(const TDrawSpec& spec)
{
    if (!IsActive()) {
        return;
    }
    Station::Draw(spec);
    // The station is drawn first, so the tiles lie on top of its sprite.
    DrawTiles(GetSprite()->GetSpec().Concat(spec));
}

void FloorStation::DrawTiles(const TDrawSpec& spec)
{
    for (const FloorTileLight& tile : m_tiles) {
        (tile.lit ? tile.on : tile.off)->Draw(spec, -1);
    }
}

void FloorStation::OnMouseDown(const TVec2&) {}

void FloorStation::Update(float dt)
{
    Station::Update(dt);
    for (FloorTileLight& tile : m_tiles) {
        // dt plays no part: the rate follows the number of updates, about one flip per 100 of
        // them. A draw of 301 leaves 1 and flips the tile, 300 leaves 0 and does not.
        if (ShopChance::Draw() % kToggleChance == kToggleDraw) {
            tile.lit = !tile.lit;
        }
    }
}

void FloorStation::HandleMessage(TString) {}

void FloorStation::Save(WordList& words)
{
    if (m_definitionName.IsEmpty()) {
        return;
    }
    words.push_back("FloorStation");
    words.push_back(m_definitionName);
}

void FloorStation::SetDefinition(const TString& name)
{
    // Looked up here as well because the base call reports no result, and an unknown name must not
    // replace the saved one.
    const std::shared_ptr<DataObject> definition = FindDefinition(name);
    if (definition == nullptr) {
        return;
    }
    Station::SetDefinition(name);
    m_definitionName = name;
    if (definition->HasValue("Floor")) {
        // A definition without "Floor" keeps the previous grid.
        m_floorGrid = std::make_shared<FloorGrid>();
        m_floorGrid->LoadDefinition(definition->GetString("Floor"));
    }
}

void FloorStation::SetPetCount(int count)
{
    m_petCount = std::max(count, 0);
}

void FloorStation::LowerPetCount()
{
    SetPetCount(m_petCount - 1);
}

std::shared_ptr<FloorStation> CastToFloorStation(MouseObject* object)
{
    // The kind check makes the static cast below valid; an object that no shared pointer owns
    // yields null.
    if (object == nullptr || !object->IsKindOf(&FloorStation::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<FloorStation>(object->weak_from_this().lock());
}
