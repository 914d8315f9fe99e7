/*
 * Drives one read of a COLLADA document from the constructor: the unit first, then geometry,
 * scenes and animations, and last the two reports on what went wrong or was left out. The rest is
 * what those steps share: logging failures, collecting skipped elements, looking up library
 * elements and accessors, registering meshes, finding skeleton roots and turning accessors into
 * matrices. Results gather in member lists while m_ok, m_skipped and the source tables build up
 * along the way, so the reports only make sense once the reading steps are done.
 */
#include "core/model/dae/TDaeReader.h"

#include "core/foundation/Log.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/TEffect.h"
#include "core/model/TBone.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"
#include "core/model/TSkeleton.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

namespace Velt {

namespace {

// "folder/file.dae" looks for its images in "folder/textures"; a given folder loses one
// trailing "/".
TString TextureFolderOf(const TString& fileName, const TString& given)
{
    std::string folder = given.c_str();
    if (folder.empty()) {
        const std::string name = fileName.c_str();
        const size_t slash = name.rfind('/');
        // The slash is kept in the cut, so "models/a.dae" gives "models/textures" and a bare
        // "a.dae" gives "textures".
        folder = (slash != std::string::npos ? name.substr(0, slash + 1) : std::string()) + "textures";
    }
    // ReadImage puts its own "/" between folder and file name, so "art/" must become "art" here.
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return TString(folder.c_str());
}

} // namespace

TDaeReader::TDaeReader(const TString& fileName, const TiXmlElement* root, const TString& textureFolder)
    : m_fileName(fileName), m_textureFolder(TextureFolderOf(fileName, textureFolder)), m_root(root)
{
    if (m_root == nullptr)
        return;
    ReadUnit();
    // The call stands left of && so that it runs even after an earlier failure. m_ok is read only
    // after the call returns, which keeps a false that GetMaterialEffect stored in it meanwhile.
    m_ok = ReadGeometryLibrary() && m_ok;
    m_ok = ReadVisualScenesAndScenes() && m_ok;
    m_ok = ReadAnimationLibraries() && m_ok;
    // Has to follow the reading steps, because it judges the counts they leave behind.
    m_ok = ReportNonNumbers() && m_ok;
    WarnOfSkipped();
}

TDaeReader::~TDaeReader() = default;

void TDaeReader::ReadUnit()
{
    const TiXmlElement* asset = m_root->FirstChildElement("asset");
    const TiXmlElement* unit = asset != nullptr ? asset->FirstChildElement("unit") : nullptr;
    double meter = 0.0;
    // A missing or non-numeric attribute leaves the scale at its default of 1.
    if (unit != nullptr && unit->QueryDoubleAttribute("meter", &meter) == TIXML_SUCCESS)
        m_unitScale = float(meter);
}

bool TDaeReader::Fail(const char* what, const TString& id)
{
    // The result is false in every case, so callers can log and fail in one expression, as
    // ReadSource does with ||. The text in what is the middle of the sentence, between file name
    // and id.
    LogMessage(TString::Format("ERROR: Collada File %s: %s %s.", m_fileName, what, id));
    return false;
}

void TDaeReader::Skip(const std::string& element, const std::string& place)
{
    for (TSkipped& skipped : m_skipped) {
        // Entries are merged by their element text alone: a second "<polylist>" from another
        // geometry raises the count, while the place stays that of the first.
        if (skipped.element == element) {
            ++skipped.count;
            return;
        }
    }
    m_skipped.push_back(TSkipped{element, 1, place});
}

void TDaeReader::SkipUnreadChildren(
    const TiXmlElement& parent, std::initializer_list<const char*> read, const std::string& place)
{
    for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string name = child->Value();
        // The name is a std::string, so find compares characters; comparing two char pointers
        // would compare addresses.
        if (std::find(read.begin(), read.end(), name) == read.end())
            Skip("<" + name + ">", place);
    }
}

// One line for the whole file, so that a model that loads without a mesh or with a clip
// for nothing says why.
void TDaeReader::WarnOfSkipped() const
{
    if (m_skipped.empty())
        return;
    std::string list;
    for (const TSkipped& skipped : m_skipped) {
        list += list.empty() ? "" : ", ";
        // Two skipped polylists give, for example: 2 <polylist> (the first in geometry "body").
        list += std::to_string(skipped.count) + " " + skipped.element + " (the first in " + skipped.firstPlace + ")";
    }
    LogMessage(TString::Format(
        "WARNING: Collada File %s: skipped what this reader does not read: %s.", m_fileName, list.c_str()));
}

void TDaeReader::WarnOnce(const TString& line)
{
    // insert reports through second whether the line was new, so one call both tests and remembers
    // it.
    if (m_warnings.insert(line.c_str()).second)
        LogMessage(line);
}

bool TDaeReader::ReportNonNumbers()
{
    const TDaeNonNumbers& arrays = m_sources.GetNonNumbers();
    const int count = arrays.count + m_matrixNonNumbers.count;
    if (count == 0)
        return true;
    // The count covers both tallies, but the quoted value comes from the source arrays if they
    // have any, otherwise from the matrices.
    const TDaeNonNumbers& first = arrays.count > 0 ? arrays : m_matrixNonNumbers;
    const TString what
        = TString::Format("holds values that are not numbers (%d, the first \"%s\") in", count, first.first.c_str());
    return Fail(what.c_str(), TString(first.place.c_str()));
}

bool TDaeReader::ReadSource(const TiXmlElement& source)
{
    return m_sources.ReadSource(source) || Fail("has an unreadable source", DaeAttribute(source, "id"));
}

const TiXmlElement* TDaeReader::FindInLibraries(
    const char* library, const char* element, const TString& id) const
{
    for (const TiXmlElement* held = m_root->FirstChildElement(library); held != nullptr;
         held = held->NextSiblingElement(library)) {
        for (const TiXmlElement* candidate = held->FirstChildElement(element); candidate != nullptr;
             candidate = candidate->NextSiblingElement(element)) {
            if (DaeAttribute(*candidate, "id") == id)
                return candidate;
        }
    }
    return nullptr;
}

void TDaeReader::RegisterMesh(const std::shared_ptr<TMesh>& mesh, const TString& id)
{
    // The mesh joins the result list before the manager is looked up, so it is kept even when
    // there is no asset manager.
    m_meshes.PushBack(mesh);
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr)
        return;
    TString name = id;
    // With "body" and "body_" taken, the mesh is registered as "body__"; its asset name can
    // therefore differ from its document id.
    while (manager->FindAsset(name) != nullptr)
        name += "_";
    manager->RegisterAsset(name, mesh, false);
}

const TDaeAccessor* TDaeReader::FindInputFloatAccessor(const TiXmlElement& input) const
{
    return m_sources.FindFloatAccessor(DaeReference(input, "source"));
}

const TDaeAccessor* TDaeReader::FindInputNameAccessor(const TiXmlElement& input) const
{
    return m_sources.FindNameAccessor(DaeReference(input, "source"));
}

void TDaeReader::SearchNodeIds(
    const TiXmlElement& node, const TString& a, bool& foundA, const TString& b, bool& foundB, TString& result)
{
    const TString id = DaeAttribute(node, "id");
    if (id == a)
        foundA = true;
    if (id == b)
        foundB = true;
    // The flags are only ever raised, so callers pass them in as false. The walk over the children
    // ends as soon as both ids are accounted for.
    for (const TiXmlElement* child = node.FirstChildElement("node"); child != nullptr && !(foundA && foundB);
         child = child->NextSiblingElement("node")) {
        // Fresh flags for each child keep a find in one sibling from making the next sibling look
        // like a common ancestor.
        bool childA = false;
        bool childB = false;
        SearchNodeIds(*child, a, childA, b, childB, result);
        foundA = foundA || childA;
        foundB = foundB || childB;
    }
    // Children finish before their parent, so the deepest common node gets here first and the
    // nodes above find result filled. With A and B as children of R, only R sees both and result
    // becomes "R"; if B lies under A, it is "A". A common node with an empty id leaves the choice
    // to the next one above.
    if (foundA && foundB && result.IsEmpty())
        result = id;
}

void TDaeReader::FindCommonAncestorId(
    const TiXmlElement& scene, const TString& a, const TString& b, TString& result)
{
    // Equal ids are answered without a search, so the scene is not checked for such a node.
    if (a == b) {
        result = a;
        return;
    }
    result = TString();
    for (const TiXmlElement* node = scene.FirstChildElement("node"); node != nullptr;
         node = node->NextSiblingElement("node")) {
        // The flags start anew for each top-level tree: ids in two different trees have no common
        // ancestor, and result stays empty.
        bool foundA = false;
        bool foundB = false;
        SearchNodeIds(*node, a, foundA, b, foundB, result);
        if (foundA && foundB)
            return;
    }
}

void TDaeReader::FindSkeletonRoot(const TiXmlElement& node, TString& root, const TiXmlElement& scene)
{
    for (const TiXmlElement* instance = node.FirstChildElement("instance_controller"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_controller")) {
        for (const TiXmlElement* skeleton = instance->FirstChildElement("skeleton"); skeleton != nullptr;
             skeleton = skeleton->NextSiblingElement("skeleton")) {
            const char* text = skeleton->GetText();
            // Drops the leading "#", so "#Hips" becomes "Hips"; the check for an empty text keeps
            // text + 1 from pointing past the terminator.
            const TString id = text != nullptr && text[0] != '\0' ? TString(text + 1) : TString();
            if (root.IsEmpty()) {
                root = id;
                continue;
            }
            // Needs a variable of its own: FindCommonAncestorId clears its result before it
            // searches, and passing root for both would wipe the id being looked for. If nothing
            // is common, root keeps its value.
            TString common;
            FindCommonAncestorId(scene, id, root, common);
            if (!common.IsEmpty())
                root = common;
        }
    }
    for (const TiXmlElement* child = node.FirstChildElement("node"); child != nullptr;
         child = child->NextSiblingElement("node"))
        FindSkeletonRoot(*child, root, scene);
}

bool TDaeReader::MatricesFromAccessor(std::vector<TMat4>& matrices, const TDaeAccessor& accessor, float scale)
{
    matrices.clear();
    // Too few components is a failure only if there are records to read; an accessor without
    // records succeeds with an empty list.
    if (accessor.GetComponentCount() < 16)
        return accessor.count == 0;
    // All records are checked before the first is converted, so the caller gets the full list or
    // none.
    for (int i = 0; i < accessor.count; ++i) {
        if (!accessor.IsValidRecord(i)) {
            matrices.clear();
            return false;
        }
    }
    matrices.resize(size_t(accessor.count));
    for (int i = 0; i < accessor.count; ++i) {
        TMat4& m = matrices[size_t(i)];
        // The sixteen values are stored row by row: k = 7 lands in row 1, column 3, the y
        // translation.
        for (int k = 0; k < 16; ++k)
            m.m[k / 4][k % 4] = accessor.GetFloat(i, k);
        // Only the translation carries a length. With a scale of 0.01 an offset of 250 becomes
        // 2.5, while the rotation part and the bottom row stay as they are.
        for (int row = 0; row < 3; ++row)
            m.m[row][3] *= scale;
    }
    return true;
}

} // namespace Velt
