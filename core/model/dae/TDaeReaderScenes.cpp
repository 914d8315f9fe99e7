// The visual scenes of the COLLADA read: the parts their nodes instance, the skeleton of
// each scene and one skinned model per scene element.
#include "core/model/dae/TDaeReader.h"

#include "core/model/TBone.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

namespace Velt {

bool TDaeReader::ReadVisualScenesAndScenes()
{
    bool ok = true;
    for (const TiXmlElement* library = m_root->FirstChildElement("library_visual_scenes"); library != nullptr;
         library = library->NextSiblingElement("library_visual_scenes")) {
        for (const TiXmlElement* scene = library->FirstChildElement("visual_scene"); scene != nullptr;
             scene = scene->NextSiblingElement("visual_scene"))
            ok = ReadVisualScene(*scene) && ok;
    }

    for (const TiXmlElement* scene = m_root->FirstChildElement("scene"); scene != nullptr;
         scene = scene->NextSiblingElement("scene")) {
        const TiXmlElement* instance = scene->FirstChildElement("instance_visual_scene");
        if (instance == nullptr)
            continue;
        const TString sceneId = DaeReference(*instance, "url");
        const auto found = m_partsByScene.find(sceneId);
        if (found == m_partsByScene.end() || found->second.empty())
            continue;

        TString skeletonRoot;
        TVgLinkList<TModel::TModelMeshData> entries;
        for (const TDaeMeshPart& part : found->second) {
            if (part.mesh == nullptr)
                continue;
            if (!skeletonRoot.IsEmpty() && !part.skeletonRoot.IsEmpty() && part.skeletonRoot != skeletonRoot)
                continue;
            if (!part.skeletonRoot.IsEmpty())
                skeletonRoot = part.skeletonRoot;
            TModel::TModelMeshData entry;
            entry.mesh = part.mesh;
            entry.attachBone = part.node;
            GetMaterialEffect(entry.effect, part.material);
            entries.PushBack(entry);
        }
        std::shared_ptr<TSkeleton> skeleton;
        if (!skeletonRoot.IsEmpty())
            ok = GetSkeleton(skeleton, skeletonRoot) && ok;
        m_models.PushBack(std::make_shared<TSkinnedModel>(sceneId, entries, skeleton, TMat4()));
    }
    return ok;
}

bool TDaeReader::ReadVisualScene(const TiXmlElement& scene)
{
    TString root;
    for (const TiXmlElement* node = scene.FirstChildElement("node"); node != nullptr;
         node = node->NextSiblingElement("node"))
        FindSkeletonRoot(*node, root, scene);
    bool ok = true;
    const TString sceneId = DaeAttribute(scene, "id");
    for (const TiXmlElement* node = scene.FirstChildElement("node"); node != nullptr;
         node = node->NextSiblingElement("node"))
        ok = ReadNodeParts(*node, sceneId, root) && ok;
    return ok;
}

bool TDaeReader::ReadNodeParts(const TiXmlElement& node, const TString& sceneId, const TString& skeletonRoot)
{
    TPartList& parts = m_partsByScene[sceneId];
    const TString nodeId = DaeAttribute(node, "id");
    for (const TiXmlElement* instance = node.FirstChildElement("instance_node"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_node"))
        Skip("<instance_node>", DaePlace("node", nodeId));
    bool ok = true;
    for (const TiXmlElement* instance = node.FirstChildElement("instance_controller"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_controller"))
        ok = ReadInstance(nodeId, *instance, true, skeletonRoot, parts) && ok;
    for (const TiXmlElement* instance = node.FirstChildElement("instance_geometry"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_geometry"))
        ok = ReadInstance(nodeId, *instance, false, TString(), parts) && ok;
    for (const TiXmlElement* child = node.FirstChildElement("node"); child != nullptr;
         child = child->NextSiblingElement("node"))
        ok = ReadNodeParts(*child, sceneId, skeletonRoot) && ok;
    return ok;
}

bool TDaeReader::ReadInstance(const TString& nodeId, const TiXmlElement& instance, bool isController,
    const TString& skeletonRoot, TPartList& parts)
{
    const TString url = DaeReference(instance, "url");
    const size_t firstNew = parts.size();
    // A controller or geometry that cannot be had adds nothing and the scene goes on without
    // it; a controller that fails fails the read. A geometry may have no parts because what
    // it holds is not read, which is warned of elsewhere.
    bool ok = true;
    if (isController)
        ok = GetControllerParts(parts, url, skeletonRoot);
    else
        CopyGeometryParts(parts, url);

    const TiXmlElement* bind = instance.FirstChildElement("bind_material");
    const TiXmlElement* common = bind != nullptr ? bind->FirstChildElement("technique_common") : nullptr;
    for (size_t i = firstNew; i < parts.size(); ++i) {
        TDaeMeshPart& part = parts[i];
        part.node = nodeId;
        if (common == nullptr)
            continue;
        for (const TiXmlElement* material = common->FirstChildElement("instance_material");
             material != nullptr; material = material->NextSiblingElement("instance_material")) {
            if (DaeAttribute(*material, "symbol") == part.material) {
                part.material = DaeReference(*material, "target");
                break;
            }
        }
    }
    return ok;
}

bool TDaeReader::GetSkeleton(std::shared_ptr<TSkeleton>& skeleton, const TString& rootId)
{
    const auto found = m_skeletons.find(rootId);
    if (found != m_skeletons.end()) {
        skeleton = found->second;
        return skeleton != nullptr;
    }
    bool ok = true;
    for (const TiXmlElement* library = m_root->FirstChildElement("library_visual_scenes");
         library != nullptr && skeleton == nullptr;
         library = library->NextSiblingElement("library_visual_scenes")) {
        for (const TiXmlElement* scene = library->FirstChildElement("visual_scene");
             scene != nullptr && skeleton == nullptr; scene = scene->NextSiblingElement("visual_scene"))
            ok = FindSkeletonNode(skeleton, rootId, *scene) && ok;
    }
    return ok;
}

bool TDaeReader::FindSkeletonNode(
    std::shared_ptr<TSkeleton>& skeleton, const TString& rootId, const TiXmlElement& element)
{
    if (DaeAttribute(element, "id") == rootId)
        return BuildSkeleton(skeleton, element, rootId);
    bool ok = true;
    for (const TiXmlElement* child = element.FirstChildElement("node");
         child != nullptr && skeleton == nullptr; child = child->NextSiblingElement("node"))
        ok = FindSkeletonNode(skeleton, rootId, *child) && ok;
    return ok;
}

bool TDaeReader::BuildSkeleton(
    std::shared_ptr<TSkeleton>& skeleton, const TiXmlElement& rootNode, const TString& rootId)
{
    std::vector<TBone> bones;
    const bool ok = AddBones(bones, rootNode, TBone::kNoParent);
    const TString name = bones.empty() ? TString("NOT_A_BONE") : bones.front().name;
    skeleton = std::make_shared<TSkeleton>(name, bones);
    m_skeletons[rootId] = skeleton;
    return ok;
}

bool TDaeReader::AddBones(std::vector<TBone>& bones, const TiXmlElement& node, uint32_t parent)
{
    TMat4 matrix;
    if (const TiXmlElement* element = node.FirstChildElement("matrix")) {
        const int nonNumbersBefore = m_matrixNonNumbers.count;
        ParseMatrixText(matrix, element->GetText(), m_unitScale, &m_matrixNonNumbers);
        m_matrixNonNumbers.PlaceFirst(nonNumbersBefore, DaePlace("node", DaeAttribute(node, "id")));
    }
    const char* id = node.Attribute("id");
    if (id == nullptr)
        return true;
    const char* sid = node.Attribute("sid");
    const uint32_t index = uint32_t(bones.size());
    bones.emplace_back(TString(sid != nullptr ? sid : "NOT_A_BONE"), TString(id), parent, matrix);
    bool ok = true;
    for (const TiXmlElement* child = node.FirstChildElement("node"); child != nullptr;
         child = child->NextSiblingElement("node"))
        ok = AddBones(bones, *child, index) && ok;
    return ok;
}

} // namespace Velt
