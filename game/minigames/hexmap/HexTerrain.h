#pragma once

#include "game/framework/world/GSTileActor.h"

#include <memory>

namespace Velt {
class TSprite;
class TTexture;
} // namespace Velt

// One coloured hexagon of a hex board, standing on its centre tile. Its own picture sprite
// (not the actor's sprite) shows the kind's unlit picture; every draw has one chance in 25
// (the platform generator) to toggle between the lit and the unlit picture, so the board
// twinkles. A hexagon whose pictures are not both loaded (no kind, or a kind outside 0 to 6)
// never toggles. The kind only chooses the colour. Held by a shared pointer (SetTile needs
// one); main thread only.
class HexTerrain final : public GSTileActor {
public:
    VG_DECLARE_CLASS(HexTerrain);

    static constexpr int kKindCount = 7;
    // The platform draw that toggles the picture: one in kTwinkleChance.
    static constexpr unsigned kTwinkleChance = 25;

    HexTerrain();

    // Stores the kind; kinds 0 to 6 load their lit and unlit pictures. Any kind then shows
    // the unlit picture held (nothing on a new hexagon given a kind outside 0 to 6).
    void SetKind(int kind);
    // Stands the picture on the world position of the hexagon's tile (depth 1) while its grid
    // lives; claiming the tiles calls it, so SetTile places the hexagon.
    void Invalidate() override;
    // The twinkle draw, then the picture sprite under spec.
    void Draw(const Velt::TDrawSpec& spec) override;

    // -1 until SetKind.
    int GetKind() const { return mKind; }
    bool IsLit() const { return mLit; }
    const std::shared_ptr<Velt::TSprite>& GetImage() const { return mImage; }
    const std::shared_ptr<Velt::TTexture>& GetLitPicture() const { return mLitPicture; }
    const std::shared_ptr<Velt::TTexture>& GetUnlitPicture() const { return mUnlitPicture; }

private:
    void Twinkle();

    std::shared_ptr<Velt::TSprite> mImage;
    std::shared_ptr<Velt::TTexture> mLitPicture;
    std::shared_ptr<Velt::TTexture> mUnlitPicture;
    bool mLit = false;
    int mKind = -1;
};
