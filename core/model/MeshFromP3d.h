#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace VgProtoBuf {
class Mesh;
} // namespace VgProtoBuf

namespace Velt {

class TAsset;
class TMesh;

// The largest vertex count that 16-bit indices can address.
constexpr uint32_t kMaxMeshVertices = 65536;

// The mesh of a model-file Mesh message, registered with the asset manager (when there is
// one) as containerBaseName + "<" + name + ">". Null, with nothing registered, for a message
// without vertices (silently), with a vertex type other than lit (1) and coloured (2), with
// more than kMaxMeshVertices vertices or with an index outside the vertex list (each logged).
std::shared_ptr<TMesh> BuildMeshFromP3d(const TString& containerBaseName, const VgProtoBuf::Mesh& message);

// The asset registered as containerBaseName + "<" + meshName + ">" when it is a mesh.
std::shared_ptr<TMesh> FindContainedMesh(const TString& containerBaseName, const TString& meshName);

// The registry key of an item of a container file.
TString ContainedAssetKey(const TString& containerBaseName, const TString& itemName);

// Registers the asset under ContainedAssetKey, when there is an asset manager.
void RegisterContainedAsset(
    const TString& containerBaseName, const TString& itemName, const std::shared_ptr<TAsset>& asset);

} // namespace Velt
