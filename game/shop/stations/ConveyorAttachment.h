#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <array>

// Where a station definition's "Attatch_To_Conveyor" value puts the station on a conveyor:
// the value is the conveyor's handle, "_", then twelve whole numbers joined by "_" that hold
// one byte per play level (the byte of level L is byte L % 4 of number L / 4, the lowest
// byte first). A byte is a one-bit mask of the tray point; its highest set bit counts, and
// the bits 0 to 7 give the points 0, 1, 2, 3, 5, 6, 7, 8 (point 4 is never chosen).
//
// Missing numbers read as 0 and text that is no number reads as TString::ToInt does; a play
// level outside 0 to 47 (-1 outside a level or for a new player) takes point 0, so no value
// or level shifts outside a number. A plain value; any thread.
class ConveyorAttachment final {
public:
    VG_DECLARE_ROOT_CLASS(ConveyorAttachment);

    static constexpr int kLevelWords = 12;
    static constexpr int kLevels = kLevelWords * 4;
    // The point at which the conveyor named "roundabout" is attached to its belt.
    static constexpr int kRoundaboutPoint = 11;

    explicit ConveyorAttachment(const Velt::TString& value);
    virtual ~ConveyorAttachment() = default;

    // The text before the first "_" (the whole value when it has none).
    const Velt::TString& GetConveyorHandle() const { return m_handle; }
    // The level's byte; 0 for a level outside 0 to 47.
    int ByteForLevel(int playLevel) const;
    // The tray point for the level.
    int PointForLevel(int playLevel) const;
    // The tray point a one-bit mask names.
    static int PointForByte(int byte);

private:
    Velt::TString m_handle;
    std::array<int, kLevelWords> m_words{};
};
