#pragma once

#include <string>

namespace VeltTools {

// Writes the game's trophies as COLLADA 1.4 documents: a cup on a square plinth, unskinned,
// in four materials (the cup's metal, the plinth, a coloured band round the plinth and the
// trophy's number in block digits on the plinth's front). Trophies differ by number: the
// cup's outline (bowl, tulip or beaker), its handles (none, loops or wings), its metal
// (gold, silver, bronze) and the band's palette colour follow from it. The document holds
// the visual scene "MaxScene" with one node instancing the geometries, z up and in the
// cabinet's units (StandForTheCabinet in the source). Deterministic: the same text for a
// number on every run.
class TTrophyModelWriter {
public:
    static constexpr int kTrophyCount = 24;

    // The trophy of number, 1 to kTrophyCount.
    std::string Document(int number) const;
};

} // namespace VeltTools
