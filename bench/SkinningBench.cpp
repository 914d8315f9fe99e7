// Processor skinning of a 10,000-vertex mesh with four influences per vertex and 30 bones
// (TSkinMesh::SkinVertices) against a plain loop that does the same arithmetic over flat
// float arrays: per bone the skin matrix and the transposed inverse, per vertex the weighted
// sum of four transformed positions and four transformed, normalised normals, then the
// normal normalised. Both run after the skeleton is posed; the skinned copies and the bone
// mapping exist after the first round of calls, so the measured calls allocate nothing. The
// mesh skins a cycle of one more pose than it keeps (each moved a little), so that every
// call skins afresh instead of finding its pose kept.
//
// BM_SkinVertices reports the counter "ratio": its time over the plain loop's, both timed
// after the benchmark loop in alternating blocks of the same size (the best block of each
// side counts). BM_PlainSkinningLoop runs the plain loop alone.
#include "BenchCommon.h"

#include "core/foundation/TMat4.h"
#include "core/model/QuatMath.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinPoseCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr int kVertices = 10000;
constexpr int kBones = 30;
constexpr int kInfluences = 4;

// A chain of 30 bones, each turned a little about another axis and moved along y.
std::shared_ptr<TSkeleton> MakePosedChain()
{
    std::vector<TBone> bones;
    for (int i = 0; i < kBones; ++i) {
        TMat4 bind;
        bind.m[1].w = 0.5f;
        bones.emplace_back(TString::Format("bone%d", i), TString::Format("Bone%d", i),
            i == 0 ? TBone::kNoParent : uint32_t(i - 1), bind);
    }
    auto skeleton = std::make_shared<TSkeleton>("chain", bones);
    for (int i = 0; i < kBones; ++i) {
        TBone& bone = skeleton->GetBones()[size_t(i)];
        TVec4 rotation(0.05f * float(i % 3), 0.05f * float((i + 1) % 3), 0.05f * float((i + 2) % 3), 1.0f);
        bone.rotation = rotation.Normalize();
        bone.translation = TVec3(0.0f, 0.5f, 0.0f);
        bone.scale = TVec3(1.0f, 1.0f, 1.0f);
    }
    skeleton->ComputeBoneMatrices();
    return skeleton;
}

struct SkinData {
    std::vector<TMeshVertex> vertices;
    std::vector<TSkinVertex> skin;
    std::vector<TMat4> binds;
    std::vector<TString> names;
};

SkinData MakeSkinData()
{
    SkinData data;
    data.vertices.resize(kVertices);
    data.skin.resize(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        const float a = float(i) * 0.37f;
        data.vertices[size_t(i)].position = TVec3(std::cos(a), float(i) * 0.0015f, std::sin(a));
        data.vertices[size_t(i)].normal = TVec3(std::cos(a), 0.0f, std::sin(a));
        const int first = (i * kBones) / kVertices;
        for (int k = 0; k < kInfluences; ++k) {
            data.skin[size_t(i)].bones[k] = uint16_t(std::min(first + k, kBones - 1));
            data.skin[size_t(i)].weights[k] = 0.4f - 0.1f * float(k);
        }
    }
    for (int b = 0; b < kBones; ++b) {
        TMat4 bind;
        bind.m[1].w = -0.5f * float(b);
        data.binds.push_back(bind);
        data.names.push_back(TString::Format("bone%d", b));
    }
    return data;
}

// The same work over flat arrays.
class PlainSkinning {
public:
    PlainSkinning(const SkinData& data, const TSkeleton& skeleton) : m_skeleton(skeleton)
    {
        for (const TMeshVertex& vertex : data.vertices) {
            m_positions.insert(m_positions.end(), {vertex.position.x, vertex.position.y, vertex.position.z});
            m_normals.insert(m_normals.end(), {vertex.normal.x, vertex.normal.y, vertex.normal.z});
        }
        for (const TSkinVertex& skin : data.skin) {
            for (int k = 0; k < kInfluences; ++k) {
                m_bones.push_back(skin.bones[k]);
                m_weights.push_back(skin.weights[k]);
            }
        }
        for (int b = 0; b < kBones; ++b)
            m_binds.push_back(data.binds[size_t(b)]);
        m_skin.resize(size_t(kBones) * 12);
        m_normalMatrices.resize(size_t(kBones) * 12);
        m_outPositions.resize(m_positions.size());
        m_outNormals.resize(m_normals.size());
    }

    void Run()
    {
        for (int b = 0; b < kBones; ++b) {
            const TMat4 skin = m_skeleton.GetBones()[size_t(b)].matrix * m_binds[size_t(b)];
            const TMat4 normal = skin.Inverted().Transposed();
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 4; ++c) {
                    m_skin[size_t(b) * 12 + size_t(r) * 4 + size_t(c)] = skin.m[r][c];
                    m_normalMatrices[size_t(b) * 12 + size_t(r) * 4 + size_t(c)] = normal.m[r][c];
                }
            }
        }
        for (size_t i = 0; i < size_t(kVertices); ++i) {
            const float* p = &m_positions[i * 3];
            const float* n = &m_normals[i * 3];
            float position[3] = {0, 0, 0};
            float normal[3] = {0, 0, 0};
            for (size_t k = 0; k < size_t(kInfluences); ++k) {
                const float w = m_weights[i * 4 + k];
                const float* s = &m_skin[size_t(m_bones[i * 4 + k]) * 12];
                const float* t = &m_normalMatrices[size_t(m_bones[i * 4 + k]) * 12];
                float q[3];
                for (int r = 0; r < 3; ++r) {
                    position[r]
                        += w * (s[r * 4] * p[0] + s[r * 4 + 1] * p[1] + s[r * 4 + 2] * p[2] + s[r * 4 + 3]);
                    q[r] = t[r * 4] * n[0] + t[r * 4 + 1] * n[1] + t[r * 4 + 2] * n[2] + t[r * 4 + 3];
                }
                const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
                for (int r = 0; r < 3; ++r)
                    normal[r] += w * (q[r] / length);
            }
            const float length
                = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
            for (int r = 0; r < 3; ++r) {
                m_outPositions[i * 3 + size_t(r)] = position[r];
                m_outNormals[i * 3 + size_t(r)] = normal[r] / length;
            }
        }
        benchmark::DoNotOptimize(m_outPositions.data());
        benchmark::DoNotOptimize(m_outNormals.data());
        benchmark::ClobberMemory();
    }

private:
    const TSkeleton& m_skeleton;
    std::vector<float> m_positions;
    std::vector<float> m_normals;
    std::vector<uint16_t> m_bones;
    std::vector<float> m_weights;
    std::vector<TMat4> m_binds;
    std::vector<float> m_skin;
    std::vector<float> m_normalMatrices;
    std::vector<float> m_outPositions;
    std::vector<float> m_outNormals;
};

void BM_SkinVertices(benchmark::State& state)
{
    std::vector<std::shared_ptr<TSkeleton>> poses;
    for (size_t i = 0; i <= TSkinPoseCache::kMaxPoses; ++i) {
        poses.push_back(MakePosedChain());
        TBone& root = poses.back()->GetBones()[0];
        root.translation.x = 0.01f * float(i);
        poses.back()->ComputeBoneMatrices();
    }
    SkinData data = MakeSkinData();
    auto inner = std::make_shared<TMeshImpl>("m", data.vertices, std::vector<uint16_t>{0}, kPointList);
    TSkinMesh mesh("skin", inner, data.skin, data.binds, data.names);
    PlainSkinning plain(data, *poses[0]);
    size_t next = 0;
    auto ours = [&] {
        mesh.SkinVertices(*poses[next]);
        next = next + 1 < poses.size() ? next + 1 : 0;
        benchmark::DoNotOptimize(mesh.GetVertices());
        benchmark::ClobberMemory();
    };
    auto reference = [&] { plain.Run(); };
    for (size_t i = 0; i < poses.size(); ++i)
        ours(); // makes the copies and the bone mapping
    for (auto _ : state)
        ours();
    state.counters["ratio"] = TimeBestBlocks(state, ours, reference, 8).Ratio();
}

void BM_PlainSkinningLoop(benchmark::State& state)
{
    const std::shared_ptr<TSkeleton> skeleton = MakePosedChain();
    PlainSkinning plain(MakeSkinData(), *skeleton);
    for (auto _ : state)
        plain.Run();
}

} // namespace

BENCHMARK(BM_SkinVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSkinningLoop)->Unit(benchmark::kMicrosecond);
