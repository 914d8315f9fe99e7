// The geometry side of the COLLADA read: sources, meshes and their primitive elements.
#include "core/model/dae/TDaeReader.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TVertexArray.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeleton.h"
#include "core/model/dae/DaeNodeTransform.h"
#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

namespace Velt {

namespace {

// The most index values one primitive element may declare.
constexpr long long kMaxPrimitiveIndices = 1 << 24;
// Texture coordinate sets above this one are not read.
constexpr int kMaxTextureSet = 31;
constexpr int kAbsentIndex = INT_MIN;

using TCornerKey = std::array<int, 3>;

struct TPrimitiveKind {
    const char* element;
    int32_t primitiveType;
};

const TPrimitiveKind kPrimitiveKinds[] = {{"triangles", kTriangleList}, {"trifans", kTriangleFan},
    {"tristrips", kTriangleStrip}, {"lines", kLineList}, {"linestrip", kLineStrip}};

// The index tuples a primitive element of count primitives holds, for the kinds whose
// primitives share one <p>.
long long ExpectedTuples(int32_t primitiveType, long long count)
{
    return primitiveType == kLineList ? 2 * count : 3 * count;
}

// Fans, strips and line strips give each primitive a <p> of its own.
bool HasOnePPerPrimitive(int32_t primitiveType)
{
    return primitiveType == kTriangleFan || primitiveType == kTriangleStrip || primitiveType == kLineStrip;
}

int32_t ListTypeOf(int32_t primitiveType)
{
    return primitiveType == kLineStrip ? kLineList : kTriangleList;
}

// Appends the tuples of one fan, strip or line strip (stride indices each) to a list of
// triangles or lines. A strip's odd triangles swap their first two corners, so that every
// triangle keeps the strip's winding.
void AppendAsList(std::vector<int>& list, const std::vector<int>& tuples, int stride, int32_t primitiveType)
{
    const size_t count = tuples.size() / size_t(stride);
    const auto copy = [&](size_t tuple) {
        list.insert(list.end(), tuples.begin() + long(tuple * size_t(stride)),
            tuples.begin() + long((tuple + 1) * size_t(stride)));
    };
    if (primitiveType == kLineStrip) {
        for (size_t k = 0; k + 1 < count; ++k) {
            copy(k);
            copy(k + 1);
        }
        return;
    }
    for (size_t k = 0; k + 2 < count; ++k) {
        const bool fan = primitiveType == kTriangleFan;
        const bool swapped = !fan && k % 2 == 1;
        copy(fan ? 0 : (swapped ? k + 1 : k));
        copy(fan ? k + 1 : (swapped ? k : k + 1));
        copy(k + 2);
    }
}

uint8_t ChannelByte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : uint8_t(scaled);
}

// Spreads the three indices of a corner over the bits of a hash (each index folded in by a
// multiply, then the final mix of MurmurHash3).
size_t HashOf(const TCornerKey& key)
{
    constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    uint64_t h = uint64_t(uint32_t(key[0]));
    h = h * kOdd + uint64_t(uint32_t(key[1]));
    h = h * kOdd + uint64_t(uint32_t(key[2]));
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return size_t(h);
}

// The vertices of one primitive element while they are made: one per distinct corner key,
// numbered in the order in which their keys first come. The keys are found in an open
// table that is kept at most half full, so that a look-up ends after a few steps.
template <class TVertex>
class TVertexBuilder {
public:
    std::vector<TVertex> vertices;
    std::vector<uint16_t> indices;
    // (position index, vertex index) for each vertex, in the order the vertices are made.
    std::vector<std::pair<int, int>> origins;

    explicit TVertexBuilder(size_t corners) : m_slots(kFirstSlots) { indices.reserve(corners); }

    // False when the corner would be vertex 65537.
    template <class TMake>
    bool AddCorner(const TCornerKey& key, TMake make)
    {
        TSlot& slot = SlotOf(key);
        if (slot.vertex < 0) {
            if (vertices.size() >= kMaxMeshVertices)
                return false;
            slot.key = key;
            slot.vertex = int(vertices.size());
            origins.emplace_back(key[0], slot.vertex);
            vertices.push_back(make());
            const int vertex = slot.vertex;
            if (2 * vertices.size() > m_slots.size())
                Grow();
            indices.push_back(uint16_t(vertex));
            return true;
        }
        indices.push_back(uint16_t(slot.vertex));
        return true;
    }

private:
    struct TSlot {
        TCornerKey key{};
        int vertex = -1; // -1: free
    };
    static constexpr size_t kFirstSlots = 256;

    // The slot that holds the key, or the free slot where it goes.
    TSlot& SlotOf(const TCornerKey& key)
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = HashOf(key) & mask;
        while (m_slots[at].vertex >= 0 && m_slots[at].key != key)
            at = (at + 1) & mask;
        return m_slots[at];
    }

    void Grow()
    {
        std::vector<TSlot> kept(m_slots.size() * 2);
        kept.swap(m_slots);
        for (const TSlot& slot : kept) {
            if (slot.vertex >= 0)
                SlotOf(slot.key) = slot;
        }
    }

    std::vector<TSlot> m_slots;
};

// A mirroring placement turns the triangles over; this turns them back, so that the faces
// that were in front stay in front.
void KeepWinding(std::vector<uint16_t>& indices, int32_t primitiveType)
{
    if (primitiveType == kTriangleList) {
        for (size_t k = 0; k + 2 < indices.size(); k += 3)
            std::swap(indices[k + 1], indices[k + 2]);
    } else if (primitiveType == kTriangleFan && indices.size() > 1) {
        std::reverse(indices.begin() + 1, indices.end());
    } else if (primitiveType == kTriangleStrip && !indices.empty()) {
        // A repeated first corner makes one empty triangle and turns every other one.
        indices.insert(indices.begin(), indices.front());
    }
}

TVec3 PlacedNormal(const TMat4& normalMatrix, const TVec3& normal)
{
    TVec3 placed = normalMatrix * normal;
    if (placed.LengthSquared() > 0.0f)
        placed.Normalize();
    return placed;
}

} // namespace

bool TDaeReader::ReadGeometryLibrary()
{
    const TiXmlElement* library = m_root->FirstChildElement("library_geometries");
    if (library == nullptr)
        return true;
    for (const TiXmlElement* more = library->NextSiblingElement("library_geometries"); more != nullptr;
         more = more->NextSiblingElement("library_geometries"))
        Skip("<library_geometries> after the first", "the document");
    bool ok = true;
    for (const TiXmlElement* geometry = library->FirstChildElement("geometry"); geometry != nullptr;
         geometry = geometry->NextSiblingElement("geometry")) {
        const TString id = DaeAttribute(*geometry, "id");
        SkipUnreadChildren(*geometry, {"mesh", "asset", "extra"}, DaePlace("geometry", id));
        for (const TiXmlElement* mesh = geometry->FirstChildElement("mesh"); mesh != nullptr;
             mesh = mesh->NextSiblingElement("mesh"))
            ok = ReadMesh(id, *mesh) && ok;
    }
    return ok;
}

bool TDaeReader::ReadMesh(const TString& geometryId, const TiXmlElement& mesh)
{
    bool ok = true;
    for (const TiXmlElement* source = mesh.FirstChildElement("source"); source != nullptr;
         source = source->NextSiblingElement("source"))
        ok = ReadSource(*source) && ok;
    const TVertexInputs vertices = ReadVertexInputs(geometryId, mesh);
    SkipUnreadChildren(mesh,
        {"source", "vertices", "triangles", "trifans", "tristrips", "lines", "linestrip", "extra"},
        DaePlace("geometry", geometryId));
    for (const TPrimitiveKind& kind : kPrimitiveKinds) {
        for (const TiXmlElement* element = mesh.FirstChildElement(kind.element); element != nullptr;
             element = element->NextSiblingElement(kind.element))
            ok = ReadPrimitive(geometryId, vertices, *element, kind.primitiveType) && ok;
    }
    return ok;
}

// Some exporters give the normals, texture coordinates or colours of the vertices in
// <vertices>, beside the positions: a primitive then reads them at its VERTEX offset.
TDaeReader::TVertexInputs TDaeReader::ReadVertexInputs(const TString& geometryId, const TiXmlElement& mesh)
{
    TVertexInputs inputs;
    for (const TiXmlElement* vertices = mesh.FirstChildElement("vertices"); vertices != nullptr;
         vertices = vertices->NextSiblingElement("vertices")) {
        for (const TiXmlElement* input = vertices->FirstChildElement("input"); input != nullptr;
             input = input->NextSiblingElement("input")) {
            const TString semantic = DaeAttribute(*input, "semantic");
            const int set = DaeIntAttribute(*input, "set", 0);
            const bool read = semantic == "POSITION" || (semantic == "NORMAL" && set <= 0)
                || (semantic == "COLOR" && set <= 0)
                || (semantic == "TEXCOORD" && set >= 0 && set <= kMaxTextureSet);
            if (!read)
                continue;
            const TDaeAccessor* accessor = FindInputSource(geometryId, *input);
            if (semantic == "POSITION") {
                inputs.positions = accessor;
            } else if (semantic == "NORMAL") {
                inputs.normals = accessor;
            } else if (semantic == "COLOR") {
                inputs.colors = accessor;
            } else {
                if (inputs.textures.size() < size_t(set) + 1)
                    inputs.textures.resize(size_t(set) + 1);
                inputs.textures[size_t(set)] = accessor;
            }
        }
    }
    return inputs;
}

// The float accessor of an input's source; null, with a warning naming the source, when the
// file holds no source of that id.
const TDaeAccessor* TDaeReader::FindInputSource(const TString& geometryId, const TiXmlElement& input)
{
    const TDaeAccessor* accessor = FindInputFloatAccessor(input);
    if (accessor != nullptr)
        return accessor;
    const TString reference = DaeReference(input, "source");
    if (m_sources.FindIntAccessor(reference) == nullptr && m_sources.FindNameAccessor(reference) == nullptr)
        WarnOnce(
            TString::Format("WARNING: Collada File %s: the %s input of %s names the source \"%s\", which "
                            "the file does not hold; it is not read.",
                m_fileName, DaeAttribute(input, "semantic"), DaePlace("geometry", geometryId).c_str(),
                DaeAttribute(input, "source")));
    return nullptr;
}

bool TDaeReader::ReadPrimitive(const TString& geometryId, const TVertexInputs& vertices,
    const TiXmlElement& element, int32_t primitiveType)
{
    const TString material = DaeAttribute(element, "material");
    // A corner holds one index per offset: inputs of one offset share their index.
    int stride = 0;
    int vertexOffset = 0;
    std::vector<TInput> textures;
    TInput normal;
    TInput color;
    for (const TiXmlElement* input = element.FirstChildElement("input"); input != nullptr;
         input = input->NextSiblingElement("input")) {
        const TString semantic = DaeAttribute(*input, "semantic");
        const int offset = DaeIntAttribute(*input, "offset", 0);
        const int set = DaeIntAttribute(*input, "set", 0);
        if (offset < 0 || offset >= kMaxPrimitiveIndices)
            return Fail("has an input offset outside its primitive in geometry", geometryId);
        stride = std::max(stride, offset + 1);
        if (semantic == "VERTEX") {
            vertexOffset = offset;
        } else if (semantic == "TEXCOORD" && set >= 0 && set <= kMaxTextureSet) {
            if (textures.size() < size_t(set) + 1)
                textures.resize(size_t(set) + 1);
            textures[size_t(set)] = {FindInputSource(geometryId, *input), offset};
        } else if (semantic == "NORMAL" && set <= 0) {
            normal = {FindInputSource(geometryId, *input), offset};
        } else if (semantic == "COLOR" && set <= 0) {
            color = {FindInputSource(geometryId, *input), offset};
        }
    }
    // What <vertices> gives shares the VERTEX index; the primitive's own inputs come first.
    if (normal.accessor == nullptr && vertices.normals != nullptr)
        normal = {vertices.normals, vertexOffset};
    if (color.accessor == nullptr && vertices.colors != nullptr)
        color = {vertices.colors, vertexOffset};
    if (textures.size() < vertices.textures.size())
        textures.resize(vertices.textures.size());
    for (size_t set = 0; set < vertices.textures.size(); ++set) {
        if (textures[set].accessor == nullptr && vertices.textures[set] != nullptr)
            textures[set] = {vertices.textures[set], vertexOffset};
    }
    const TDaeAccessor* positions = vertices.positions;

    std::vector<int> indices;
    if (!ReadPrimitiveIndices(indices, primitiveType, geometryId, element, stride))
        return false;
    if (positions == nullptr)
        return Fail("has a primitive without positions in geometry", geometryId);

    TInput texture;
    for (const TInput& candidate : textures) {
        if (candidate.accessor != nullptr) {
            texture = candidate;
            break;
        }
    }
    if (normal.accessor != nullptr)
        color = TInput();
    return BuildPrimitiveMesh(geometryId, material, *positions, vertexOffset, normal, color, texture, stride,
        indices, primitiveType);
}

// Triangles and lines list all their primitives in one <p>, as many tuples as "count" asks
// for. A fan or strip has a <p> each ("count" is the number of them): one stays as it is,
// several become one list of their triangles or lines.
bool TDaeReader::ReadPrimitiveIndices(std::vector<int>& indices, int32_t& primitiveType,
    const TString& geometryId, const TiXmlElement& element, int stride)
{
    const TiXmlElement* p = element.FirstChildElement("p");
    if (p == nullptr || stride == 0)
        return Fail("has a primitive without indices in geometry", geometryId);
    if (!HasOnePPerPrimitive(primitiveType)) {
        const long long count = DaeIntAttribute(element, "count", 0);
        const long long expected = count < 0 ? 0 : ExpectedTuples(primitiveType, count) * stride;
        if (expected == 0)
            return Fail("has a primitive without indices in geometry", geometryId);
        if (expected > kMaxPrimitiveIndices)
            return Fail("has a primitive with too many indices in geometry", geometryId);
        ParseIntArrayText(indices, p->GetText(), int(expected));
        return true;
    }
    const TiXmlElement* second = p->NextSiblingElement("p");
    if (second == nullptr) {
        ParseIntListText(indices, p->GetText());
    } else {
        std::vector<int> tuples;
        for (; p != nullptr; p = p->NextSiblingElement("p")) {
            ParseIntListText(tuples, p->GetText());
            AppendAsList(indices, tuples, stride, primitiveType);
            if (indices.size() > size_t(kMaxPrimitiveIndices))
                break;
        }
        primitiveType = ListTypeOf(primitiveType);
    }
    indices.resize(indices.size() - indices.size() % size_t(stride));
    if (indices.empty())
        return Fail("has a primitive without indices in geometry", geometryId);
    if (indices.size() > size_t(kMaxPrimitiveIndices))
        return Fail("has a primitive with too many indices in geometry", geometryId);
    return true;
}

bool TDaeReader::BuildPrimitiveMesh(const TString& geometryId, const TString& material,
    const TDaeAccessor& positions, int vertexOffset, const TInput& normal, const TInput& color,
    const TInput& texture, int stride, const std::vector<int>& indices, int32_t primitiveType)
{
    const TInput& second = color.accessor != nullptr ? color : normal;
    const float scale = m_unitScale;
    const auto position = [&](int p) {
        return TVec3(positions.GetFloat(p, 0) * scale, positions.GetFloat(p, 1) * scale,
            positions.GetFloat(p, 2) * scale);
    };
    const auto setUv = [&](auto& vertex, int t) {
        if (texture.accessor == nullptr)
            return;
        vertex.u = texture.accessor->GetFloat(t, 0);
        vertex.v
            = texture.accessor->GetComponentCount() >= 2 ? 1.0f - texture.accessor->GetFloat(t, 1) : 0.0f;
    };

    const bool isColored = color.accessor != nullptr;
    const size_t tuples = indices.size() / size_t(stride);
    TVertexBuilder<TMeshVertex> lit(isColored ? 0 : tuples);
    TVertexBuilder<TColoredMeshVertex> colored(isColored ? tuples : 0);
    for (size_t k = 0; k < tuples; ++k) {
        const int* tuple = &indices[k * size_t(stride)];
        const int p = tuple[vertexOffset];
        const int n = second.accessor != nullptr ? tuple[second.offset] : kAbsentIndex;
        const int t = texture.accessor != nullptr ? tuple[texture.offset] : kAbsentIndex;
        if (!positions.IsValidRecord(p) || (second.accessor != nullptr && !second.accessor->IsValidRecord(n))
            || (texture.accessor != nullptr && !texture.accessor->IsValidRecord(t)))
            return Fail("has an index outside its source in geometry", geometryId);
        const TCornerKey key = {p, n, t};
        bool added = false;
        if (isColored) {
            added = colored.AddCorner(key, [&] {
                TColoredMeshVertex vertex;
                vertex.position = position(p);
                vertex.color = TColor32(ChannelByte(color.accessor->GetFloat(n, 0)),
                    ChannelByte(color.accessor->GetFloat(n, 1)), ChannelByte(color.accessor->GetFloat(n, 2)),
                    0);
                setUv(vertex, t);
                return vertex;
            });
        } else {
            added = lit.AddCorner(key, [&] {
                TMeshVertex vertex;
                vertex.position = position(p);
                if (normal.accessor != nullptr)
                    vertex.normal = TVec3(normal.accessor->GetFloat(n, 0), normal.accessor->GetFloat(n, 1),
                        normal.accessor->GetFloat(n, 2));
                setUv(vertex, t);
                return vertex;
            });
        }
        if (!added)
            return Fail(
                "has a primitive with more vertices than 16-bit indices reach in geometry", geometryId);
    }

    // By position, and by vertex within a position: the order in which they were made.
    std::sort(colored.origins.begin(), colored.origins.end());
    std::sort(lit.origins.begin(), lit.origins.end());
    std::shared_ptr<TMesh> mesh;
    if (isColored) {
        mesh = std::make_shared<TMeshImpl>(
            geometryId, std::move(colored.vertices), colored.indices, primitiveType);
        m_vertexOrigins[mesh.get()] = std::move(colored.origins);
    } else {
        mesh = std::make_shared<TMeshImpl>(geometryId, std::move(lit.vertices), lit.indices, primitiveType);
        m_vertexOrigins[mesh.get()] = std::move(lit.origins);
    }
    RegisterMesh(mesh, geometryId);
    m_partsByGeometry[geometryId].push_back(TDaeMeshPart{mesh, material, TString(), TString(), TMat4()});
    return true;
}

const TiXmlElement* TDaeReader::FindGeometry(const TString& geometryId) const
{
    return FindInLibraries("library_geometries", "geometry", geometryId);
}

// A static part drawn where its node places it: under the node's bone when the model's
// skeleton holds the node, otherwise as a copy of its mesh with the placement applied to
// its vertices (one copy for each mesh and placement).
std::shared_ptr<TMesh> TDaeReader::PlacedMesh(const TDaeMeshPart& part, const TSkeleton* skeleton)
{
    if (!part.skeletonRoot.IsEmpty() || IsIdentity(part.placement) || !part.mesh->IsA(&TMeshImpl::ClassId))
        return part.mesh;
    if (skeleton != nullptr && !part.node.IsEmpty() && skeleton->FindBoneBySecondName(part.node) >= 0)
        return part.mesh;
    TPlacementKey key{part.mesh.get(), {}};
    static_assert(sizeof(key.second) == sizeof(TMat4), "a placement key holds the matrix's bits");
    std::memcpy(key.second.data(), &part.placement, sizeof(TMat4));
    std::shared_ptr<TMesh>& placed = m_placedMeshes[key];
    if (placed != nullptr)
        return placed;

    auto& source = static_cast<TMeshImpl&>(*part.mesh);
    const TMat4& m = part.placement;
    const TMat4 normalMatrix = m.Inverted().Transposed();
    std::vector<uint16_t> indices(source.GetIndices(), source.GetIndices() + source.GetIndexCount());
    if (m.Determinant() < 0.0f)
        KeepWinding(indices, source.GetPrimitiveType());
    if (source.IsLit()) {
        std::vector<TMeshVertex> vertices(
            source.GetVertices(), source.GetVertices() + source.GetVertexCount());
        for (TMeshVertex& vertex : vertices) {
            vertex.position = m * vertex.position;
            vertex.normal = PlacedNormal(normalMatrix, vertex.normal);
        }
        placed = std::make_shared<TMeshImpl>(
            source.GetName(), std::move(vertices), indices, source.GetPrimitiveType());
    } else {
        std::vector<TColoredMeshVertex> vertices(
            source.GetColoredVertices(), source.GetColoredVertices() + source.GetVertexCount());
        for (TColoredMeshVertex& vertex : vertices)
            vertex.position = m * vertex.position;
        placed = std::make_shared<TMeshImpl>(
            source.GetName(), std::move(vertices), indices, source.GetPrimitiveType());
    }
    RegisterMesh(placed, source.GetName());
    return placed;
}

} // namespace Velt
