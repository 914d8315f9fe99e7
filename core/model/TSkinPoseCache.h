#pragma once

#include "core/foundation/TMat4.h"
#include "core/graphics/TVertexArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velt {

// The skinned vertices of the last poses one skinned mesh was drawn in. A pose is known by
// the skin matrices that made it, compared bit for bit: the mesh's geometry, influences and
// bind matrices never change, so the same matrices skin to the same vertices, and many
// instances that show one clip at one moment share one skinning. At most kMaxPoses are
// kept; a new pose takes the place of the one used longest ago. Also holds the unposed copy
// handed out before any skinning, which no pose matches. Main thread only, like the mesh.
class TSkinPoseCache {
public:
    static constexpr std::size_t kMaxPoses = 16;

    struct TPose {
        std::vector<TMat4> skinMatrices;
        std::uint64_t hash = 0;
        std::uint64_t lastUse = 0;
        // False for the unposed copy.
        bool posed = false;
        // The skinned copy of the mesh's vertices, in its layout (the other stays empty).
        std::vector<TMeshVertex> lit;
        std::vector<TColoredMeshVertex> colored;
    };

    // A hash of the matrices' bits.
    static std::uint64_t Hash(const std::vector<TMat4>& skinMatrices);

    // The pose of exactly these matrices, now the current one; null when none is kept.
    TPose* Find(const std::vector<TMat4>& skinMatrices, std::uint64_t hash);
    // The place for the pose of these matrices, now the current one: a new pose (without
    // vertices) while fewer than kMaxPoses are kept, else the one used longest ago, whose
    // vertices the caller overwrites.
    TPose& Add(const std::vector<TMat4>& skinMatrices, std::uint64_t hash);
    // The unposed copy when there is no current pose yet (without vertices when new).
    TPose& EnsureCurrent();

    // Null before the first Add or EnsureCurrent.
    const TPose* GetCurrent() const { return m_current; }
    std::size_t GetPoseCount() const { return m_poses.size(); }

private:
    TPose& Use(TPose& pose);

    std::vector<TPose> m_poses;
    TPose* m_current = nullptr;
    std::uint64_t m_uses = 0;
};

} // namespace Velt
