#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace VgProtoBuf {
class Skin;
class Skin_VertexSkinData;
} // namespace VgProtoBuf

namespace Velt {

class TMesh;
struct TSkinVertex;

// Influence k of the message into influence k of the record (a bone index keeps its low
// 16 bits); influences the message lacks keep the record's values. At most four are read.
void ReadSkinVertex(TSkinVertex& vertex, const VgProtoBuf::Skin_VertexSkinData& message);
// The influences before the first weight that is exactly 0, negative ones included.
void WriteSkinVertex(VgProtoBuf::Skin_VertexSkinData& message, const TSkinVertex& vertex);

// The skinned mesh of a model-file Skin message over the mesh of its field 3 (which
// BuildMeshFromP3d builds and registers under its own name), registered with the asset
// manager (when there is one) as containerBaseName + "<" + name + ">". Null, logged, when
// the inner mesh is refused, when the influence list does not have one entry per vertex,
// when an entry has more than four influences or not one weight per bone index, when an
// influence names a bone beyond the bone names (other than 65535, the bone of a record
// without influences, which skinning leaves in its bind pose), or when the bind matrices are not one per
// bone name.
std::shared_ptr<TMesh> BuildSkinMeshFromP3d(
    const TString& containerBaseName, const VgProtoBuf::Skin& message);

} // namespace Velt
