#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the story scenes' backdrops and props with Cairo under "comics/", in the shared soft
// style of the shop's own pictures. Backdrops fill the kScreenWidth x kScreenHeight screen and
// are opaque: the shop's front on a sunny morning ("comic_1/street.png"), the grown salon
// with its row of stations ("comic_2/salon.png"), the shop at night with its dark window
// ("comic_3/night_room.png", the window where the lightning layers light it) and the stage
// of the town's prize-giving ("comic_4/stage.png"). Props are shapes on clear ground: the
// caption card the scenes write their texts on ("caption.png", kCaptionWidth x
// kCaptionHeight), the hanging shop sign ("comic_1/sign.png"), the party's coloured lights
// over the whole screen ("comic_2/party_lights.png"), the lamp's warm glow
// ("comic_3/lamp_glow.png"), the golden cup ("comic_4/trophy.png") and the prize banner
// ("comic_4/banner.png"). All shapes are fixed, so every build draws the same pictures. A
// file that cannot be written is reported on stderr and counted. Single-threaded.
class TStoryPainter {
public:
    explicit TStoryPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kCaptionWidth = 600;
    static constexpr int kCaptionHeight = 120;
    static constexpr int kSignWidth = 160;
    static constexpr int kSignHeight = 140;
    static constexpr int kGlowSize = 256;
    static constexpr int kTrophyWidth = 200;
    static constexpr int kTrophyHeight = 240;
    static constexpr int kBannerWidth = 560;
    static constexpr int kBannerHeight = 120;

private:
    bool PaintCaption(const char* name);
    bool PaintStreet(const char* name);
    bool PaintSign(const char* name);
    bool PaintSalon(const char* name);
    bool PaintPartyLights(const char* name);
    bool PaintNightRoom(const char* name);
    bool PaintLampGlow(const char* name);
    bool PaintStage(const char* name);
    bool PaintTrophy(const char* name);
    bool PaintBanner(const char* name);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
