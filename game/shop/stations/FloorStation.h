#pragma once

#include "core/foundation/TString.h"
#include "game/shop/stations/Station.h"

#include <array>
#include <memory>

namespace Velt {
class TSprite;
} // namespace Velt

class FloorGrid;

// One disco tile of a dance floor: its dark and its lit picture, both placed at the tile's
// point relative to the station's sprite, and whether it is lit.
struct FloorTileLight {
    std::shared_ptr<Velt::TSprite> off;
    std::shared_ptr<Velt::TSprite> on;
    bool lit = false;
};

// The dance floor: a station that is an area of floor rather than a machine. Nine coloured
// tiles, laid out as an isometric diamond (rows of one, two, three, two and one), start dark
// and each toggles with a chance of 1 in 100 per update; pets put there stand on the
// station's own small floor grid, which the definition key "Floor" takes from the grid
// entry of that name.
//
// It runs no job: presses and the station messages ("CatDone" and the others) are ignored.
// The pet count tells how many pets stand on the floor: the game mode raises it as it
// accepts pets, each pet that leaves lowers it (LowerPetCount), and it never goes below 0.
//
// Saved as its type word and the name of the definition it was built from, which is all
// the station list needs to rebuild it; a dance floor that no definition reached writes
// nothing. Owned like every station by the level's station list; the pets on it refer to
// it and to its grid weakly. Main thread only.
class FloorStation : public Station {
public:
    VG_DECLARE_CLASS(FloorStation);

    static constexpr int kTileCount = 9;

    FloorStation();
    ~FloorStation() override;

    // The station, then the tiles in index order, each under the station sprite's spec
    // combined with the given one. Nothing while inactive.
    void Draw(const Velt::TDrawSpec& spec) override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // The station's update, then one chance draw per tile in index order: a tile whose draw
    // modulo 100 is 1 toggles.
    void Update(float dt) override;
    void HandleMessage(Velt::TString message) override;
    // Appends "FloorStation" and the definition name; nothing when never defined.
    void Save(WordList& words) override;
    // Nothing for a name the database lacks. Otherwise the station keys, then "Floor": a new
    // grid replaces the own one and takes its shape from the grid entry it names (a name
    // the database lacks leaves the new grid at its defaults).
    void SetDefinition(const Velt::TString& name) override;

    // The own grid; empty until a definition gives one.
    const std::shared_ptr<FloorGrid>& GetFloorGrid() const { return m_floorGrid; }
    const FloorTileLight& GetTileLight(int index) const { return m_tiles[std::size_t(index)]; }

    int GetPetCount() const { return m_petCount; }
    // A negative count is taken as 0.
    void SetPetCount(int count);
    // One pet left the floor: the count falls by 1, not below 0.
    void LowerPetCount();

private:
    void DrawTiles(const Velt::TDrawSpec& spec);

    std::shared_ptr<FloorGrid> m_floorGrid;
    std::array<FloorTileLight, kTileCount> m_tiles;
    int m_petCount = 0;
    // The definition the station was built from, for its saved record; empty until one
    // was found.
    Velt::TString m_definitionName;
};

// The object as a dance floor, sharing its owners' ownership; empty for null and for
// anything that is no dance floor.
std::shared_ptr<FloorStation> CastToFloorStation(MouseObject* object);
