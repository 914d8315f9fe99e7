/*
 * Finds the newspaper photo for a level in a fixed table that uses the level number as its index,
 * so inserting or removing an entry shifts the photos of all levels after it.
 */
#include "game/screens/news/NewsPicture.h"

#include <array>

namespace {

// Indexed by the level number.
constexpr std::array<const char*, 49> kNewsPictures = {
    "news/inshop.png", "news/inshop.png", "news/station_1.png", "news/mivo.png", "news/slots.png",
    "news/cat_2.png", "news/roredu1.png", "news/cat_2.png", "news/hpc.png", "news/party.png",
    "news/jukebox.png", "news/cat_2.png", "news/pilgrims.png", "news/rain.png", "news/jukebox.png",
    "news/cat_2.png", "news/party.png", "news/cat_3.png", "news/pella.png", "news/cat_2.png",
    "news/whackmouse.png", "news/comp.png", "news/cat_2.png", "news/cat_2.png", "news/catmemory.png",
    "news/roredu1.png", "news/inshop.png", "news/inshop.png", "news/cat-dance.png", "news/comp.png",
    "news/cat_2.png", "news/dornel.png", "news/catnsneak.png", "news/dornel.png", "news/inshop.png",
    "news/inshop.png", "news/pilgrims.png", "news/crazy.png", "news/comp.png", "news/record.png",
    "news/slots.png", "news/crazy.png", "news/roredu1.png", "news/cat_4.png", "news/cat-dance.png",
    "news/cat_1.png", "news/cat_1.png", "news/catnsneak.png", "news/inshop.png"};

} // namespace

Velt::TString GetNewsPicture(int levelNumber)
{
    // Both ends are checked before the cast, since a negative number would turn into a huge index.
    // 48 is the last number with a photo; 49 gives the empty text, which NewsBlurb::BuildPicture
    // takes as no photo.
    if (levelNumber < 0 || levelNumber >= static_cast<int>(kNewsPictures.size())) {
        return Velt::TString();
    }
    return kNewsPictures[static_cast<std::size_t>(levelNumber)];
}
