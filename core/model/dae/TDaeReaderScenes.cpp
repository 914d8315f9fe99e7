// The visual scenes of the COLLADA read: the parts their nodes instance, the skeleton of
// each scene and one skinned model per scene element.
#include "core/model/dae/TDaeReader.h"

#include "core/model/TBone.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/dae/DaeNodeTransform.h"
#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <cstring>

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

        // A model has one skeleton: parts skinned by another root are left out.
        TString skeletonRoot;
        std::vector<const TDaeMeshPart*> kept;
        for (const TDaeMeshPart& part : found->second) {
            if (part.mesh == nullptr)
                continue;
            if (!skeletonRoot.IsEmpty() && !part.skeletonRoot.IsEmpty() && part.skeletonRoot != skeletonRoot)
                continue;
            if (!part.skeletonRoot.IsEmpty())
                skeletonRoot = part.skeletonRoot;
            kept.push_back(&part);
        }
        std::shared_ptr<TSkeleton> skeleton;
        if (!skeletonRoot.IsEmpty())
            ok = GetSkeleton(skeleton, skeletonRoot) && ok;
        TVgLinkList<TModel::TModelMeshData> entries;
        for (const TDaeMeshPart* part : kept) {
            TModel::TModelMeshData entry;
            entry.mesh = PlacedMesh(*part, skeleton.get());
            entry.attachBone = part->node;
            GetMaterialEffect(entry.effect, part->material);
            entries.PushBack(entry);
        }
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
        ok = ReadNodeParts(*node, sceneId, root, TMat4()) && ok;
    return ok;
}

bool TDaeReader::ReadNodeParts(
    const TiXmlElement& node, const TString& sceneId, const TString& skeletonRoot, const TMat4& parentWorld)
{
    TPartList& parts = m_partsByScene[sceneId];
    const TString nodeId = DaeAttribute(node, "id");
    const TMat4 world = parentWorld * NodeTransform(node);
    for (const TiXmlElement* instance = node.FirstChildElement("instance_node"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_node"))
        Skip("<instance_node>", DaePlace("node", nodeId));
    bool ok = true;
    for (const TiXmlElement* instance = node.FirstChildElement("instance_controller"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_controller"))
        ok = ReadInstance(nodeId, *instance, TMat4(), skeletonRoot, parts) && ok;
    for (const TiXmlElement* instance = node.FirstChildElement("instance_geometry"); instance != nullptr;
         instance = instance->NextSiblingElement("instance_geometry"))
        ok = ReadInstance(nodeId, *instance, world, TString(), parts) && ok;
    for (const TiXmlElement* child = node.FirstChildElement("node"); child != nullptr;
         child = child->NextSiblingElement("node"))
        ok = ReadNodeParts(*child, sceneId, skeletonRoot, world) && ok;
    return ok;
}

bool TDaeReader::ReadInstance(const TString& nodeId, const TiXmlElement& instance, const TMat4& placement,
    const TString& skeletonRoot, TPartList& parts)
{
    const TString url = DaeReference(instance, "url");
    const size_t firstNew = parts.size();
    const bool isController = std::strcmp(instance.Value(), "instance_controller") == 0;
    // A controller or geometry that cannot be had adds nothing and the scene goes on without
    // it; a controller that fails fails the read. A geometry may have no parts because what
    // it holds is not read, which is warned of elsewhere.
    bool ok = true;
    if (isController)
        ok = GetControllerParts(parts, url, skeletonRoot);
    else if (!CopyGeometryParts(parts, url))
        WarnOfMissingGeometry(nodeId, DaeAttribute(instance, "url"));

    const TiXmlElement* bind = instance.FirstChildElement("bind_material");
    const TiXmlElement* common = bind != nullptr ? bind->FirstChildElement("technique_common") : nullptr;
    for (size_t i = firstNew; i < parts.size(); ++i) {
        TDaeMeshPart& part = parts[i];
        part.node = nodeId;
        if (!isController)
            part.placement = placement;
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
    std::vector<const TiXmlElement*> ancestors;
    for (const TiXmlElement* library = m_root->FirstChildElement("library_visual_scenes");
         library != nullptr && skeleton == nullptr;
         library = library->NextSiblingElement("library_visual_scenes")) {
        for (const TiXmlElement* scene = library->FirstChildElement("visual_scene");
             scene != nullptr && skeleton == nullptr; scene = scene->NextSiblingElement("visual_scene"))
            ok = FindSkeletonNode(skeleton, rootId, *scene, ancestors) && ok;
    }
    return ok;
}

bool TDaeReader::FindSkeletonNode(std::shared_ptr<TSkeleton>& skeleton, const TString& rootId,
    const TiXmlElement& element, std::vector<const TiXmlElement*>& ancestors)
{
    if (DaeAttribute(element, "id") == rootId)
        return BuildSkeleton(skeleton, element, rootId, ancestors);
    // The scene element places nothing; the nodes above the root do.
    const bool isNode = std::strcmp(element.Value(), "node") == 0;
    if (isNode)
        ancestors.push_back(&element);
    bool ok = true;
    for (const TiXmlElement* child = element.FirstChildElement("node");
         child != nullptr && skeleton == nullptr; child = child->NextSiblingElement("node"))
        ok = FindSkeletonNode(skeleton, rootId, *child, ancestors) && ok;
    if (isNode)
        ancestors.pop_back();
    return ok;
}

// The nodes above the root become bones too, each the parent of the next, so that the
// skeleton stands where they place it and their animations move it; the skeleton keeps
// the root's name.
bool TDaeReader::BuildSkeleton(std::shared_ptr<TSkeleton>& skeleton, const TiXmlElement& rootNode,
    const TString& rootId, const std::vector<const TiXmlElement*>& ancestors)
{
    std::vector<TBone> bones;
    uint32_t parent = TBone::kNoParent;
    for (const TiXmlElement* ancestor : ancestors) {
        bones.push_back(NodeBone(*ancestor, parent));
        parent = uint32_t(bones.size() - 1);
    }
    const size_t rootIndex = bones.size();
    const bool ok = AddBones(bones, rootNode, parent);
    skeleton = std::make_shared<TSkeleton>(bones[rootIndex].name, bones);
    m_skeletons[rootId] = skeleton;
    return ok;
}

TBone TDaeReader::NodeBone(const TiXmlElement& node, uint32_t parent)
{
    const char* sid = node.Attribute("sid");
    return TBone(
        TString(sid != nullptr ? sid : "NOT_A_BONE"), DaeAttribute(node, "id"), parent, NodeTransform(node));
}

// Every node under the root is a bone, with or without an id (a joint that the skin names
// by its sid often has none), so that its children keep their place under it.
bool TDaeReader::AddBones(std::vector<TBone>& bones, const TiXmlElement& node, uint32_t parent)
{
    const uint32_t index = uint32_t(bones.size());
    bones.push_back(NodeBone(node, parent));
    bool ok = true;
    for (const TiXmlElement* child = node.FirstChildElement("node"); child != nullptr;
         child = child->NextSiblingElement("node"))
        ok = AddBones(bones, *child, index) && ok;
    return ok;
}

// A node's transform is read once: the scene walk and a skeleton both ask for it.
TMat4 TDaeReader::NodeTransform(const TiXmlElement& node)
{
    const auto known = m_nodeTransforms.find(&node);
    if (known != m_nodeTransforms.end())
        return known->second;
    std::vector<std::string> unread;
    const int nonNumbersBefore = m_matrixNonNumbers.count;
    const TMat4 local = DaeNodeTransform(node, m_unitScale, &m_matrixNonNumbers, unread);
    const std::string place = DaePlace("node", DaeAttribute(node, "id"));
    m_matrixNonNumbers.PlaceFirst(nonNumbersBefore, place);
    for (const std::string& name : unread)
        Skip("<" + name + ">", place);
    m_nodeTransforms.emplace(&node, local);
    return local;
}

void TDaeReader::WarnOfMissingGeometry(const TString& nodeId, const TString& url)
{
    const char* text = url.c_str();
    if (text[0] == '#' && FindGeometry(TString(text + 1)) != nullptr)
        return; // held, but what it holds is not read: named with the skipped elements
    const bool outside = text[0] != '#' && text[0] != '\0'; // as "parts.dae#leg"
    const char* why
        = outside ? "which lies outside the file and is not read" : "which the file does not hold";
    WarnOnce(
        TString::Format("WARNING: Collada File %s: %s instances the geometry \"%s\", %s; it is left out.",
            m_fileName, DaePlace("node", nodeId).c_str(), url, why));
}

} // namespace Velt
