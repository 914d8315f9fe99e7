// Writes the seed of fuzz_p3d_file: a small model file holding one of every item (a clip,
// a camera, a plain mesh, a skinned mesh, a model with a skeleton and a two-pass effect),
// written by the engine's own writers.
//
//   make_p3d_seed <output file>
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/TCameraImpl.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/proto/p3dfile.pb.h"

#include <fstream>
#include <iostream>

using namespace Velt;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_p3d_seed <output file>\n";
        return 2;
    }
    std::vector<TMeshVertex> vertices(4);
    vertices[1].position = TVec3(1, 0, 0);
    vertices[2].position = TVec3(0, 1, 0);
    vertices[3].position = TVec3(1, 1, 0);
    // As a strip, four indices give two triangles, 0-1-2 and 1-2-3, which together cover the unit
    // square.
    const std::vector<uint16_t> indices = {0, 1, 2, 3};
    auto plain = std::make_shared<TMeshImpl>("plain", vertices, indices, kTriangleStrip);
    auto inner = std::make_shared<TMeshImpl>("body", vertices, indices, kTriangleStrip);
    std::vector<TSkinVertex> skin(4);
    for (TSkinVertex& vertex : skin) {
        // The bone numbers index the skin's name list below, 0 for root and 1 for tip, and the two
        // weights add up to 1.
        vertex.bones[0] = 0;
        vertex.bones[1] = 1;
        vertex.weights[0] = 0.75f;
        vertex.weights[1] = 0.25f;
    }
    TMat4 up;
    up.m[1].w = 1.0f;
    auto skinned = std::make_shared<TSkinMesh>(
        "body", inner, skin, std::vector<TMat4>{TMat4(), up}, std::vector<TString>{"root", "tip"});
    // The parent is given by index, so the tip's 0 means the root, which has to stay first in the
    // list.
    auto skeleton = std::make_shared<TSkeleton>("rig",
        std::vector<TBone>{TBone("root", "Root", TBone::kNoParent, TMat4()), TBone("tip", "Tip", 0, up)});
    // Two keys per track: the rotation goes from none to about 35 degrees around z, while position
    // and scale hold still. The track goes by "Tip", the bone's second name, as does attachBone
    // below.
    TSkeletalAnimation clip("Wave",
        {{"Tip", {TVec4(0, 0, 0, 1), TVec4(0, 0, 0.3f, 0.95f)}, {TVec3(0, 1, 0), TVec3(0, 1, 0)},
            {TVec3(1, 1, 1), TVec3(1, 1, 1)}}},
        1.0f);
    auto toon = TToonShadingEffect::Create();
    toon->SetNextPass(TInkingEffect::Create());
    TVgLinkList<TModel::TModelMeshData> parts;
    TModel::TModelMeshData part;
    part.mesh = skinned;
    part.effect = toon;
    parts.PushBack(part);
    // The same part is filled again for the second entry, so the effect must be set back to null,
    // or the plain mesh would carry the toon and ink passes too.
    part.mesh = plain;
    part.effect = nullptr;
    part.attachBone = "Tip";
    parts.PushBack(part);
    TSkinnedModel model("MaxScene", parts, skeleton, TMat4());

    VgProtoBuf::P3dFile file;
    clip.WriteToProtobuf(*file.add_skeletal_animations());
    TCameraImpl::Create("Camera")->WriteToProtobuf(*file.add_cameras());
    plain->WriteToProtobuf(*file.add_meshes());
    skinned->WriteSkinToProtobuf(*file.add_skins());
    model.WriteToProtobuf(*file.add_models());
    std::ofstream out(argv[1], std::ios::binary);
    // A file that could not be opened leaves the stream in a failed state, which makes this call
    // return false, so one check covers opening as well as writing.
    if (!file.SerializeToOstream(&out)) {
        std::cerr << "make_p3d_seed: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
