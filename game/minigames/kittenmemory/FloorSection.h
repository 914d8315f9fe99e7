#pragma once

#include <memory>

namespace Velt {
class TTexture;
}

class Cat;
class MouseObject;

// One of the nine floor sections of kitten memory, at column and row 0 to 2 (section k of the
// board has column k / 3 and row k mod 3): the clickable section, its lit and unlit pictures,
// the kitten standing on its floor tile (column, row), and whether it is lit. A lit section
// shows its lit picture and its kitten; an unlit one its unlit picture and no kitten. Missing
// pictures or a missing kitten draw nothing.
//
// A plain value held in the board; copies share the section, pictures and kitten. Main
// thread.
struct FloorSection {
    // The lit picture, the kitten shown.
    void Light();
    // The unlit picture, the kitten hidden.
    void Darken();

    std::shared_ptr<MouseObject> object;
    std::shared_ptr<Velt::TTexture> litImage;
    std::shared_ptr<Velt::TTexture> unlitImage;
    std::shared_ptr<Cat> kitten;
    int column = 0;
    int row = 0;
    bool lit = false;
};
