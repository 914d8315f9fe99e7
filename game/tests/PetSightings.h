#pragma once

// How much of each pet of a shop a player sees: each pet's own pixels in view, told apart by
// drawing the shop again with pets' models left out and comparing the frames, each read back
// from the screen at its end. First the shop as it is; then, a batch of pets at a time, the
// shop with the batch's models left out (the pixels that change are where those pets show)
// and the batch's models alone on the scene's black backdrop, with nothing in front of them
// (each pet's whole figure). A batch holds pets whose surroundings do not meet, so that each
// changed pixel belongs to one pet. The shop must stand still between the frames: nothing but
// the models left out may change.
//
// Used by a scene one frame at a time: Prepare before a frame is drawn, Collect once it has
// been read; the scene draws a figure frame itself, with DrawFigures. Main thread only.

#include "core/foundation/TRect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {
class TModelInstance;
class TTexture;
} // namespace Velt

class Cat;
class Draw3DManager;

class PetSightings {
public:
    // What was seen of one pet: the pixels of its whole figure and those of it in view.
    struct Sighting {
        std::shared_ptr<Cat> pet;
        int figure = 0;
        int inView = 0;
    };

    // The pets to look at, in the shop as it stands.
    explicit PetSightings(std::vector<std::shared_ptr<Cat>> pets);
    ~PetSightings();
    PetSightings(const PetSightings&) = delete;
    PetSightings& operator=(const PetSightings&) = delete;

    // Sets up the next frame: the models it leaves out, and the read-back of the screen at its
    // end. False when every frame has been read.
    bool Prepare();
    // Whether a frame was set up and has been drawn and read back from the screen since.
    bool IsFrameRead() const;
    bool IsWaiting() const { return m_screen != nullptr && !IsFrameRead(); }
    // Takes the frame read back and puts the models back; false when the screen could not be
    // read.
    bool Collect();
    bool IsDone() const { return m_step >= StepCount(); }
    // Whether the frame set up shows the batch's figures alone, to be drawn by DrawFigures
    // instead of the shop.
    bool IsFigureFrame() const { return m_screen != nullptr && m_step >= 1 && m_step % 2 == 0; }
    // The batch's models alone, without their bubbles and hearts, with the shop's camera and
    // lights.
    void DrawFigures(Draw3DManager& drawList) const;
    // Each pet that shows a figure, in the order given.
    std::vector<Sighting> GetSightings() const;

private:
    using Frame = std::vector<std::uint32_t>;

    int StepCount() const { return 1 + 2 * int(m_batches.size()); }
    const std::vector<int>& BatchOfStep() const { return m_batches[std::size_t((m_step - 1) / 2)]; }
    void MakeBatches();
    // Every model but those of the pets given is left out of the next frame.
    void DrawOnly(const std::vector<int>& drawn);
    void PutBack();
    // Counts, within each pet's surroundings, the pixels that differ between the frames.
    void CountChanges(const std::vector<int>& batch, const Frame& from, const Frame& to, bool figure);
    // A frame of nothing but the scene's black backdrop, the size of the one given.
    static Frame Backdrop(const Frame& like);
    Velt::TRect Surroundings(int pet) const;

    std::vector<std::shared_ptr<Cat>> m_pets;
    std::vector<std::vector<int>> m_batches;
    std::vector<Sighting> m_sightings;
    std::vector<std::shared_ptr<Velt::TModelInstance>> m_leftOut;
    std::shared_ptr<Velt::TTexture> m_screen;
    Frame m_whole;
    int m_step = 0;
};
