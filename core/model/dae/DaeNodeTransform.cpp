/*
 * Composes a COLLADA node's transform children into one matrix. DaeNodeTransform walks the child
 * elements once, parses the numbers of each, turns them into a matrix through the small builders
 * and multiplies that onto the running product. The builders index their vectors unchecked and
 * rely on ParseFloatArrayText returning exactly the count asked for, with zeros for missing
 * values.
 */
#include "core/model/dae/DaeNodeTransform.h"

#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>

namespace Velt {

namespace DaeNodeTransformMath {

TMat4 Translation(const std::vector<float>& v, float unitScale)
{
    TMat4 m;
    m.m[0].w = v[0] * unitScale;
    m.m[1].w = v[1] * unitScale;
    m.m[2].w = v[2] * unitScale;
    return m;
}

// The rotation by degrees about the axis (x, y, z), counter-clockwise looking down the
// axis; the identity for an axis of length 0.
TMat4 Rotation(const std::vector<float>& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Written as a negated comparison so that a NaN length also ends here instead of spreading
    // through the division.
    if (!(length > 0.0f))
        return TMat4();
    const float x = v[0] / length;
    const float y = v[1] / length;
    const float z = v[2] / length;
    const float radians = v[3] * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1.0f - c;
    // For axis (0, 0, 1) and 90 degrees, c is about 0, s is 1 and t about 1: the first row becomes
    // (0, -1, 0) and the second (1, 0, 0), which turns +x into +y.
    return TMat4(t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0, //
        t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0,          //
        t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0,          //
        0, 0, 0, 1);
}

TMat4 Scaling(const std::vector<float>& v)
{
    TMat4 m;
    m.m[0].x = v[0];
    m.m[1].y = v[1];
    m.m[2].z = v[2];
    return m;
}

} // namespace DaeNodeTransformMath

TMat4 DaeNodeTransform(
    const TiXmlElement& node, float unitScale, TDaeNonNumbers* nonNumbers, std::vector<std::string>& unread)
{
    using namespace DaeNodeTransformMath;
    TMat4 local;
    for (const TiXmlElement* child = node.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const char* name = child->Value();
        std::vector<float> values;
        if (std::strcmp(name, "matrix") == 0) {
            TMat4 matrix;
            ParseMatrixText(matrix, child->GetText(), unitScale, nonNumbers);
            // Multiplying on the right makes the last child act first on a point. With a translate
            // of 5 followed by a scale of 2, x = 1 goes to 1 * 2 + 5 = 7; the reverse product
            // would give 12.
            local = local * matrix;
        } else if (std::strcmp(name, "translate") == 0) {
            ParseFloatArrayText(values, child->GetText(), 3, nonNumbers);
            local = local * Translation(values, unitScale);
        } else if (std::strcmp(name, "rotate") == 0) {
            ParseFloatArrayText(values, child->GetText(), 4, nonNumbers);
            local = local * Rotation(values);
        } else if (std::strcmp(name, "scale") == 0) {
            ParseFloatArrayText(values, child->GetText(), 3, nonNumbers);
            local = local * Scaling(values);
        } else if (std::strcmp(name, "lookat") == 0 || std::strcmp(name, "skew") == 0) {
            unread.push_back(name);
        }
    }
    return local;
}

// There is no tolerance: a rotation by 360 degrees usually fails, because its computed sine is
// tiny but not 0.
bool IsIdentity(const TMat4& m)
{
    const TMat4 identity;
    for (int row = 0; row < 4; ++row) {
        if (m.m[row].x != identity.m[row].x || m.m[row].y != identity.m[row].y
            || m.m[row].z != identity.m[row].z || m.m[row].w != identity.m[row].w)
            return false;
    }
    return true;
}

} // namespace Velt
