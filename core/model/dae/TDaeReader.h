#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"
#include "core/model/TContainerFile.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/dae/TDaeMeshPart.h"
#include "core/model/dae/TDaeSourceTables.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

namespace Velt {

class TEffect;
class TMeshImpl;
class TSkeleton;
class TTexture;
class TBone;

// One read of a COLLADA 1.4 document (ReadColladaDocument is its constructor): it walks
// the root element once and builds static and skinned meshes (registered with the asset
// manager under their geometry or controller id, "_" appended until the name is free),
// one skinned model per scene, the skeletons of the scenes, one skeletal clip named
// "animation" per animation library, and lit 3D effects. Cameras and lights are not read.
//
// Every failing step makes the read's ok flag false and the walk goes on with the next:
// what was built stays in the result lists. Damaged input (an index outside its source, a
// weight or joint outside its list, too few key matrices, a source that cannot be read)
// makes the primitive, skin or channel that holds it build nothing, with a log line naming
// the file; a skin that fails so leaves its scene's model without it and fails the read.
// Number values that are not wholly numbers (a decimal comma) fail the read with one line.
// Nothing is read outside an array. Inputs that share an offset share their index; each <p>
// of a fan or strip is one fan or strip (several become one list of their triangles);
// normals, texture coordinates and colours given in <vertices> share the VERTEX index.
// Nodes place what they hold by their <matrix>, <translate>, <rotate> and <scale> in
// document order: a static part is drawn under its node's bone when the model's skeleton
// holds the node, otherwise as a copy of its mesh moved where the node places it; a
// skeleton begins with the nodes above its root, and every node under the root is a bone,
// with or without an id. An instance of a geometry the file lacks (or of one in another
// file) and an input naming a source the file lacks are left out with one warning line
// each, naming them. What the reader does not read (primitive elements other than
// triangles, trifans, tristrips, lines and linestrip, such as <polylist> and <polygons>;
// geometry other than <mesh>; geometry libraries after the first; <instance_node>; a
// morph's targets, the morph being drawn as its base geometry; animation channels on other
// than a node's whole matrix; <animation> groups nested in an animation; <lookat> and
// <skew> node transforms) is skipped without failing the read, and one
// warning line names the file and what was skipped. Runs on the thread of the container's
// load; the root element must outlive the reader's constructor only.
class TDaeReader {
public:
    // fileName names the document in log lines and gives the texture folder when
    // textureFolder is empty ("textures" beside the file).
    TDaeReader(const TString& fileName, const TiXmlElement* root, const TString& textureFolder);
    TDaeReader(const TDaeReader&) = delete;
    TDaeReader& operator=(const TDaeReader&) = delete;
    ~TDaeReader();

    bool IsOk() const { return m_ok; }
    float GetUnitScale() const { return m_unitScale; }
    const TString& GetTextureFolder() const { return m_textureFolder; }
    TContainerFile::TCameraList& GetCameras() { return m_cameras; }
    TContainerFile::TMeshList& GetMeshes() { return m_meshes; }
    TContainerFile::TModelList& GetModels() { return m_models; }
    TContainerFile::TAnimationList& GetAnimations() { return m_animations; }

    const TDaeAccessor* FindInputFloatAccessor(const TiXmlElement& input) const;
    const TDaeAccessor* FindInputNameAccessor(const TiXmlElement& input) const;

    // The skeleton searches of a visual scene. FindSkeletonRoot folds the skeleton
    // references of the node's subtree into root (the lowest common ancestor of them
    // all); FindCommonAncestorId gives the lowest common ancestor of two node ids among the
    // scene's top-level trees (empty when there is none); SearchNodeIds reports which ids
    // lie in the node's subtree and sets an empty result to the deepest node holding both.
    static void FindSkeletonRoot(const TiXmlElement& node, TString& root, const TiXmlElement& scene);
    static void FindCommonAncestorId(
        const TiXmlElement& scene, const TString& a, const TString& b, TString& result);
    static void SearchNodeIds(const TiXmlElement& node, const TString& a, bool& foundA, const TString& b,
        bool& foundB, TString& result);

    // key matrices and bind matrices of an accessor with at least 16 components, the
    // translation column multiplied by scale; false (matrices empty) for an accessor with
    // fewer components or a record outside its array.
    static bool MatricesFromAccessor(std::vector<TMat4>& matrices, const TDaeAccessor& accessor, float scale);

private:
    struct TInput {
        const TDaeAccessor* accessor = nullptr;
        int offset = 0;
    };
    struct TSampler {
        std::shared_ptr<TTexture> texture;
        int filter = 1;
        int wrapS = 1;
        int wrapT = 1;
    };
    // The vertices made from each position of a mesh: (position index, vertex index) pairs
    // in that order.
    using TPositionOrigins = std::vector<std::pair<int, int>>;
    using TPartList = std::vector<TDaeMeshPart>;
    // What a mesh's <vertices> gives each vertex (null: not given), by input semantic; the
    // texture coordinates by set.
    struct TVertexInputs {
        const TDaeAccessor* positions = nullptr;
        const TDaeAccessor* normals = nullptr;
        const TDaeAccessor* colors = nullptr;
        std::vector<const TDaeAccessor*> textures;
    };
    // A static mesh and a placement of it, the bits of its sixteen values row by row (bits,
    // so that a placement holding a NaN still orders).
    using TPlacementKey = std::pair<const TMesh*, std::array<uint32_t, 16>>;
    // How many controllers deep a controller may lie over its geometry.
    static constexpr int kMaxControllerDepth = 8;

    struct TSkipped {
        std::string element; // as "<polylist>"
        int count = 0;
        std::string firstPlace; // as "geometry \"body\""
    };

    void ReadUnit();
    bool Fail(const char* what, const TString& id);
    // Notes an element the reader does not read; place says where the first one stands.
    void Skip(const std::string& element, const std::string& place);
    void SkipUnreadChildren(
        const TiXmlElement& parent, std::initializer_list<const char*> read, const std::string& place);
    void WarnOfSkipped() const;
    // Logs the line unless the read logged it before.
    void WarnOnce(const TString& line);
    // One line for the file's values that are not wholly numbers, which fail the read.
    bool ReportNonNumbers();
    // The first element of that name and id in any library of that name; null for none.
    const TiXmlElement* FindInLibraries(const char* library, const char* element, const TString& id) const;
    void RegisterMesh(const std::shared_ptr<TMesh>& mesh, const TString& id);
    bool ReadSource(const TiXmlElement& source);

    // Geometry.
    bool ReadGeometryLibrary();
    const TiXmlElement* FindGeometry(const TString& geometryId) const;
    bool ReadMesh(const TString& geometryId, const TiXmlElement& mesh);
    TVertexInputs ReadVertexInputs(const TString& geometryId, const TiXmlElement& mesh);
    const TDaeAccessor* FindInputSource(const TString& geometryId, const TiXmlElement& input);
    bool ReadPrimitive(const TString& geometryId, const TVertexInputs& vertices, const TiXmlElement& element,
        int32_t primitiveType);
    bool ReadPrimitiveIndices(std::vector<int>& indices, int32_t& primitiveType, const TString& geometryId,
        const TiXmlElement& element, int stride);
    bool BuildPrimitiveMesh(const TString& geometryId, const TString& material, const TDaeAccessor& positions,
        int vertexOffset, const TInput& normal, const TInput& color, const TInput& texture, int stride,
        const std::vector<int>& indices, int32_t primitiveType);

    // Skins.
    const TiXmlElement* FindController(const TString& controllerId) const;
    bool GetControllerParts(TPartList& parts, const TString& controllerId, const TString& skeletonRoot);
    bool CopyGeometryParts(TPartList& parts, const TString& geometryId);
    bool CopyControlledGeometryParts(TPartList& parts, const TString& sourceId, int depth);
    bool ReadController(TPartList& made, const TiXmlElement& controller);
    bool ReadSkin(
        TPartList& made, const TString& controllerId, const TiXmlElement& skin, const TDaeMeshPart& part);

    // Animations.
    bool ReadAnimationLibraries();
    bool ReadAnimationLibrary(const TiXmlElement& library);
    bool ReadAnimation(const TiXmlElement& animation,
        std::vector<TSkeletalAnimation::TAnimationChannel>& channels, float& duration);

    // Scenes and skeletons.
    bool ReadVisualScenesAndScenes();
    bool ReadVisualScene(const TiXmlElement& scene);
    bool ReadNodeParts(const TiXmlElement& node, const TString& sceneId, const TString& skeletonRoot,
        const TMat4& parentWorld);
    // placement: where the node places a geometry's parts (a controller's are placed by
    // their joints).
    bool ReadInstance(const TString& nodeId, const TiXmlElement& instance, const TMat4& placement,
        const TString& skeletonRoot, TPartList& parts);
    void WarnOfMissingGeometry(const TString& nodeId, const TString& url);
    std::shared_ptr<TMesh> PlacedMesh(const TDaeMeshPart& part, const TSkeleton* skeleton);
    TMat4 NodeTransform(const TiXmlElement& node);
    bool GetSkeleton(std::shared_ptr<TSkeleton>& skeleton, const TString& rootId);
    // ancestors: the nodes above element, outermost first.
    bool FindSkeletonNode(std::shared_ptr<TSkeleton>& skeleton, const TString& rootId,
        const TiXmlElement& element, std::vector<const TiXmlElement*>& ancestors);
    bool BuildSkeleton(std::shared_ptr<TSkeleton>& skeleton, const TiXmlElement& rootNode,
        const TString& rootId, const std::vector<const TiXmlElement*>& ancestors);
    TBone NodeBone(const TiXmlElement& node, uint32_t parent);
    bool AddBones(std::vector<TBone>& bones, const TiXmlElement& node, uint32_t parent);

    // Images, effects and materials.
    bool GetMaterialEffect(std::shared_ptr<TEffect>& effect, const TString& materialId);
    bool ReadImages(const TiXmlElement& parent);
    bool ReadImage(const TiXmlElement& image);
    bool ReadEffect(const TiXmlElement& effect);
    bool ReadSurfaceParams(const TiXmlElement& profile);
    bool ReadSamplerParams(const TiXmlElement& profile);
    bool ReadTechnique(const TiXmlElement& profile, const TString& effectId);
    bool ReadMaterial(const TiXmlElement& material);

    TContainerFile::TCameraList m_cameras;
    TContainerFile::TMeshList m_meshes;
    TContainerFile::TAnimationList m_animations;
    TContainerFile::TModelList m_models;
    bool m_ok = true;
    TDaeSourceTables m_sources;
    TString m_fileName;
    TString m_textureFolder;
    float m_unitScale = 1.0f;
    const TiXmlElement* m_root;
    std::map<TString, std::shared_ptr<TTexture>> m_images;
    std::map<TString, std::shared_ptr<TEffect>> m_effects;
    std::map<TString, std::shared_ptr<TSkeleton>> m_skeletons;
    std::map<const TMesh*, TPositionOrigins> m_vertexOrigins;
    std::map<TString, TPartList> m_partsByScene;
    std::map<TString, TPartList> m_partsByGeometry;
    std::map<TString, TPartList> m_partsByController;
    std::set<TString> m_failedControllers;
    std::map<TString, TSampler> m_samplers;
    bool m_librariesRead = false;
    std::vector<TSkipped> m_skipped;
    std::set<std::string> m_warnings;
    std::map<const TiXmlElement*, TMat4> m_nodeTransforms;
    std::map<TPlacementKey, std::shared_ptr<TMesh>> m_placedMeshes;
    TDaeNonNumbers m_matrixNonNumbers;
};

} // namespace Velt
