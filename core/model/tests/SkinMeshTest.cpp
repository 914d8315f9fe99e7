/*
 * Checks how TSkinMesh moves the vertices of an inner mesh by weighted bones, keeps the results
 * for poses it has seen, and is written to and built from protobuf messages. Helpers supply a
 * skeleton whose bones each move along a different axis, so a bone's share of a vertex can be read
 * from one coordinate. SkinVertices takes a skeleton and updates the vertices that GetVertices or
 * GetColoredVertices returns. Influences index the mesh's own list of bone names, and those names
 * are then looked up in the skeleton.
 */
#include "ModelTestSupport.h"

#include "core/graphics/assets/TAssetManager.h"
#include "core/model/P3dValues.h"
#include "core/model/QuatMath.h"
#include "core/model/SkinMeshFromP3d.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/proto/skin.pb.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace Velt;

namespace {

// Three root bones "b0", "b1", "b2" moved by (10, 0, 0), (0, 10, 0) and (0, 0, 10).
std::shared_ptr<TSkeleton> ThreeMovedBones()
{
    std::vector<TBone> bones;
    const TVec3 moves[3] = {TVec3(10, 0, 0), TVec3(0, 10, 0), TVec3(0, 0, 10)};
    for (int i = 0; i < 3; ++i) {
        // Both names are the same, so the tests hold whichever of the two a skin mesh looks bones
        // up by.
        const TString name = TString::Format("b%d", i);
        bones.emplace_back(
            name, name, TBone::kNoParent, ColumnTranslation(moves[i].x, moves[i].y, moves[i].z));
    }
    return std::make_shared<TSkeleton>("rig", bones);
}

TSkinVertex Influences(std::initializer_list<std::pair<int, float>> influences)
{
    // Fills the slots from the front in the order given, since the order decides where a zero
    // weight ends the list. Pass at most four pairs, which is what a record holds.
    TSkinVertex vertex;
    int k = 0;
    for (const auto& influence : influences) {
        vertex.bones[k] = uint16_t(influence.first);
        vertex.weights[k] = influence.second;
        ++k;
    }
    return vertex;
}

// One lit vertex at (1, 2, 3) with normal (0, 0, 1) per skin record, skinned against
// ThreeMovedBones with identity bind matrices for "b0", "b1", "b2" (plus "b3", which the
// skeleton does not have).
std::shared_ptr<TSkinMesh> SkinOf(const std::vector<TSkinVertex>& skin)
{
    // All vertices start alike, so any difference after skinning comes from the influences.
    std::vector<TMeshVertex> vertices(skin.size());
    for (TMeshVertex& vertex : vertices) {
        vertex.position = TVec3(1, 2, 3);
        vertex.normal = TVec3(0, 0, 1);
    }
    // A single index is enough, because skinning works on the vertices and not on the indices.
    auto inner = std::make_shared<TMeshImpl>("inner", vertices, std::vector<uint16_t>{0}, kPointList);
    return std::make_shared<TSkinMesh>(
        "skin", inner, skin, std::vector<TMat4>(4), std::vector<TString>{"b0", "b1", "b2", "b3"});
}

VgProtoBuf::Skin SkinMessage(int vertexCount)
{
    // Builds a message the loader accepts: one influence list per vertex, one bind matrix per bone
    // name and one weight per bone index. The damage cases start from it and break one of these
    // rules at a time.
    VgProtoBuf::Skin message;
    message.set_name("skin");
    VgProtoBuf::Mesh* mesh = message.mutable_mesh();
    mesh->set_name("inner");
    for (int i = 0; i < vertexCount; ++i) {
        Vec3ToProto(TVec3(float(i), 0, 0), mesh->add_vertices()->mutable_position());
        VgProtoBuf::Skin_VertexSkinData* data = message.add_vertex_skin_data();
        data->add_bone_indices(0);
        data->add_weights(1.0f);
    }
    message.add_bone_names("b0");
    Mat4ToProto(TMat4(), message.add_bone_matrices());
    return message;
}

// Vertices of both layouts, each with its own place, normal, colour and texture
// coordinate, under influences of one to three of the bones "b0", "b1", "b2".
struct PoseFixture {
    // The weights of each record add up to 1, and the record lengths 1, 1 + 1, 1 + 1 and 1 + 1 + 1
    // cover single and mixed influences.
    std::vector<TSkinVertex> skin{Influences({{0, 1.0f}}), Influences({{0, 0.5f}, {1, 0.5f}}),
        Influences({{1, 0.25f}, {2, 0.75f}}), Influences({{0, 0.2f}, {1, 0.3f}, {2, 0.5f}})};

    std::shared_ptr<TSkinMesh> Lit() const
    {
        std::vector<TMeshVertex> vertices(skin.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i].position = TVec3(float(i), 1.0f - float(i), 0.5f * float(i));
            // Odd vertices get the normal (0, 1, 1), which is not of unit length, so normalising
            // has a visible effect.
            vertices[i].normal = TVec3(0, float(i % 2), 1);
            vertices[i].u = 0.25f * float(i);
        }
        auto inner = std::make_shared<TMeshImpl>("lit", vertices, std::vector<uint16_t>{0, 1, 2}, kTriangleList);
        return std::make_shared<TSkinMesh>(
            "lit", inner, skin, std::vector<TMat4>(3), std::vector<TString>{"b0", "b1", "b2"});
    }

    // Uses the same influences as Lit on the vertex layout that has a colour, so both skinning
    // paths can be run through the same poses.
    std::shared_ptr<TSkinMesh> Coloured() const
    {
        std::vector<TColoredMeshVertex> vertices(skin.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i].position = TVec3(float(i), 2.0f, -float(i));
            vertices[i].color = TColor32(0x10, 0x20, uint8_t(0x30 + i), 0xFF);
            vertices[i].v = 0.5f * float(i);
        }
        auto inner
            = std::make_shared<TMeshImpl>("col", vertices, std::vector<uint16_t>{0, 1, 2}, kTriangleList);
        return std::make_shared<TSkinMesh>(
            "col", inner, skin, std::vector<TMat4>(3), std::vector<TString>{"b0", "b1", "b2"});
    }
};

// ThreeMovedBones with bone b's matrix changed by change.
std::shared_ptr<TSkeleton> MovedBones(int b, void (*change)(TMat4&))
{
    // Every call builds a new skeleton, so a change stays within one pose. The matrix is edited
    // directly and ComputeBoneMatrices is not called afterwards, so SkinVertices sees exactly the
    // edited values.
    const auto skeleton = ThreeMovedBones();
    change(skeleton->GetBones()[size_t(b)].matrix);
    return skeleton;
}

// The bytes of the mesh's current vertices, of whichever layout it has.
std::vector<unsigned char> VertexBytes(TSkinMesh& mesh)
{
    // GetVertices returns null for a mesh of the coloured layout, and that selects both the
    // pointer and the element size.
    const void* vertices = mesh.GetVertices() != nullptr ? static_cast<const void*>(mesh.GetVertices())
                                                         : static_cast<const void*>(mesh.GetColoredVertices());
    const size_t size = mesh.GetVertices() != nullptr ? sizeof(TMeshVertex) : sizeof(TColoredMeshVertex);
    std::vector<unsigned char> bytes(size * mesh.GetVertexCount());
    // Comparing raw bytes demands bit-equal results; a tolerance would hide a pose served in place
    // of its close neighbour.
    std::memcpy(bytes.data(), vertices, bytes.size());
    return bytes;
}

} // namespace

TEST(SkinMeshTest, AKeptPoseGivesTheVerticesOfItsOwnSkinningAndAChangedPoseIsSkinnedAgain)
{
    // Poses that differ in one bit of one matrix must not be taken for one another.
    const std::vector<std::shared_ptr<TSkeleton>> poses = {
        ThreeMovedBones(),
        MovedBones(1, [](TMat4& m) { m.m[1].w += 5.0f; }),
        MovedBones(0, [](TMat4& m) { m.m[0].w = std::nextafter(m.m[0].w, 100.0f); }),
        MovedBones(0, [](TMat4& m) { m.m[1].y = 0.5f; }),
        MovedBones(2, [](TMat4& m) { m.m[0].x = 2.0f; }),
    };
    // Each pose comes up at least twice: directly repeated (0, 0), after one other pose (0, 1, 0)
    // and after several. Twelve requests thus need only five skinnings.
    const int order[] = {0, 1, 0, 0, 2, 3, 4, 1, 3, 0, 2, 4};
    const PoseFixture fixture;
    for (const bool lit : {true, false}) {
        const auto shared = lit ? fixture.Lit() : fixture.Coloured();
        for (const int p : order) {
            shared->SkinVertices(*poses[size_t(p)]);
            // A new mesh has no kept poses, so it has to compute its vertices and serves as the
            // reference for the shared one.
            const auto fresh = lit ? fixture.Lit() : fixture.Coloured();
            fresh->SkinVertices(*poses[size_t(p)]);
            EXPECT_EQ(VertexBytes(*shared), VertexBytes(*fresh)) << (lit ? "lit" : "coloured") << ", pose " << p;
        }
        // One skinning per distinct pose: the repeats were served from the kept copies.
        EXPECT_EQ(shared->GetKeptPoseCount(), poses.size());
    }
}

TEST(SkinMeshTest, MorePosesThanAreKeptAreSkinnedAgainRight)
{
    const PoseFixture fixture;
    const auto shared = fixture.Lit();
    // Five more poses than fit, so the limit is passed within the first round.
    const int count = int(TSkinPoseCache::kMaxPoses) + 5;
    // The second round asks again for poses that may have been dropped since, which must then be
    // skinned anew with the same result.
    for (int round = 0; round < 2; ++round) {
        for (int p = 0; p < count; ++p) {
            const auto pose = ThreeMovedBones();
            // Gives bone 1 the translation (0, 10, p), which makes every pose of a round distinct.
            pose->GetBones()[1].matrix.m[2].w = float(p);
            shared->SkinVertices(*pose);
            const auto fresh = fixture.Lit();
            fresh->SkinVertices(*pose);
            EXPECT_EQ(VertexBytes(*shared), VertexBytes(*fresh)) << "round " << round << ", pose " << p;
        }
    }
    // The count stops at the limit although more distinct poses were requested.
    EXPECT_EQ(shared->GetKeptPoseCount(), TSkinPoseCache::kMaxPoses);
}

TEST(SkinMeshTest, EveryVertexIsTheWeightedSumOfItsInfluences)
{
    // Each bone moves the whole vertex (1, 2, 3) before weighting. Half and half gives 0.5 x (11,
    // 2, 3) + 0.5 x (1, 12, 3) = (6, 7, 3). With weights 1.25 and -0.25, x is 13.75 - 0.25 = 13.5
    // and y is 2.5 - 3 = -0.5.
    const struct {
        const char* what;
        TSkinVertex skin;
        TVec3 position;
    } cases[] = {
        {"one bone", Influences({{1, 1.0f}}), TVec3(1, 12, 3)},
        {"half and half", Influences({{0, 0.5f}, {1, 0.5f}}), TVec3(6, 7, 3)},
        // The zero weight ends the list: bone 2 of weight 0.7 is not applied.
        {"stops at a zero weight", Influences({{0, 0.5f}, {1, 0.5f}, {2, 0.0f}, {2, 0.7f}}), TVec3(6, 7, 3)},
        {"a negative weight subtracts", Influences({{0, 1.25f}, {1, -0.25f}}), TVec3(13.5f, -0.5f, 3)},
        // Weights that cancel, or no influence at all, leave the vertex where it was.
        {"weights summing to 0", Influences({{0, 0.5f}, {1, -0.5f}}), TVec3(1, 2, 3)},
        {"a zero first weight", Influences({{0, 0.0f}}), TVec3(1, 2, 3)},
        {"a new record", TSkinVertex(), TVec3(1, 2, 3)},
        // A bone the skeleton lacks counts as the identity bone.
        {"a bone the skeleton lacks", Influences({{3, 1.0f}}), TVec3(1, 2, 3)},
    };
    // All cases share one mesh, with vertex i belonging to cases[i], so a case that disturbs its
    // neighbours is noticed too.
    std::vector<TSkinVertex> skin;
    for (const auto& c : cases)
        skin.push_back(c.skin);
    const auto mesh = SkinOf(skin);
    mesh->SkinVertices(*ThreeMovedBones());
    for (size_t i = 0; i < skin.size(); ++i) {
        EXPECT_TRUE(Near(mesh->GetVertices()[i].position, cases[i].position)) << cases[i].what;
        // The bones only translate, and a translation must not affect a normal.
        EXPECT_TRUE(Near(mesh->GetVertices()[i].normal, TVec3(0, 0, 1))) << cases[i].what;
        // Weights that cancel would sum to a normal of length 0, and normalising that would divide
        // 0 by 0.
        EXPECT_FALSE(std::isnan(mesh->GetVertices()[i].normal.x)) << cases[i].what;
    }
}

TEST(SkinMeshTest, NormalsTurnWithTheBoneAndComeOutNormalised)
{
    // A bone turned a quarter about x, scaled by 2: positions scale, normals stay unit.
    TMat4 turn;
    const float h = std::sqrt(0.5f);
    // The expected values below are computed from this matrix itself, so they hold whichever way
    // the quarter turn goes.
    QuatToMatrix(TVec4(h, 0, 0, h), turn);
    for (int r = 0; r < 3; ++r)
        turn.m[r] *= 2.0f;
    const auto skeleton
        = std::make_shared<TSkeleton>("rig", std::vector<TBone>{TBone("b0", "b0", TBone::kNoParent, turn)});
    const auto mesh = SkinOf({Influences({{0, 1.0f}})});
    mesh->SkinVertices(*skeleton);
    EXPECT_TRUE(Near(mesh->GetVertices()[0].position, turn * TVec3(1, 2, 3)));
    // The matrix has no translation, so multiplying the normal as if it were a point gives its
    // direction, here with length 2 until it is normalised.
    TVec3 normal = turn * TVec3(0, 0, 1);
    EXPECT_TRUE(Near(mesh->GetVertices()[0].normal, normal.Normalize()));
}

TEST(SkinMeshTest, BindMatricesApplyBeforeTheBone)
{
    std::vector<TMeshVertex> vertices(1);
    vertices[0].position = TVec3(1, 0, 0);
    auto inner = std::make_shared<TMeshImpl>("inner", vertices, std::vector<uint16_t>{0}, kPointList);
    // Influence 0 means the mesh's first bone name, "b2", not bone 0 of the skeleton. The bind
    // matrix takes (1, 0, 0) to (1, -1, 0), and "b2" adds 10 along z.
    const auto mesh
        = std::make_shared<TSkinMesh>("skin", inner, std::vector<TSkinVertex>{Influences({{0, 1.0f}})},
            std::vector<TMat4>{ColumnTranslation(0, -1, 0)}, std::vector<TString>{"b2"});
    mesh->SkinVertices(*ThreeMovedBones());
    EXPECT_TRUE(Near(mesh->GetVertices()[0].position, TVec3(1, -1, 10)));
}

TEST(SkinMeshTest, BeforeAnySkinningTheInnerMeshIsDrawn)
{
    // Skinning would move this vertex to (1, 12, 3); SkinVertices is deliberately not called.
    const auto mesh = SkinOf({Influences({{1, 1.0f}})});
    EXPECT_TRUE(Near(mesh->GetVertices()[0].position, TVec3(1, 2, 3))); // the copy starts as the bind pose
    EXPECT_EQ(mesh->GetVertexCount(), 1u);
    EXPECT_EQ(mesh->GetIndexCount(), 1u);
    EXPECT_STREQ(mesh->GetClassName(), "TSkinMesh");
    EXPECT_TRUE(mesh->IsKindOf(&TMesh::ClassId));
    EXPECT_TRUE(mesh->IsKindOf(&TSkinMesh::ClassId));
}

TEST(SkinMeshTest, SkinVertexRecordsReadAndWriteUpToTheFirstZeroWeight)
{
    VgProtoBuf::Skin_VertexSkinData written;
    // The third weight is 0, so writing stops after two entries and the 0.5 behind it is dropped.
    // The negative weight does not end the list.
    WriteSkinVertex(written, Influences({{3, 0.6f}, {7, -0.4f}, {9, 0.0f}, {5, 0.5f}}));
    ASSERT_EQ(written.bone_indices_size(), 2);
    EXPECT_EQ(written.bone_indices(1), 7u);
    EXPECT_EQ(written.weights(1), -0.4f);

    TSkinVertex read;
    ReadSkinVertex(read, written);
    EXPECT_EQ(read.bones[0], 3);
    EXPECT_EQ(read.bones[1], 7);
    // Slots past the data read must be marked as unused, with no bone and weight 0.
    EXPECT_EQ(read.bones[2], TSkinVertex::kNoBone);
    EXPECT_EQ(read.weights[2], 0.0f);

    VgProtoBuf::Skin_VertexSkinData wide;
    // Bone indices are kept in 16 bits: 65541 - 65536 = 5.
    wide.add_bone_indices(65541);
    wide.add_weights(1.0f);
    ReadSkinVertex(read, wide);
    EXPECT_EQ(read.bones[0], 5);
}

TEST(SkinMeshTest, WritingAndBuildingAgainGivesTheSameSkin)
{
    // The builder is not handed this manager but registers its meshes with it, so it has to exist
    // before the build.
    TAssetManager manager;
    std::vector<TMeshVertex> vertices(2);
    vertices[1].position = TVec3(0, 1, 0);
    auto inner = std::make_shared<TMeshImpl>("skin", vertices, std::vector<uint16_t>{0, 1}, kLineList);
    const std::vector<TMat4> binds = {ColumnTranslation(1, 2, 3), ColumnTranslation(4, 5, 6)};
    // The influences run from bone 1 to bone 0, so a reader or writer that sorted them would be
    // caught.
    const auto original = std::make_shared<TSkinMesh>("skin", inner,
        std::vector<TSkinVertex>{Influences({{1, 0.75f}, {0, 0.25f}}), TSkinVertex()}, binds,
        std::vector<TString>{"hip", "knee"});

    VgProtoBuf::Skin message;
    original->WriteSkinToProtobuf(message);
    // A record without influences writes as an empty list, which the checks accept.
    EXPECT_EQ(message.vertex_skin_data(1).bone_indices_size(), 1);
    VgProtoBuf::Skin parsed;
    ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
    const std::shared_ptr<TMesh> built = BuildSkinMeshFromP3d("f", parsed);
    // Stops here on a refused skin, since the checks below dereference the result.
    ASSERT_NE(built, nullptr);
    // Registered after its inner mesh of the same name: the key finds the skinned mesh.
    EXPECT_EQ(manager.FindAsset("f<skin>"), built);
    const auto& back = static_cast<const TSkinMesh&>(*built);
    EXPECT_EQ(back.GetBoneNames(), original->GetBoneNames());
    ASSERT_EQ(back.GetBones().size(), 2u);
    EXPECT_TRUE(Near(back.GetBones()[1].bindMatrix, binds[1], 0));
    EXPECT_EQ(back.GetSkinVertices()[0].bones[0], 1);
    EXPECT_EQ(back.GetSkinVertices()[0].weights[1], 0.25f);
    EXPECT_EQ(back.GetInnerMesh()->GetVertexCount(), 2u);
    EXPECT_TRUE(Near(back.GetInnerMesh()->GetVertices()[1].position, TVec3(0, 1, 0)));
}

TEST(SkinMeshTest, DamagedSkinsAreRefused)
{
    TAssetManager manager;
    VeltTest::LogCapture log;
    // The message names a single bone, so index 1 is the first invalid one, and triangle index 7
    // lies beyond its two vertices.
    const struct {
        const char* what;
        void (*damage)(VgProtoBuf::Skin&);
        const char* logged;
    } cases[] = {
        {"a bone index beyond the names",
            [](VgProtoBuf::Skin& s) { s.mutable_vertex_skin_data(1)->set_bone_indices(0, 1); },
            "TSkinMesh : Skin skin has an influence on a bone it does not name"},
        {"a missing influence list", [](VgProtoBuf::Skin& s) { s.mutable_vertex_skin_data()->RemoveLast(); },
            "TSkinMesh : Skin skin has not one influence list per vertex"},
        {"a missing bind matrix", [](VgProtoBuf::Skin& s) { s.mutable_bone_matrices()->RemoveLast(); },
            "TSkinMesh : Skin skin has not one bind matrix per bone"},
        {"five influences",
            [](VgProtoBuf::Skin& s) {
                // Four more on top of the existing one make five. Bones and weights grow together,
                // so the count check is met and not the check for missing weights.
                for (int k = 0; k < 4; ++k) {
                    s.mutable_vertex_skin_data(0)->add_bone_indices(0);
                    s.mutable_vertex_skin_data(0)->add_weights(0.1f);
                }
            },
            "TSkinMesh : Skin skin has a vertex with more than four influences"},
        {"a weight short", [](VgProtoBuf::Skin& s) { s.mutable_vertex_skin_data(0)->add_bone_indices(0); },
            "TSkinMesh : Skin skin has a vertex with not one weight per bone"},
        {"a refused mesh", [](VgProtoBuf::Skin& s) { s.mutable_mesh()->add_indices(7); },
            "TSkinMesh : Skin skin has no usable mesh"},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh message, so faults do not add up.
        VgProtoBuf::Skin message = SkinMessage(2);
        c.damage(message);
        EXPECT_EQ(BuildSkinMeshFromP3d("f", message), nullptr) << c.what;
        // A refused skin must not stay behind in the asset manager under its key.
        EXPECT_EQ(manager.FindAsset("f<skin>"), nullptr) << c.what;
        const std::vector<std::string> lines = log.Take();
        ASSERT_FALSE(lines.empty()) << c.what;
        // Only the last line is compared, which leaves room for messages logged earlier in the
        // same build.
        EXPECT_EQ(lines.back(), c.logged);
    }
    // The undamaged message builds, so each refusal above is due to its damage.
    EXPECT_NE(BuildSkinMeshFromP3d("f", SkinMessage(2)), nullptr);
}
