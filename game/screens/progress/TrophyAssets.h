#pragma once

#include <memory>

namespace Velt {
class TModelInstance;
class TTexture;
} // namespace Velt

// The pictures and models of the 24 trophies by their state in the saved game: 1 bronze,
// 2 silver, 3 gold; 4 (the new player's) and 0 are locked, and so is every other value,
// which only a damaged saved game holds, so that no state picks a picture or a table row it
// has none of. Trophies are indexed 0..23; file names and labels count them from 1. Main
// thread (textures and models are made through the renderer's asset code).

// How one trophy state shows: the folder of its icons (null for the lock), its model skin,
// its medal word (string-table label), the medal word's colour (0-255) and outline colour
// (six hexadecimal digits), and whether the trophy counts as won.
struct TrophyStateLook {
    const char* iconFolder;
    const char* skin;
    const char* medalLabel;
    unsigned int red, green, blue;
    const char* outlineHex;
    bool won;
};

// The look of the state; the locked look for every state but 1, 2 and 3.
const TrophyStateLook& GetTrophyStateLook(int state);

// The model skin of the state.
std::shared_ptr<Velt::TTexture> GetTrophyTexture(int state);

// A new instance of the trophy's model ("trophies/models/model_<N>.dae", scene "MaxScene")
// from the game object's asset map; null without a game object, for an index outside 0..23
// or when the file holds no model.
std::shared_ptr<Velt::TModelInstance> CreateTrophyModel(int trophy);

// The trophy's icon in the state: "trophies/<medal>/icon_<N>.png" once won ("bronze",
// "silver", "golden"), else "trophies/lock.png". Also the trophy pop-up's icon source.
std::shared_ptr<Velt::TTexture> GetTrophyIconPath(int state, int trophy);
