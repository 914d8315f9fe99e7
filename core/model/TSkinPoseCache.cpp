#include "core/model/TSkinPoseCache.h"

#include <cstring>
#include <type_traits>

namespace Velt {

static_assert(std::is_trivially_copyable<TMat4>::value && sizeof(TMat4) == 16 * sizeof(float),
    "poses compare their matrices' bits");

std::uint64_t TSkinPoseCache::Hash(const std::vector<TMat4>& skinMatrices)
{
    // FNV-1a over the 64-bit words of the matrices, in four lanes that take every fourth
    // word: one chain of multiplications over every word costs a mesh with many bones more
    // than its lookup saves. A matrix is eight such words, so the words share out among the
    // lanes with none left over. Poses are told apart by their bits anyway, so the hash only
    // has to spread them.
    constexpr std::size_t kLanes = 4;
    std::uint64_t lanes[kLanes] = {14695981039346656037ull, 14695981039346656037ull, 14695981039346656037ull,
        14695981039346656037ull};
    const std::size_t words = skinMatrices.size() * (sizeof(TMat4) / sizeof(std::uint64_t));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(skinMatrices.data());
    for (std::size_t i = 0; i < words; i += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + (i + lane) * sizeof(word), sizeof(word));
            lanes[lane] = (lanes[lane] ^ word) * 1099511628211ull;
        }
    }
    std::uint64_t hash = lanes[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        hash = (hash ^ lanes[lane]) * 1099511628211ull;
    }
    return hash;
}

TSkinPoseCache::TPose& TSkinPoseCache::Use(TPose& pose)
{
    pose.lastUse = ++m_uses;
    m_current = &pose;
    return pose;
}

TSkinPoseCache::TPose* TSkinPoseCache::Find(const std::vector<TMat4>& skinMatrices, std::uint64_t hash)
{
    const std::size_t bytes = skinMatrices.size() * sizeof(TMat4);
    for (TPose& pose : m_poses) {
        if (pose.posed && pose.hash == hash && pose.skinMatrices.size() == skinMatrices.size()
            && std::memcmp(pose.skinMatrices.data(), skinMatrices.data(), bytes) == 0) {
            return &Use(pose);
        }
    }
    return nullptr;
}

TSkinPoseCache::TPose& TSkinPoseCache::Add(const std::vector<TMat4>& skinMatrices, std::uint64_t hash)
{
    TPose* pose = nullptr;
    if (m_poses.size() < kMaxPoses) {
        // Reserved whole at once: the current pose is held by its address.
        m_poses.reserve(kMaxPoses);
        pose = &m_poses.emplace_back();
    } else {
        pose = &m_poses.front();
        for (TPose& candidate : m_poses) {
            if (candidate.lastUse < pose->lastUse) {
                pose = &candidate;
            }
        }
    }
    pose->skinMatrices = skinMatrices;
    pose->hash = hash;
    pose->posed = true;
    return Use(*pose);
}

TSkinPoseCache::TPose& TSkinPoseCache::EnsureCurrent()
{
    if (m_current != nullptr) {
        return *m_current;
    }
    m_poses.reserve(kMaxPoses);
    return Use(m_poses.emplace_back());
}

} // namespace Velt
