#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TRect.h"

#include <memory>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

class TextPackage;

// The dark plate a station's name is written on, so that the name reads over whatever stands
// behind it (the belt's trays, the station's own tint): a rounded panel a little larger than
// the box of the label's laid-out lines, drawn just before the label with the spec the label
// is drawn with and turned with its text. The picture's rounded ends keep their shape for a
// name of any length; its middle is stretched. The plate shows exactly when its letters do:
// while they blink off, or for a label without text, and without its picture, nothing is drawn. Main thread only;
// Draw inside a 2D draw block.
class LabelPlate final {
public:
    VG_DECLARE_ROOT_CLASS(LabelPlate);

    static constexpr const char* kPicture = "stations/label_plate.png";
    // How far the plate reaches beyond the box of the lines, to either side and above and below.
    static constexpr int kMarginX = 4;
    static constexpr int kMarginY = 2;

    void Draw(const Velt::TDrawSpec& spec, TextPackage& label);

    // The plate's box relative to the label's draw point, before the text's turn.
    static Velt::TRect PlateBox(TextPackage& label);

private:
    std::shared_ptr<Velt::TTexture> m_picture;
};
