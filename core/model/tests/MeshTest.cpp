/*
 * Checks the generation of missing vertex normals, the building of meshes from protobuf messages
 * and the way back. The normal tests run GenerateMeshNormals on small vertex lists with known
 * geometry. The mesh tests fill a message, pass it to BuildMeshFromP3d with a container path and
 * look at the mesh, the asset registry and the log. A mesh holds either lit or coloured vertices,
 * and the accessor of the other kind returns null, so checks have to pick the one that fits.
 */
#include "ModelTestSupport.h"

#include "core/graphics/assets/TAssetManager.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/MeshNormals.h"
#include "core/model/P3dValues.h"
#include "core/model/TMeshImpl.h"
#include "core/model/proto/mesh.pb.h"

#include <vector>

using namespace Velt;

namespace {

// Sets positions only. The normals stay at zero, which GenerateMeshNormals takes as missing and
// fills in.
std::vector<TMeshVertex> VerticesAt(const std::vector<TVec3>& positions)
{
    std::vector<TMeshVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        vertices[i].position = positions[i];
    return vertices;
}

// A flat unit quad in the z = 0 plane, corners 0 (0,0), 1 (1,0), 2 (0,1), 3 (1,1).
const std::vector<TVec3> kQuad = {TVec3(0, 0, 0), TVec3(1, 0, 0), TVec3(0, 1, 0), TVec3(1, 1, 0)};

// The vertices lie on the x axis at 0, 1, 2 and so on, so any triangle among them has no area
// until a test moves a corner. Neither a vertex type nor indices are set; a message left like this
// builds a lit mesh.
VgProtoBuf::Mesh LitMeshMessage(const char* name, int vertexCount)
{
    VgProtoBuf::Mesh message;
    message.set_name(name);
    for (int i = 0; i < vertexCount; ++i)
        Vec3ToProto(TVec3(float(i), 0, 0), message.add_vertices()->mutable_position());
    return message;
}

} // namespace

// The same flat quad as a list, a fan and a strip: every way of indexing it faces +z.
// A strip's second triangle is wound the other way round; taken as it stands it would
// face -z and cancel the normals of the shared corners.
TEST(MeshNormalsTest, EveryTrianglePrimitiveOfAFlatQuadFacesOneWay)
{
    // The fan splits into (0, 1, 3) and (0, 3, 2), the strip into (0, 1, 2) and (1, 2, 3). In the
    // strip corner 3 belongs to the second triangle alone, so without the swapped winding its
    // normal would point straight to -z.
    const struct {
        const char* what;
        int32_t primitive;
        std::vector<uint16_t> indices;
    } cases[] = {
        {"list", kTriangleList, {0, 1, 2, 1, 3, 2}},
        {"fan", kTriangleFan, {0, 1, 3, 2}},
        {"strip", kTriangleStrip, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Every case needs fresh vertices: normals already set are kept, so a second run on the
        // same list would prove nothing.
        std::vector<TMeshVertex> vertices = VerticesAt(kQuad);
        GenerateMeshNormals(vertices, c.indices, c.primitive);
        for (size_t i = 0; i < vertices.size(); ++i)
            EXPECT_TRUE(Near(vertices[i].normal, TVec3(0, 0, 1))) << c.what << " vertex " << i;
    }
}

TEST(MeshNormalsTest, LargerTrianglesWeighMoreAndGivenNormalsStay)
{
    // Vertex 0 is shared by a triangle facing +z (area 0.5) and a larger one facing +x
    // (area 2): the sum (0, 0, 1) + (4, 0, 0), normalised.
    std::vector<TMeshVertex> vertices
        = VerticesAt({TVec3(0, 0, 0), TVec3(1, 0, 0), TVec3(0, 1, 0), TVec3(0, 2, 0), TVec3(0, 0, 2)});
    // A normal that is not zero counts as given. Vertex 1 is a corner of the +z triangle, and its
    // (0, 1, 0) must be neither replaced nor blended.
    vertices[1].normal = TVec3(0, 1, 0);
    GenerateMeshNormals(vertices, {0, 1, 2, 0, 3, 4}, kTriangleList);
    // Normalised this is about (0.97, 0, 0.24). If each triangle counted the same, the result
    // would be (0.71, 0, 0.71). Vertex 3 belongs to the larger triangle alone and gets plain +x.
    TVec3 expected(4, 0, 1);
    EXPECT_TRUE(Near(vertices[0].normal, expected.Normalize()));
    EXPECT_TRUE(Near(vertices[1].normal, TVec3(0, 1, 0)));
    EXPECT_TRUE(Near(vertices[3].normal, TVec3(1, 0, 0)));
}

TEST(MeshNormalsTest, NonTrianglesShortListsAndBadCornersLeaveNormalsAlone)
{
    // In the last case corners 0 and 1 are valid but 9 is not; the triangle as a whole is passed
    // over, so its good corners keep their zero normals too.
    const struct {
        const char* what;
        int32_t primitive;
        std::vector<uint16_t> indices;
    } cases[] = {
        {"line list", kLineList, {0, 1, 2, 3}},
        {"point list", kPointList, {0, 1, 2}},
        {"two indices", kTriangleList, {0, 1}},
        {"a corner beyond the vertices", kTriangleList, {0, 1, 9}},
    };
    for (const auto& c : cases) {
        std::vector<TMeshVertex> vertices = VerticesAt(kQuad);
        GenerateMeshNormals(vertices, c.indices, c.primitive);
        for (const TMeshVertex& vertex : vertices)
            EXPECT_TRUE(Near(vertex.normal, TVec3(0, 0, 0))) << c.what;
    }
}

TEST(MeshTest, BuildMeshFromP3dReadsAndRegistersLitAndColouredMeshes)
{
    // The manager is not passed to BuildMeshFromP3d or FindContainedMesh, yet the mesh has to turn
    // up in it, so it is created before the first build.
    TAssetManager manager;
    VgProtoBuf::Mesh lit = LitMeshMessage("body", 3);
    for (int i : {0, 1, 2})
        lit.add_indices(uint32_t(i));
    lit.set_primitive_type(VgProtoBuf::Mesh::PRIMITIVE_TRIANGLE_FAN);
    // Moves vertex 2 from (2, 0, 0) to (0, 1, 0). Otherwise the three corners would lie on one
    // line and give no normal; now (1, 0, 0) x (0, 1, 0) is +z.
    Vec3ToProto(TVec3(0, 1, 0), lit.mutable_vertices(2)->mutable_position());
    const std::shared_ptr<TMesh> mesh = BuildMeshFromP3d("models/pet", lit);
    ASSERT_NE(mesh, nullptr);
    // The registered name is the container path followed by the mesh name in angle brackets.
    // FindContainedMesh takes the two parts separately and reaches the same object.
    EXPECT_EQ(manager.FindAsset("models/pet<body>"), mesh);
    EXPECT_EQ(FindContainedMesh("models/pet", "body"), mesh);
    EXPECT_EQ(mesh->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(static_cast<TMeshImpl&>(*mesh).GetPrimitiveType(), kTriangleFan);
    EXPECT_TRUE(Near(mesh->GetVertices()[2].normal, TVec3(0, 0, 1))); // completed
    EXPECT_EQ(mesh->GetColoredVertices(), nullptr);

    VgProtoBuf::Mesh colored = LitMeshMessage("tint", 2);
    // The vertex type decides which array the mesh fills: here the lit accessor returns null and
    // the packed colour comes back unchanged.
    colored.set_vertex_type(VgProtoBuf::Mesh::VERTEX_TYPE_COLORED);
    colored.mutable_vertices(1)->mutable_color()->set_argb(0x80FF0000u);
    const std::shared_ptr<TMesh> coloredMesh = BuildMeshFromP3d("models/pet", colored);
    ASSERT_NE(coloredMesh, nullptr);
    EXPECT_EQ(coloredMesh->GetVertexCount(), 2u);
    EXPECT_EQ(coloredMesh->GetVertices(), nullptr);
    EXPECT_EQ(coloredMesh->GetColoredVertices()[1].color.GetValue(), 0x80FF0000u);
}

TEST(MeshTest, DamagedMeshesAreRefusedAndNotRegistered)
{
    TAssetManager manager;
    VeltTest::LogCapture log;
    VgProtoBuf::Mesh reservedType = LitMeshMessage("a", 3);
    reservedType.set_vertex_type(VgProtoBuf::Mesh::VERTEX_TYPE_RESERVED_3);
    VgProtoBuf::Mesh badIndex = LitMeshMessage("b", 3);
    // With three vertices the valid indices are 0 to 2, so 3 is the smallest index that has to be
    // refused.
    badIndex.add_indices(3);
    VgProtoBuf::Mesh wideIndex = LitMeshMessage("c", 3);
    // The range check has to see the full 32-bit value, before it is narrowed to 16 bits.
    wideIndex.add_indices(65536 + 1); // would wrap to a valid 1
    // The limit is 65536 vertices, numbered 0 to 65535; this mesh has one more.
    VgProtoBuf::Mesh tooMany = LitMeshMessage("d", int(kMaxMeshVertices) + 1);
    const struct {
        const VgProtoBuf::Mesh* message;
        const char* logged; // null: refused silently
    } cases[] = {
        {&reservedType, "TMeshImpl : Attempt to create a mesh with unknown vertex type 3"},
        {&badIndex, "TMeshImpl : Mesh b has index 3 beyond its 3 vertices"},
        {&wideIndex, "TMeshImpl : Mesh c has index 65537 beyond its 3 vertices"},
        {&tooMany, "TMeshImpl : Mesh d has 65537 vertices, more than 16-bit indices reach"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildMeshFromP3d("f", *c.message), nullptr) << c.message->name();
        EXPECT_EQ(manager.FindAsset(TString("f<") + c.message->name().c_str() + ">"), nullptr);
        // Take also empties the log, so each case sees only its own single message.
        EXPECT_EQ(log.Take(), std::vector<std::string>{c.logged});
    }
    // A mesh without vertices is refused as well, but without a log entry.
    EXPECT_EQ(BuildMeshFromP3d("f", LitMeshMessage("e", 0)), nullptr);
    EXPECT_TRUE(log.Take().empty());
    // The largest mesh 16-bit indices reach is fine.
    EXPECT_NE(BuildMeshFromP3d("f", LitMeshMessage("g", int(kMaxMeshVertices))), nullptr);
}

TEST(MeshTest, WritingAndReadingBackGivesTheSameMesh)
{
    for (bool lit : {true, false}) {
        std::shared_ptr<TMesh> original;
        if (lit) {
            std::vector<TMeshVertex> vertices = VerticesAt(kQuad);
            // One value away from its default in each kind of mesh, here u and below v, shows that
            // texture coordinates are carried through.
            vertices[3].u = 0.5f;
            original = std::make_shared<TMeshImpl>(
                "q", vertices, std::vector<uint16_t>{0, 1, 2, 3}, kTriangleStrip);
        } else {
            std::vector<TColoredMeshVertex> vertices(2);
            vertices[1].position = TVec3(4, 5, 6);
            vertices[1].color.SetValue(0x11223344u);
            vertices[1].v = 0.25f;
            // The indices run backwards, so a reader that renumbered or sorted them would be
            // noticed.
            original = std::make_shared<TMeshImpl>("q", vertices, std::vector<uint16_t>{1, 0}, kLineList);
        }
        VgProtoBuf::Mesh message;
        original->WriteToProtobuf(message);
        // Compares plain numbers because protobuf stores an enum by its number: giving the enum
        // new numbers would change the meaning of data already written.
        EXPECT_EQ(message.vertex_type(), lit ? 1 : 2);
        VgProtoBuf::Mesh parsed;
        // Going through bytes means the mesh is rebuilt only from what was really serialised.
        ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
        // This test creates no TAssetManager, and the build still has to return a mesh.
        const std::shared_ptr<TMesh> back = BuildMeshFromP3d("f", parsed);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetName(), original->GetName());
        EXPECT_EQ(static_cast<TMeshImpl&>(*back).GetPrimitiveType(),
            static_cast<TMeshImpl&>(*original).GetPrimitiveType());
        // The counts have to match first: std::equal below takes its length from the mesh read
        // back and would otherwise run past the end of the original's indices.
        ASSERT_EQ(back->GetIndexCount(), original->GetIndexCount());
        EXPECT_TRUE(std::equal(
            back->GetIndices(), back->GetIndices() + back->GetIndexCount(), original->GetIndices()));
        ASSERT_EQ(back->GetVertexCount(), original->GetVertexCount());
        for (uint32_t i = 0; i < back->GetVertexCount(); ++i) {
            // Positions and normals are compared with a tolerance of 0, as floats pass through
            // protobuf without loss.
            if (lit) {
                EXPECT_TRUE(Near(back->GetVertices()[i].position, original->GetVertices()[i].position, 0));
                EXPECT_TRUE(Near(back->GetVertices()[i].normal, original->GetVertices()[i].normal, 0));
                EXPECT_EQ(back->GetVertices()[i].u, original->GetVertices()[i].u);
            } else {
                EXPECT_TRUE(Near(
                    back->GetColoredVertices()[i].position, original->GetColoredVertices()[i].position, 0));
                EXPECT_EQ(back->GetColoredVertices()[i].color.GetValue(),
                    original->GetColoredVertices()[i].color.GetValue());
                EXPECT_EQ(back->GetColoredVertices()[i].v, original->GetColoredVertices()[i].v);
            }
        }
    }
}

TEST(MeshTest, IdentityAnswersForMeshesOnly)
{
    const auto mesh
        = std::make_shared<TMeshImpl>("m", VerticesAt(kQuad), std::vector<uint16_t>{0, 1, 2}, kTriangleList);
    // The class name is that of the interface, not of TMeshImpl. The mesh also counts as an asset,
    // has no target and reports its processing as done at once.
    EXPECT_STREQ(mesh->GetClassName(), "TMesh");
    EXPECT_TRUE(mesh->IsKindOf(&TMesh::ClassId));
    EXPECT_TRUE(mesh->IsKindOf(&TAsset::ClassId));
    EXPECT_EQ(mesh->GetTarget(), nullptr);
    EXPECT_TRUE(mesh->Process());
}
