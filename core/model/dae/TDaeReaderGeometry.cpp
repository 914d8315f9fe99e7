// The geometry side of the COLLADA read: sources, meshes and their primitive elements.
#include "core/model/dae/TDaeReader.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TVertexArray.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/TMeshImpl.h"
#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <climits>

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

// The vertices of one primitive element while they are made: one per distinct corner key.
template <class TVertex>
class TVertexBuilder {
public:
    std::vector<TVertex> vertices;
    std::vector<uint16_t> indices;
    std::map<int, std::vector<int>> origins;
    std::map<TCornerKey, int> table;

    // False when the corner would be vertex 65537.
    template <class TMake>
    bool AddCorner(const TCornerKey& key, TMake make)
    {
        auto found = table.find(key);
        if (found == table.end()) {
            if (vertices.size() >= kMaxMeshVertices)
                return false;
            const int index = int(vertices.size());
            found = table.emplace(key, index).first;
            origins[key[0]].push_back(index);
            vertices.push_back(make());
        }
        indices.push_back(uint16_t(found->second));
        return true;
    }
};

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
    const TDaeAccessor* positions = FindPositionAccessor(mesh);
    SkipUnreadChildren(mesh,
        {"source", "vertices", "triangles", "trifans", "tristrips", "lines", "linestrip", "extra"},
        DaePlace("geometry", geometryId));
    for (const TPrimitiveKind& kind : kPrimitiveKinds) {
        for (const TiXmlElement* element = mesh.FirstChildElement(kind.element); element != nullptr;
             element = element->NextSiblingElement(kind.element))
            ok = ReadPrimitive(geometryId, positions, *element, kind.primitiveType) && ok;
    }
    return ok;
}

bool TDaeReader::ReadPrimitive(const TString& geometryId, const TDaeAccessor* positions,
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
            textures[size_t(set)] = {FindInputFloatAccessor(*input), offset};
        } else if (semantic == "NORMAL" && set <= 0) {
            normal = {FindInputFloatAccessor(*input), offset};
        } else if (semantic == "COLOR" && set <= 0) {
            color = {FindInputFloatAccessor(*input), offset};
        }
    }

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

    TVertexBuilder<TMeshVertex> lit;
    TVertexBuilder<TColoredMeshVertex> colored;
    const bool isColored = color.accessor != nullptr;
    const size_t tuples = indices.size() / size_t(stride);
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
    m_partsByGeometry[geometryId].push_back(TDaeMeshPart{mesh, material, TString(), TString()});
    return true;
}

} // namespace Velt
