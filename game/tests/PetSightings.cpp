/*
 * Measures each pet by counting pixels that differ between frames read back from the screen. The
 * constructor pairs a sighting with each pet and sorts the pets into batches; after that the
 * caller repeats Prepare, drawing and Collect until the steps run out. Step 0 keeps the whole shop
 * as the reference, then each batch takes an odd step without its models and an even step with its
 * figures alone. The step counter ties these calls together, and the models taken off in Prepare
 * wait in a list indexed like the pets until Collect or the destructor returns them.
 */
#include "PetSightings.h"

#include "core/foundation/Log.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/shop/pets/Cat.h"

#include <algorithm>
#include <cstdlib>

using namespace Velt;

// Named, not anonymous: the scene program is a unity build.
namespace PetSightingsParts {

// Where a pet's figure may reach from its draw point, in every pose the shop shows it in.
constexpr int kReachSide = 38;
constexpr int kReachUp = 36;
constexpr int kReachDown = 36;
// A pixel counts as changed when a colour channel moved by more than this.
constexpr int kChannelChange = 24;

// Edges are half open, as in the pixel loops of CountChanges: an area ending at x 76 and one
// starting at 76 share no pixel and do not meet.
bool Meet(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Compares the three low bytes and ignores the top one, alpha. The limit itself still counts as
// equal: a channel that moves by 24 is unchanged, by 25 changed.
bool Differ(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = int((a >> shift) & 0xffu);
        const int to = int((b >> shift) & 0xffu);
        if (std::abs(from - to) > kChannelChange) {
            return true;
        }
    }
    return false;
}

} // namespace PetSightingsParts

using namespace PetSightingsParts;

PetSightings::PetSightings(std::vector<std::shared_ptr<Cat>> pets) : m_pets(std::move(pets))
{
    m_sightings.resize(m_pets.size());
    for (std::size_t i = 0; i < m_pets.size(); ++i) {
        m_sightings[i].pet = m_pets[i];
    }
    m_leftOut.resize(m_pets.size());
    MakeBatches();
}

// Gives the pets their models back when the object goes away between Prepare and Collect.
PetSightings::~PetSightings()
{
    PutBack();
}

// The area may reach past the screen's edges; CountChanges clips it.
TRect PetSightings::Surroundings(int pet) const
{
    const TVec2 drawn = m_pets[std::size_t(pet)]->GetDrawPositionXY();
    const int x = int(drawn.x);
    const int y = int(drawn.y);
    return TRect(x - kReachSide, y - kReachUp, x + kReachSide, y + kReachDown);
}

// Each pet joins the first batch whose pets' surroundings its own do not meet.
void PetSightings::MakeBatches()
{
    // Pets drawn at x 100, 150 and 200 in one row span 62-138, 112-188 and 162-238, so the first
    // and third share a batch and the second opens another.
    for (int pet = 0; pet < int(m_pets.size()); ++pet) {
        const TRect mine = Surroundings(pet);
        auto fits = [&](const std::vector<int>& batch) {
            return std::none_of(
                batch.begin(), batch.end(), [&](int other) { return Meet(mine, Surroundings(other)); });
        };
        auto batch = std::find_if(m_batches.begin(), m_batches.end(), fits);
        if (batch == m_batches.end()) {
            m_batches.emplace_back();
            // Taken anew because growing the vector may invalidate the iterator that find_if
            // returned.
            batch = m_batches.end() - 1;
        }
        batch->push_back(pet);
    }
}

// Needs a PutBack before the next call: a second one in a row would overwrite the kept models with
// null.
void PetSightings::DrawOnly(const std::vector<int>& drawn)
{
    for (int pet = 0; pet < int(m_pets.size()); ++pet) {
        if (std::find(drawn.begin(), drawn.end(), pet) != drawn.end()) {
            continue;
        }
        m_leftOut[std::size_t(pet)] = m_pets[std::size_t(pet)]->GetModelInstance();
        m_pets[std::size_t(pet)]->SetModelInstance(nullptr);
    }
}

// Harmless to repeat, since each slot is emptied once its model is back.
void PetSightings::PutBack()
{
    for (std::size_t pet = 0; pet < m_pets.size(); ++pet) {
        if (m_leftOut[pet] != nullptr) {
            m_pets[pet]->SetModelInstance(m_leftOut[pet]);
            m_leftOut[pet].reset();
        }
    }
}

// With two batches the steps run 0 to 4: 1 and 2 serve the first batch, 3 and 4 the second. Also
// returns false when the renderer does not hold the new capture texture.
bool PetSightings::Prepare()
{
    if (IsDone()) {
        return false;
    }
    std::vector<int> everyPet(m_pets.size());
    for (std::size_t i = 0; i < everyPet.size(); ++i) {
        everyPet[i] = int(i);
    }
    // The shop whole, or without the batch's models; a figure frame draws only the batch.
    if (m_step % 2 == 1) {
        const std::vector<int>& batch = BatchOfStep();
        std::vector<int> others;
        std::copy_if(everyPet.begin(), everyPet.end(), std::back_inserter(others),
            [&batch](int pet) { return std::find(batch.begin(), batch.end(), pet) == batch.end(); });
        DrawOnly(others);
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    m_screen = TTexture::CreateBlank(renderer.GetScreenWidth(), renderer.GetScreenHeight(), false, 0);
    renderer.SetCaptureTexture(m_screen);
    return m_screen != nullptr && renderer.GetCaptureTexture() == m_screen;
}

// The overlay is switched off so that bubbles and hearts add nothing to the figure's count, and
// each pet's own setting is restored afterwards.
void PetSightings::DrawFigures(Draw3DManager& drawList) const
{
    for (int pet : BatchOfStep()) {
        Cat& figure = *m_pets[std::size_t(pet)];
        const bool overlayOff = figure.IsOverlayOff();
        figure.SetOverlayOff(true);
        drawList.Draw3D(m_pets[std::size_t(pet)]);
        figure.SetOverlayOff(overlayOff);
    }
}

// The renderer no longer holding this texture is taken as the sign that the read-back is over.
bool PetSightings::IsFrameRead() const
{
    return m_screen != nullptr && TRenderer::GetInstance()->GetCaptureTexture() != m_screen;
}

// The models go back first, so every return leaves the shop complete. The step advances only on
// success.
bool PetSightings::Collect()
{
    PutBack();
    if (!IsFrameRead()) {
        LogMessage(TString::Format("the frame of step %d was not read", m_step));
        TRenderer::GetInstance()->SetCaptureTexture(nullptr);
        m_screen.reset();
        return false;
    }
    const int width = int(m_screen->GetWidth());
    const int height = int(m_screen->GetHeight());
    std::uint32_t* pixels = nullptr;
    std::uint32_t pitch = 0;
    if (!m_screen->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        LogMessage(TString::Format("the frame of step %d could not be locked", m_step));
        return false;
    }
    // Packed row by row without the pitch's padding, because CountChanges finds a pixel at y *
    // width + x.
    Frame frame(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        std::copy(pixels + std::size_t(y) * pitch, pixels + std::size_t(y) * pitch + width,
            frame.begin() + std::ptrdiff_t(y) * width);
    }
    m_screen->Unlock();
    m_screen.reset();
    if (m_step == 0) {
        m_whole = std::move(frame);
    } else if (m_step % 2 == 1) {
        CountChanges(BatchOfStep(), m_whole, frame, false);
    } else {
        CountChanges(BatchOfStep(), Backdrop(frame), frame, true);
    }
    ++m_step;
    return true;
}

void PetSightings::CountChanges(
    const std::vector<int>& batch, const Frame& from, const Frame& to, bool figure)
{
    const int width = TRenderer::GetInstance()->GetScreenWidth();
    const int height = int(to.size()) / std::max(width, 1);
    for (int pet : batch) {
        const TRect area = Surroundings(pet);
        int changed = 0;
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, height); ++y) {
            for (int x = std::max(area.left, 0); x < std::min(area.right, width); ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                changed += Differ(from[at], to[at]) ? 1 : 0;
            }
        }
        (figure ? m_sightings[std::size_t(pet)].figure : m_sightings[std::size_t(pet)].inView) = changed;
    }
}

PetSightings::Frame PetSightings::Backdrop(const Frame& like)
{
    constexpr std::uint32_t kOpaqueBlack = 0xff000000u;
    return Frame(like.size(), kOpaqueBlack);
}

std::vector<PetSightings::Sighting> PetSightings::GetSightings() const
{
    std::vector<Sighting> shown;
    std::copy_if(m_sightings.begin(), m_sightings.end(), std::back_inserter(shown),
        [](const Sighting& sighting) { return sighting.figure > 0; });
    // A pet wholly hidden behind others stays in the list with inView 0, as only the figure count
    // decides.
    return shown;
}
