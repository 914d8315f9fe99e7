// The animation libraries of the COLLADA read: node transforms given as whole matrices
// become the keys (rotation, translation, scale) of one skeletal clip per library.
#include "core/model/dae/TDaeReader.h"

#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"
#include "core/model/QuatMath.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Velt {

namespace {

float ColumnLength(const TMat4& m, int column)
{
    // Covers the upper three rows only, so the result is the scale along that axis, whatever the
    // bottom row holds.
    return std::sqrt(
        m.m[0][column] * m.m[0][column] + m.m[1][column] * m.m[1][column] + m.m[2][column] * m.m[2][column]);
}

// Splits a key matrix (column vectors) into its rotation, translation and per-axis scale.
void AddKey(TSkeletalAnimation::TAnimationChannel& channel, TMat4 m)
{
    // Taken before the column is cleared below. The values already carry the unit scale, which
    // MatricesFromAccessor applied. Each call adds one entry to translations, scales and rotations
    // alike, so the same index means the same key in all three.
    channel.translations.emplace_back(m.m[0][3], m.m[1][3], m.m[2][3]);
    for (int row = 0; row < 3; ++row)
        m.m[row][3] = 0.0f;
    const TVec3 scale(ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2));
    channel.scales.push_back(scale);
    for (int column = 0; column < 3; ++column) {
        const float length = scale[column];
        // An axis scaled to nothing has no direction to recover: its column stays zero and its
        // scale is recorded as 0, instead of a division by zero filling the matrix with NaN.
        if (length == 0.0f)
            continue;
        // Leaves unit columns for the quaternion: a column (0, 2, 0) was recorded as scale 2 and
        // becomes (0, 1, 0).
        for (int row = 0; row < 3; ++row)
            m.m[row][column] /= length;
    }
    TVec4 rotation;
    QuatFromMatrix(rotation, m);
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z
        + rotation.w * rotation.w);
    // Brings the quaternion to length 1; one of zero or non-finite length is stored as it came,
    // since dividing could not make it a rotation.
    if (length != 0.0f && std::isfinite(length))
        rotation = TVec4(rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length);
    channel.rotations.push_back(rotation);
}

// The node a channel's target animates: the text before "/transform" (else "/matrix");
// false for targets of anything else or of a single matrix element.
bool TargetNode(const std::string& target, std::string& node)
{
    size_t at = target.find("/transform");
    if (at == std::string::npos)
        at = target.find("/matrix");
    // "Hips/matrix" passes and gives "Hips", while "Hips/matrix(0)(3)" is refused because it
    // drives a single element. The search for "(" starts at the suffix, so a bracket inside the
    // node's id does no harm. On false, node is left untouched.
    if (at == std::string::npos || target.find('(', at) != std::string::npos)
        return false;
    node = target.substr(0, at);
    return true;
}

const TiXmlElement* FindSampler(const TiXmlElement& animation, const TString& id)
{
    // Looks only among the direct children of this animation, so a channel cannot use a sampler
    // that stands in another one.
    for (const TiXmlElement* sampler = animation.FirstChildElement("sampler"); sampler != nullptr;
         sampler = sampler->NextSiblingElement("sampler")) {
        if (DaeAttribute(*sampler, "id") == id)
            return sampler;
    }
    return nullptr;
}

} // namespace

bool TDaeReader::ReadAnimationLibraries()
{
    bool ok = true;
    // ReadAnimationLibrary comes before && so that a failed library does not keep the following
    // ones from being read.
    for (const TiXmlElement* library = m_root->FirstChildElement("library_animations"); library != nullptr;
         library = library->NextSiblingElement("library_animations"))
        ok = ReadAnimationLibrary(*library) && ok;
    return ok;
}

bool TDaeReader::ReadAnimationLibrary(const TiXmlElement& library)
{
    std::vector<TSkeletalAnimation::TAnimationChannel> channels;
    float duration = 0.0f;
    bool ok = true;
    // All animations of the library append to the same channel list and stretch the same duration,
    // which is how they end up in one clip.
    for (const TiXmlElement* animation = library.FirstChildElement("animation"); animation != nullptr;
         animation = animation->NextSiblingElement("animation"))
        ok = ReadAnimation(*animation, channels, duration) && ok;
    // A library that yields no channel adds no clip at all.
    if (!channels.empty()) {
        // An infinite key time would otherwise become the length of the clip.
        if (!std::isfinite(duration) || duration < 0.0f)
            duration = 0.0f;
        m_animations.PushBack(std::make_shared<TSkeletalAnimation>("animation", channels, duration));
    }
    return ok;
}

bool TDaeReader::ReadAnimation(const TiXmlElement& animation,
    std::vector<TSkeletalAnimation::TAnimationChannel>& channels, float& duration)
{
    bool ok = true;
    for (const TiXmlElement* nested = animation.FirstChildElement("animation"); nested != nullptr;
         nested = nested->NextSiblingElement("animation"))
        Skip("<animation> nested in an <animation>", DaePlace("animation", DaeAttribute(animation, "id")));
    // Sources come before the channels, whose sampler inputs are resolved through the tables
    // filled here. An unreadable source fails the read, but the channels are still tried.
    for (const TiXmlElement* source = animation.FirstChildElement("source"); source != nullptr;
         source = source->NextSiblingElement("source"))
        ok = ReadSource(*source) && ok;

    for (const TiXmlElement* channel = animation.FirstChildElement("channel"); channel != nullptr;
         channel = channel->NextSiblingElement("channel")) {
        std::string node;
        if (!TargetNode(DaeAttribute(*channel, "target").c_str(), node)) {
            Skip("<channel> on other than a whole node matrix (as a translate, rotate or scale)",
                DaePlace("animation", DaeAttribute(animation, "id")));
            continue;
        }
        const TiXmlElement* sampler = FindSampler(animation, DaeReference(*channel, "source"));
        // A channel without its sampler, or below without times or values, is passed over without
        // failing the read; only unreadable key matrices do that.
        if (sampler == nullptr)
            continue;
        const TDaeAccessor* times = nullptr;
        const TDaeAccessor* values = nullptr;
        for (const TiXmlElement* input = sampler->FirstChildElement("input"); input != nullptr;
             input = input->NextSiblingElement("input")) {
            const TString semantic = DaeAttribute(*input, "semantic");
            if (semantic == "INPUT")
                times = FindInputFloatAccessor(*input);
            else if (semantic == "OUTPUT")
                values = FindInputFloatAccessor(*input);
        }
        if (times == nullptr || values == nullptr)
            continue;

        std::vector<TMat4> matrices;
        // The unit scale goes in here, so key translations are in scaled units before AddKey
        // splits them.
        if (!MatricesFromAccessor(matrices, *values, m_unitScale)) {
            ok = Fail("has unreadable key matrices for node", TString(node.c_str()));
            continue;
        }
        // A key needs a time and a matrix: the shorter list decides.
        const int keys = std::min(times->count, int(matrices.size()));
        // With 30 times and 28 matrices there are 28 keys, and record 27 is the one that must lie
        // inside the time array, as it is the only time read below.
        if (keys <= 0 || !times->IsValidRecord(keys - 1))
            continue;
        // Relies on the times rising, so that the last used key is the latest. The maximum over
        // all channels makes the clip last as long as its longest one.
        duration = std::max(duration, times->GetFloat(keys - 1, 0));
        TSkeletalAnimation::TAnimationChannel made;
        made.boneName = TString(node.c_str());
        for (int k = 0; k < keys; ++k)
            AddKey(made, matrices[size_t(k)]);
        channels.push_back(std::move(made));
    }
    return ok;
}

} // namespace Velt
