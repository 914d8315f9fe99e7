// The model-file messages at the byte level: the fixtures are written here byte by byte, as
// the wire encoding of the format has them.
#include "ModelTestSupport.h"

#include "core/foundation/TColor32.h"
#include "core/model/P3dValues.h"
#include "core/model/proto/camera.pb.h"
#include "core/model/proto/mesh.pb.h"
#include "core/model/proto/p3dfile.pb.h"
#include "core/model/proto/skeleton.pb.h"
#include "core/model/proto/vertex.pb.h"

#include <cstring>
#include <string>

using namespace Velt;

namespace {

// Each int is cut down to one char, so a varint above 127 has to be spelled out by the caller, as
// 300 is with 0xAC, 0x02.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out.push_back(char(b));
    return out;
}

// A length-delimited field: key, length, payload.
std::string Field(int key, const std::string& payload)
{
    // Key and length take one byte each. That is a valid varint only up to 127, so a payload must
    // stay under 128 bytes and the field number under 16; a longer fixture would need a multi-byte
    // length.
    return Bytes({key, int(payload.size())}) + payload;
}

// The four bytes of a float, little-endian.
std::string Float(float value)
{
    // memcpy keeps the host's byte order, so the result is little-endian only on a little-endian
    // host.
    std::string out(4, '\0');
    std::memcpy(&out[0], &value, 4);
    return out;
}

// Fields 1 to 3 with wire type 5, four fixed bytes: the key is number x 8 + 5, so z has 3 x 8 + 5
// = 0x1D. The whole is 15 bytes long.
std::string Vec3Bytes(float x, float y, float z)
{
    return Bytes({0x0D}) + Float(x) + Bytes({0x15}) + Float(y) + Bytes({0x1D}) + Float(z);
}

// A Mesh with a name and one vertex at (1, 2, 3).
std::string MeshBytes()
{
    // Keys nest by message: the outer 0x0A is the mesh's name, the inner one the vertex's
    // position. The mesh comes to 3 + 19 = 22 bytes.
    return Field(0x0A, "m") + Field(0x12, Field(0x0A, Vec3Bytes(1, 2, 3)));
}

} // namespace

TEST(P3dMessagesTest, AnEmptyFileIsAFileWithoutItems)
{
    VgProtoBuf::P3dFile file;
    ASSERT_TRUE(file.ParseFromString(std::string()));
    EXPECT_EQ(file.meshes_size() + file.skins_size() + file.models_size() + file.cameras_size()
            + file.skeletal_animations_size(),
        0);
}

// Each case leaves out a single required field at a different depth, since parsing checks required
// fields through all nested messages. The table's keys are those of the file: 0x12 a camera, 0x1A
// a mesh, 0x22 a skin and 0x2A a model.
TEST(P3dMessagesTest, AMissingRequiredFieldAnywhereFailsTheWholeFile)
{
    const std::string goodVertex = Field(0x0A, Vec3Bytes(1, 2, 3));
    const std::string vec3WithoutZ = Bytes({0x0D}) + Float(1) + Bytes({0x15}) + Float(2);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a mesh without name", Field(0x1A, Field(0x12, goodVertex))},
        {"a vertex position without z",
            Field(0x1A, Field(0x0A, "m") + Field(0x12, Field(0x0A, vec3WithoutZ)))},
        {"a skin without mesh", Field(0x22, Field(0x0A, "s"))},
        {"a bone rotation without xyzw",
            Field(0x2A,
                Field(0x1A,
                    Field(0x0A, "k") + Field(0x12, Field(0x0A, "b") + Field(0x12, "B") + Field(0x32, ""))))},
        {"a camera without name", Field(0x12, "")},
    };
    for (const auto& c : cases) {
        VgProtoBuf::P3dFile file;
        EXPECT_FALSE(file.ParseFromString(c.file)) << c.what;
    }
    // The complete mesh in the same wrapping parses, so the failures above come from the missing
    // fields and not from how the fixtures are built.
    VgProtoBuf::P3dFile file;
    EXPECT_TRUE(file.ParseFromString(Field(0x1A, MeshBytes())));
}

TEST(P3dMessagesTest, TruncatedAndMalformedBytesFail)
{
    const std::string whole = Field(0x1A, MeshBytes());
    // Starts at 1 because zero bytes are a valid empty file. The outer length promises 22 bytes,
    // so every cut leaves the mesh short, or the key without its length.
    for (size_t length = 1; length < whole.size(); ++length) {
        VgProtoBuf::P3dFile file;
        EXPECT_FALSE(file.ParseFromString(whole.substr(0, length))) << length;
    }
    VgProtoBuf::P3dFile file;
    // 0x7F announces 127 bytes of mesh, but one follows.
    EXPECT_FALSE(file.ParseFromString(Bytes({0x1A, 0x7F, 0x0A}))); // length beyond the end
}

TEST(P3dMessagesTest, EnumerationValuesOutsideTheirRangeAreDropped)
{
    // 0 and 7 lie just outside the primitive types 1 to 6.
    for (int value : {0, 7}) {
        VgProtoBuf::Mesh mesh;
        // Key 0x28 carries the primitive type and 0x18 the vertex type. The vertex type gets 5 in
        // the first round, the first value past its range, and 7 in the second.
        ASSERT_TRUE(mesh.ParseFromString(MeshBytes() + Bytes({0x28, value, 0x18, value == 0 ? 5 : value})));
        // An unknown enumeration value does not fail the parse. The field stays unset, and its
        // getter answers with the default.
        EXPECT_FALSE(mesh.has_primitive_type()) << value;
        EXPECT_EQ(mesh.primitive_type(), VgProtoBuf::Mesh::PRIMITIVE_TRIANGLE_LIST);
        EXPECT_EQ(mesh.vertex_type(), VgProtoBuf::Mesh::VERTEX_TYPE_LIT);
    }
    EXPECT_TRUE(VgProtoBuf::Mesh::VertexType_IsValid(4));
    EXPECT_FALSE(VgProtoBuf::Mesh::VertexType_IsValid(5));
}

// Packed is how the format writes its bulk lists. The lite runtime in use also accepts
// the same elements one per key, as every proto2 runtime since 2.3 does.
TEST(P3dMessagesTest, IndicesArePackedAndReadInEitherForm)
{
    VgProtoBuf::Mesh mesh;
    mesh.set_name("m");
    Vec3ToProto(TVec3(1, 2, 3), mesh.add_vertices()->mutable_position());
    mesh.add_indices(1);
    mesh.add_indices(300);
    std::string bytes = mesh.SerializeAsString();
    // Key 0x22 is field 4, length-delimited, with three payload bytes. 1 takes one byte; 300 = 2 x
    // 128 + 44 takes two, the low seven bits first with the continuation bit set: 0xAC, 0x02.
    EXPECT_NE(bytes.find(Bytes({0x22, 0x03, 0x01, 0xAC, 0x02})), std::string::npos);

    VgProtoBuf::Mesh unpacked;
    // 0x20 is the same field 4 as a plain varint, with the key repeated before each element.
    ASSERT_TRUE(unpacked.ParseFromString(Field(0x0A, "m") + Bytes({0x20, 0x01, 0x20, 0xAC, 0x02})));
    ASSERT_EQ(unpacked.indices_size(), 2);
    EXPECT_EQ(unpacked.indices(1), 300u);
}

TEST(P3dMessagesTest, ANegativeParentIsATenByteVarintAndUnknownFieldsAreSkipped)
{
    VgProtoBuf::Skeleton_Bone bone;
    bone.set_name("b");
    bone.set_second_name("B");
    bone.set_parent_index(-1);
    const std::string bytes = bone.SerializeAsString();
    // A negative int32 is sign-extended to 64 bits before encoding. Nine bytes of seven bits hold
    // 63 of them, and the final 0x01 holds the last.
    EXPECT_EQ(bytes,
        Field(0x0A, "b") + Field(0x12, "B")
            + Bytes({0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));

    // Field 4 of a bone is not part of the format.
    VgProtoBuf::Skeleton_Bone read;
    // Key 0x20 has wire type 0, which tells the parser how to step over the value 5 without
    // knowing the field.
    ASSERT_TRUE(read.ParseFromString(bytes + Bytes({0x20, 0x05})));
    EXPECT_EQ(read.parent_index(), -1);
    VgProtoBuf::Skeleton_Bone withoutParent;
    ASSERT_TRUE(withoutParent.ParseFromString(Field(0x0A, "b") + Field(0x12, "B")));
    // A missing parent index reads as 0, not as -1, so by value alone it looks like a bone whose
    // parent is bone 0.
    EXPECT_EQ(withoutParent.parent_index(), 0);
}

TEST(P3dMessagesTest, TheVertexFieldsAndTheirKeys)
{
    VgProtoBuf::Vertex vertex;
    // The colour is a varint: 32 set bits need five bytes, four with seven bits each and 0x0F for
    // the top four.
    ASSERT_TRUE(vertex.ParseFromString(Field(0x0A, Vec3Bytes(1, 2, 3)) + Field(0x12, Vec3Bytes(0, 0, 1))
        + Field(0x1A, Bytes({0x0D}) + Float(0.25f) + Bytes({0x15}) + Float(0.75f))
        + Field(0x22, Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}))));
    EXPECT_EQ(vertex.position().z(), 3.0f);
    EXPECT_EQ(vertex.normal().z(), 1.0f);
    EXPECT_EQ(vertex.tex_coord().y(), 0.75f);
    EXPECT_EQ(vertex.color().argb(), 0xFFFFFFFFu);

    // Only a position: the rest reads as zero.
    VgProtoBuf::Vertex bare;
    ASSERT_TRUE(bare.ParseFromString(Field(0x0A, Vec3Bytes(1, 2, 3))));
    // Getters of absent submessages return the default instance, so reading through them needs no
    // presence check.
    EXPECT_EQ(bare.normal().x(), 0.0f);
    EXPECT_EQ(bare.color().argb(), 0u);
}

TEST(P3dMessagesTest, ValueConversions)
{
    VgProtoBuf::Mat4 message;
    TMat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Mat4ToProto(m, &message);
    // The sixteen values are distinct, so a swapped row or column would show: 7 is the third
    // element of the second row.
    EXPECT_EQ(message.row1().z(), 7.0f);
    TMat4 back;
    Mat4FromProto(message, back);
    EXPECT_TRUE(Near(back, m, 0.0f));
    // The default Mat4 is the zero matrix, not the identity.
    Mat4FromProto(VgProtoBuf::Mat4::default_instance(), back);
    EXPECT_TRUE(Near(back, TMat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0.0f));

    // File and engine number the primitive types differently, so a value must go through the
    // conversion in both directions.
    const int fileToEngine[][2] = {{1, 4}, {2, 6}, {3, 5}, {4, 2}, {5, 3}, {6, 1}};
    for (const auto& pair : fileToEngine) {
        EXPECT_EQ(PrimitiveTypeFromProto(pair[0]), pair[1]);
        EXPECT_EQ(PrimitiveTypeToProto(pair[1]), pair[0]);
    }
    // Engine values outside 1 to 6 are written as 2, the file's number for engine type 6.
    EXPECT_EQ(PrimitiveTypeToProto(0), 2);
    EXPECT_EQ(PrimitiveTypeToProto(9), 2);

    VgProtoBuf::Color color;
    TColor32 source;
    // Alpha, red and blue differ, so exchanged channels would change the packed value.
    source.SetValue(0x80FF0000u);
    Color32ToProto(source, &color);
    TColor32 packed;
    Color32FromProto(color, packed);
    EXPECT_EQ(packed.GetValue(), 0x80FF0000u);
}

TEST(P3dMessagesTest, ACameraWithoutMatrixReadsAsZero)
{
    VgProtoBuf::Camera camera;
    ASSERT_TRUE(camera.ParseFromString(Field(0x0A, "c")));
    // The matrix is optional, and has_matrix is what tells an absent one from a stored zero
    // matrix.
    EXPECT_FALSE(camera.has_matrix());
    EXPECT_EQ(camera.matrix().row0().x(), 0.0f);
}
