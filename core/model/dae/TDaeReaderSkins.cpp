// The skin controllers of the COLLADA read: one skinned mesh per static part of the
// skinned geometry, each vertex with its four heaviest influences.
#include "core/model/dae/TDaeReader.h"

#include "core/model/TMeshImpl.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinVertex.h"
#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>

namespace Velt {

namespace {

struct TInfluence {
    float weight = 0.0f;
    uint16_t bone = 0;
};

// Heaviest first; among equal weights the higher bone index first.
bool Precedes(const TInfluence& a, const TInfluence& b)
{
    // The tie rule keeps the cut repeatable: std::sort promises no order among equal elements, so
    // without it equal weights could keep different bones from one standard library to another.
    return a.weight > b.weight || (a.weight == b.weight && a.bone > b.bone);
}

// The "vertex_weights" of a skin, read and checked against its sources.
struct TSkinWeights {
    // Ints per influence record in v: one more than the highest offset of the inputs, and 0 until
    // an input is read.
    int stride = 0;
    int jointOffset = 0;
    int weightOffset = 0;
    const TDaeAccessor* weights = nullptr;
    std::vector<int> vcount;
    std::vector<int> v;
};

} // namespace

bool TDaeReader::CopyGeometryParts(TPartList& parts, const TString& geometryId)
{
    const auto found = m_partsByGeometry.find(geometryId);
    if (found == m_partsByGeometry.end())
        return false;
    parts.insert(parts.end(), found->second.begin(), found->second.end());
    return true;
}

const TiXmlElement* TDaeReader::FindController(const TString& controllerId) const
{
    return FindInLibraries("library_controllers", "controller", controllerId);
}

bool TDaeReader::GetControllerParts(
    TPartList& parts, const TString& controllerId, const TString& skeletonRoot)
{
    // Each id is read at most once: its parts go to m_partsByController or the id goes to
    // m_failedControllers, and later calls are answered from there.
    auto found = m_partsByController.find(controllerId);
    if (found == m_partsByController.end()) {
        // A controller that failed said so once, when it was first read.
        if (m_failedControllers.count(controllerId) != 0)
            return false;
        const TiXmlElement* controller = FindController(controllerId);
        TPartList read;
        if (controller == nullptr || !ReadController(read, *controller)) {
            m_failedControllers.insert(controllerId);
            return controller != nullptr ? false : Fail("instances a missing controller", controllerId);
        }
        found = m_partsByController.emplace(controllerId, std::move(read)).first;
    }
    // Each part is copied before the root is set, so the cached parts stay free of it and two
    // instances of one controller can share a mesh under different skeleton roots.
    for (TDaeMeshPart part : found->second) {
        part.skeletonRoot = skeletonRoot;
        parts.push_back(part);
    }
    return true;
}

// The static parts under a controller: those of its geometry, or, for a controller over
// a morph, those of the morph's base geometry.
bool TDaeReader::CopyControlledGeometryParts(TPartList& parts, const TString& sourceId, int depth)
{
    // Geometries are tried first, so an id that names both a geometry and a controller gives the
    // geometry.
    if (CopyGeometryParts(parts, sourceId))
        return true;
    // The depth limit ends a chain of morphs that leads back to itself: at kMaxControllerDepth no
    // controller is looked up, morph stays null and the call fails.
    const TiXmlElement* controller = depth < kMaxControllerDepth ? FindController(sourceId) : nullptr;
    const TiXmlElement* morph = controller != nullptr ? controller->FirstChildElement("morph") : nullptr;
    if (morph == nullptr)
        return false;
    Skip("<morph>", DaePlace("controller", sourceId));
    return CopyControlledGeometryParts(parts, DaeReference(*morph, "source"), depth + 1);
}

// A skin makes one skinned part per part of its geometry; a morph is drawn as its base
// geometry, its targets named as skipped.
bool TDaeReader::ReadController(TPartList& made, const TiXmlElement& controller)
{
    const TString id = DaeAttribute(controller, "id");
    const TiXmlElement* skin = controller.FirstChildElement("skin");
    if (skin == nullptr) {
        if (controller.FirstChildElement("morph") == nullptr)
            return Fail("has neither a skin nor a morph in controller", id);
        return CopyControlledGeometryParts(made, id, 0)
            || Fail("has a morph over a geometry it lacks in controller", id);
    }
    // Sources come before the skins because ReadSkin looks up their accessors. ReadSource stands
    // left of && so that it still runs after an earlier source has failed.
    bool sourcesOk = true;
    for (const TiXmlElement* source = skin->FirstChildElement("source"); source != nullptr;
         source = source->NextSiblingElement("source"))
        sourcesOk = ReadSource(*source) && sourcesOk;
    TPartList parts;
    if (!CopyControlledGeometryParts(parts, DaeReference(*skin, "source"), 0))
        return Fail("has a skin over a geometry it lacks in controller", id);
    for (const TDaeMeshPart& part : parts) {
        if (!ReadSkin(made, id, *skin, part))
            return false;
    }
    // A failed source fails the controller even when every skin was made; GetControllerParts then
    // discards the list.
    return sourcesOk;
}

bool TDaeReader::ReadSkin(
    TPartList& made, const TString& controllerId, const TiXmlElement& skin, const TDaeMeshPart& part)
{
    // Stays at the identity when the skin has no bind_shape_matrix, so the product with the
    // inverse bind matrices then changes nothing.
    TMat4 bindShape;
    if (const TiXmlElement* element = skin.FirstChildElement("bind_shape_matrix")) {
        const int nonNumbersBefore = m_matrixNonNumbers.count;
        ParseMatrixText(bindShape, element->GetText(), m_unitScale, &m_matrixNonNumbers);
        m_matrixNonNumbers.PlaceFirst(nonNumbersBefore, DaePlace("controller", controllerId));
    }

    const TiXmlElement* vertexWeights = skin.FirstChildElement("vertex_weights");
    if (vertexWeights == nullptr)
        return Fail("has a skin without vertex weights in controller", controllerId);
    TSkinWeights weights;
    // A record holds one index per offset: inputs of one offset share their index.
    for (const TiXmlElement* input = vertexWeights->FirstChildElement("input"); input != nullptr;
         input = input->NextSiblingElement("input")) {
        const TString semantic = DaeAttribute(*input, "semantic");
        const int offset = DaeIntAttribute(*input, "offset", 0);
        if (offset < 0 || offset >= TDaeSourceTables::kMaxArrayValues)
            return Fail("has a weight input offset outside its records in controller", controllerId);
        // Every input widens the record, whatever its semantic: JOINT at 0 and WEIGHT at 1 give
        // stride 2, and a further input at 2 gives 3. The bound checked above keeps offset + 1
        // from overflowing.
        weights.stride = std::max(weights.stride, offset + 1);
        if (semantic == "JOINT") {
            weights.jointOffset = offset;
        } else if (semantic == "WEIGHT") {
            weights.weightOffset = offset;
            weights.weights = FindInputFloatAccessor(*input);
        }
    }
    const TiXmlElement* vcount = vertexWeights->FirstChildElement("vcount");
    const TiXmlElement* v = vertexWeights->FirstChildElement("v");
    if (vcount == nullptr || v == nullptr)
        return Fail("has a skin without vertex weights in controller", controllerId);
    const int count = DaeIntAttribute(*vertexWeights, "count", 0);
    if (count < 0 || count > TDaeSourceTables::kMaxArrayValues)
        return Fail("has a skin with a damaged weight count in controller", controllerId);
    ParseIntListText(weights.v, v->GetText());
    ParseIntArrayText(weights.vcount, vcount->GetText(), count);

    const TDaeAccessor* jointNames = nullptr;
    const TDaeAccessor* bindMatrices = nullptr;
    if (const TiXmlElement* joints = skin.FirstChildElement("joints")) {
        for (const TiXmlElement* input = joints->FirstChildElement("input"); input != nullptr;
             input = input->NextSiblingElement("input")) {
            const TString semantic = DaeAttribute(*input, "semantic");
            if (semantic == "JOINT")
                jointNames = FindInputNameAccessor(*input);
            else if (semantic == "INV_BIND_MATRIX")
                bindMatrices = FindInputFloatAccessor(*input);
        }
    }
    if (bindMatrices == nullptr || weights.weights == nullptr)
        return Fail("has a skin without inverse bind matrices or weights in controller", controllerId);

    // Inverse bind matrices, one per joint, with the unit scale and the bind shape folded in.
    std::vector<TMat4> inverseBind;
    // Read with scale 1 because the unit scale is applied in the loop below; passing m_unitScale
    // here as well would apply it twice.
    if (!MatricesFromAccessor(inverseBind, *bindMatrices, 1.0f))
        return Fail("has unreadable inverse bind matrices in controller", controllerId);
    for (TMat4& matrix : inverseBind) {
        // The scale belongs to the bind pose, so the matrix is inverted, its translation column
        // scaled and the result inverted back. With scale 0.01, a joint bound at x = 50 moves to
        // 0.5, and a plain inverse translation of -50 becomes -0.5.
        if (m_unitScale != 1.0f) {
            TMat4 bind = matrix.Inverted();
            for (int row = 0; row < 3; ++row)
                bind.m[row][3] *= m_unitScale;
            matrix = bind.Inverted();
        }
        // The bind shape stands on the right, so a vertex goes through it first and then into the
        // joint's space. It was parsed with m_unitScale, so both factors are in the same units.
        matrix = matrix * bindShape;
    }
    std::vector<TString> names;
    if (jointNames != nullptr) {
        for (int j = 0; j < jointNames->count; ++j)
            names.push_back(jointNames->GetName(j, 0));
    }
    if (names.size() != inverseBind.size())
        return Fail("has not one inverse bind matrix per joint in controller", controllerId);

    const std::shared_ptr<TMeshImpl> inner = std::static_pointer_cast<TMeshImpl>(part.mesh);
    std::vector<TSkinVertex> skinVertices(inner->GetVertexCount());
    // Pairs of position index and mesh vertex, which must be sorted for the binary search below. A
    // mesh without an entry gets an empty list here and its vertices stay unskinned.
    const TPositionOrigins& origins = m_vertexOrigins[inner.get()];
    const int stride = weights.stride;
    if (weights.jointOffset < 0 || weights.jointOffset >= stride || weights.weightOffset < 0
        || weights.weightOffset >= stride)
        return Fail("has a weight input offset outside its records in controller", controllerId);

    std::vector<TInfluence> influences;
    // Index in v where the current vertex's records start. With stride 2 and vcount 2 3, vertex 0
    // uses v[0] to v[3], and vertex 1 starts at 4 and needs v to hold at least 10 ints.
    size_t base = 0;
    for (int i = 0; i < count; ++i) {
        const int n = weights.vcount[size_t(i)];
        if (n < 0 || base + size_t(n) * size_t(stride) > weights.v.size())
            return Fail("has weights outside its index list in controller", controllerId);
        influences.assign(size_t(n), TInfluence());
        for (int j = 0; j < n; ++j) {
            const int* record = &weights.v[base + size_t(j) * size_t(stride)];
            const int joint = record[weights.jointOffset];
            const int weight = record[weights.weightOffset];
            if (!weights.weights->IsValidRecord(weight) || joint < -1 || joint >= int(names.size()))
                return Fail("has a weight or joint outside its source in controller", controllerId);
            influences[size_t(j)].weight = weights.weights->GetFloat(weight, 0);
            // A joint of -1 names no bone, yet its weight still takes part in the sort and the
            // sum.
            influences[size_t(j)].bone = joint == -1 ? TSkinVertex::kNoBone : uint16_t(joint);
        }
        // Moved on before either continue, so a vertex left unskinned still uses up its records
        // and the next one starts at the right place.
        base += size_t(n) * size_t(stride);
        if (n == 0)
            continue;
        std::sort(influences.begin(), influences.end(), Precedes);
        // Only the kept weights are summed, so they add up to 1 again after the division. With
        // four slots, 0.4, 0.3, 0.1, 0.1, 0.1 keeps the first four, sums to 0.9 and stores about
        // 0.444, 0.333, 0.111 and 0.111.
        const int kept = std::min(n, int(TSkinVertex::kMaxInfluences));
        float sum = 0.0f;
        for (int m = 0; m < kept; ++m)
            sum += influences[size_t(m)].weight;
        // Kept weights that sum to nothing cannot be normalised: the vertex stays unskinned.
        if (!(sum != 0.0f))
            continue;
        // One position can stand behind several mesh vertices. INT_MIN sorts before any vertex
        // index, so the search lands on the first pair of position i: with (4,0), (5,1), (5,7) and
        // i = 5, vertices 1 and 7 get the same influences.
        for (auto origin = std::lower_bound(origins.begin(), origins.end(), std::make_pair(i, INT_MIN));
             origin != origins.end() && origin->first == i; ++origin) {
            TSkinVertex& record = skinVertices[size_t(origin->second)];
            for (int m = 0; m < TSkinVertex::kMaxInfluences; ++m) {
                record.bones[m] = m < kept ? influences[size_t(m)].bone : TSkinVertex::kNoBone;
                record.weights[m] = m < kept ? influences[size_t(m)].weight / sum : 0.0f;
            }
        }
    }

    const std::shared_ptr<TMesh> skinned
        = std::make_shared<TSkinMesh>(controllerId, inner, skinVertices, inverseBind, names);
    RegisterMesh(skinned, controllerId);
    made.push_back(TDaeMeshPart{skinned, part.material, TString(), TString(), TMat4()});
    return true;
}

} // namespace Velt
