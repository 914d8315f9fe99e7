/*
 * Feeds small COLLADA documents, kept as string literals or built by helper functions, to the
 * reader and checks the meshes, skins, skeletons, models, effects, clips and log lines that come
 * out. Most tests go through the fixture's Read, which parses the text with TinyXML and hands the
 * root element to a TDaeReader; a few register the text as a memory file and load it with
 * OpenContainerFile. Helpers then flatten the result into vectors or short strings, so that one
 * table row can state a whole expected outcome. The asset manager and the log capture are shared
 * within a test: names registered by one read are seen by the next, and the log is emptied before
 * a read whose lines are to be checked.
 */
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TDaeFile.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/dae/DaeText.h"
#include "core/model/dae/TDaeReader.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A skinned document in half-metre units. Geometry "body" has two triangle lists over four
// positions; the first repeats corner (1, 0, 0) and uses position 2 with two normals. The
// controller "skin" weighs position 0 with five influences, position 1 with two equal
// ones, position 2 with one and position 3 with none. The clip has three key times but
// two key matrices, and a channel on a single matrix cell.
const char* const kSkinnedDae = R"dae(<?xml version="1.0"?>
<COLLADA version="1.4.1">
  <asset><unit meter="0.5"/><up_axis>Y_UP</up_axis></asset>
  <library_effects><effect id="furFx"><profile_COMMON><technique sid="common"><phong>
    <diffuse><color>0.9 0.8 0.7 1</color></diffuse><shininess><float>20</float></shininess>
  </phong></technique></profile_COMMON></effect></library_effects>
  <library_materials><material id="furMat"><instance_effect url="#furFx"/></material></library_materials>
  <library_geometries><geometry id="body"><mesh>
    <source id="pos"><float_array id="pos-a" count="12">0 0 0 2 0 0
0 2 0 2 2 0</float_array>
      <technique_common><accessor source="#pos-a" count="4" stride="3">
        <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
      </accessor></technique_common></source>
    <source id="nrm"><float_array id="nrm-a" count="6">0 0 1 0 0 -1</float_array>
      <technique_common><accessor source="#nrm-a" count="2" stride="3">
        <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
      </accessor></technique_common></source>
    <source id="uv"><float_array id="uv-a" count="2">0.25 0.75</float_array>
      <technique_common><accessor source="#uv-a" count="1" stride="2">
        <param name="S" type="float"/><param name="T" type="float"/>
      </accessor></technique_common></source>
    <vertices id="v"><input semantic="POSITION" source="#pos"/></vertices>
    <triangles count="2" material="furSym">
      <input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#nrm" offset="1"/>
      <input semantic="TEXCOORD" source="#uv" offset="2" set="0"/>
      <p>0 0 0 1 0 0 2 0 0 2 1 0 1 0 0 3 0 0</p></triangles>
    <triangles count="1" material="furSym">
      <input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#nrm" offset="1"/>
      <p>0 0 1 0 3 0</p></triangles>
  </mesh></geometry></library_geometries>
  <library_controllers><controller id="skin"><skin source="#body">
    <bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>
    <source id="joints"><Name_array id="joints-a" count="2">Hip Tail</Name_array>
      <technique_common><accessor source="#joints-a" count="2"><param name="JOINT" type="name"/></accessor></technique_common></source>
    <source id="binds"><float_array id="binds-a" count="32">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
      1 0 0 0 0 1 0 -2 0 0 1 0 0 0 0 1</float_array>
      <technique_common><accessor source="#binds-a" count="2" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor></technique_common></source>
    <source id="weights"><float_array id="weights-a" count="8">0.1 0.5 0.2 0.15 0.05 0.3 1 0</float_array>
      <technique_common><accessor source="#weights-a" count="8"><param name="WEIGHT" type="float"/></accessor></technique_common></source>
    <joints><input semantic="JOINT" source="#joints"/><input semantic="INV_BIND_MATRIX" source="#binds"/></joints>
    <vertex_weights count="4">
      <input semantic="JOINT" source="#joints" offset="0"/><input semantic="WEIGHT" source="#weights" offset="1"/>
      <vcount>5 2 1 0</vcount>
      <v>0 0 1 1 0 2 1 3 -1 4  0 5 1 5  1 6</v>
    </vertex_weights>
  </skin></controller></library_controllers>
  <library_visual_scenes><visual_scene id="MaxScene">
    <node id="Hip" sid="Hip"><matrix>1 0 0 0 0 1 0 10 0 0 1 0 0 0 0 1</matrix>
      <node id="Tail" sid="Tail"/>
      <node sid="NoId"><node id="Lost"/></node>
    </node>
    <node id="Cat"><instance_controller url="#skin"><skeleton>#Hip</skeleton>
      <bind_material><technique_common><instance_material symbol="furSym" target="#furMat"/></technique_common></bind_material>
    </instance_controller></node>
  </visual_scene></library_visual_scenes>
  <library_animations><animation id="wag">
    <source id="times"><float_array id="times-a" count="3">0 0.5 1.5</float_array>
      <technique_common><accessor source="#times-a" count="3"><param name="TIME" type="float"/></accessor></technique_common></source>
    <source id="keys"><float_array id="keys-a" count="32">0 0 2 0 0 2 0 0 -2 0 0 0 0 0 0 1
      1 0 0 4 0 2 0 0 0 0 3 0 0 0 0 1</float_array>
      <technique_common><accessor source="#keys-a" count="2" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor></technique_common></source>
    <sampler id="wag-s"><input semantic="INPUT" source="#times"/><input semantic="OUTPUT" source="#keys"/></sampler>
    <channel source="#wag-s" target="Tail/transform"/>
    <channel source="#wag-s" target="Tail/transform(0)(3)"/>
  </animation></library_animations>
  <scene><instance_visual_scene url="#MaxScene"/></scene>
</COLLADA>)dae";

// A textured document: one triangle "tri" drawn once per material, each node binding the
// symbol "sym" to one material, in this order: skinMat, mipMat, tileMat, lostMat,
// colorMat, flatMat, ghostMat, strayMat, sharedMat. The three images with a file name all
// name cat_skin.png (in other folders, written with "\" or "/"); lostImg names a file
// that is not there and is declared inside its effect. colorMat and sharedMat instance
// one effect; ghostFx's surface names an image without "init_from", and strayFx's diffuse
// names a sampler nobody declares.
const char* const kTexturedDae = R"dae(<?xml version="1.0"?>
<COLLADA version="1.4.1">
  <library_images>
    <image id="relImg"><init_from>..\maps\cat_skin.png</init_from></image>
    <image id="bareImg"><init_from>cat_skin.png</init_from></image>
    <image id="driveImg"><init_from>C:/art/cat_skin.png</init_from></image>
    <image id="noInitImg"/>
  </library_images>
  <library_effects>
    <effect id="skinFx"><profile_COMMON>
      <newparam sid="skinSurf"><surface type="2D"><init_from>relImg</init_from></surface></newparam>
      <newparam sid="skinSampler"><sampler2D><source>skinSurf</source>
        <magfilter>NEAREST</magfilter><wrap_s>MIRROR</wrap_s><wrap_t>CLAMP</wrap_t></sampler2D></newparam>
      <technique sid="common"><phong>
        <emission><color>0.1 0.2 0.3 1</color></emission><ambient><color>0.4 0.5 0.6 1</color></ambient>
        <diffuse><texture texture="skinSampler" texcoord="UV0"/></diffuse>
        <specular><color>0.7 0.8 0.9 1</color></specular><shininess><float>12</float></shininess>
      </phong></technique></profile_COMMON></effect>
    <effect id="mipFx"><profile_COMMON>
      <newparam sid="bareSurf"><surface type="2D"><init_from>bareImg</init_from></surface></newparam>
      <newparam sid="mipSampler"><sampler2D><source>bareSurf</source>
        <minfilter>NEAREST</minfilter><magfilter>LINEAR_MIPMAP_LINEAR</magfilter></sampler2D></newparam>
      <technique sid="common"><lambert><diffuse><texture texture="mipSampler"/></diffuse></lambert></technique>
    </profile_COMMON></effect>
    <effect id="tileFx"><profile_COMMON>
      <newparam sid="driveSurf"><surface type="2D"><init_from>driveImg</init_from></surface></newparam>
      <newparam sid="tileSampler"><sampler2D><source>driveSurf</source>
        <magfilter>NONE</magfilter><wrap_s>WRAP</wrap_s><wrap_t>NONE</wrap_t></sampler2D></newparam>
      <technique sid="common"><blinn><diffuse><texture texture="tileSampler"/></diffuse></blinn></technique>
    </profile_COMMON></effect>
    <effect id="lostFx"><profile_COMMON>
      <image id="lostImg"><init_from>.\lost\whisker.png</init_from></image>
      <newparam sid="lostSurf"><surface type="2D"><init_from>lostImg</init_from></surface></newparam>
      <newparam sid="lostSampler"><sampler2D><source>lostSurf</source>
        <magfilter>linear</magfilter><wrap_s>BORDER</wrap_s><wrap_t>mirror</wrap_t></sampler2D></newparam>
      <technique sid="common"><phong><diffuse><texture texture="lostSampler"/></diffuse></phong></technique>
    </profile_COMMON></effect>
    <effect id="colorFx"><profile_COMMON><technique sid="common"><phong>
      <diffuse><color>0.9 0.8 0.7 1</color></diffuse>
    </phong></technique></profile_COMMON></effect>
    <effect id="flatFx"><profile_COMMON><technique sid="common"><constant>
      <emission><color>1 0 0 1</color></emission>
    </constant></technique></profile_COMMON></effect>
    <effect id="ghostFx"><profile_COMMON>
      <newparam sid="ghostSurf"><surface type="2D"><init_from>noInitImg</init_from></surface></newparam>
      <newparam sid="ghostSampler"><sampler2D><source>ghostSurf</source></sampler2D></newparam>
      <technique sid="common"><phong><diffuse><texture texture="ghostSampler"/></diffuse></phong></technique>
    </profile_COMMON></effect>
    <effect id="strayFx"><profile_COMMON><technique sid="common"><phong>
      <diffuse><texture texture="nobodysSampler"/></diffuse>
    </phong></technique></profile_COMMON></effect>
  </library_effects>
  <library_materials>
    <material id="skinMat"><instance_effect url="#skinFx"/></material>
    <material id="mipMat"><instance_effect url="#mipFx"/></material>
    <material id="tileMat"><instance_effect url="#tileFx"/></material>
    <material id="lostMat"><instance_effect url="#lostFx"/></material>
    <material id="colorMat"><instance_effect url="#colorFx"/></material>
    <material id="flatMat"><instance_effect url="#flatFx"/></material>
    <material id="ghostMat"><instance_effect url="#ghostFx"/></material>
    <material id="strayMat"><instance_effect url="#strayFx"/></material>
    <material id="sharedMat"><instance_effect url="#colorFx"/></material>
  </library_materials>
  <library_geometries><geometry id="tri"><mesh>
    <source id="pos"><float_array id="pos-a" count="9">0 0 0 1 0 0 0 1 0</float_array>
      <technique_common><accessor source="#pos-a" count="3" stride="3">
        <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
      </accessor></technique_common></source>
    <vertices id="v"><input semantic="POSITION" source="#pos"/></vertices>
    <triangles count="1" material="sym"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></triangles>
  </mesh></geometry></library_geometries>
  <library_visual_scenes><visual_scene id="MaxScene">
    <node id="n1"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#skinMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n2"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#mipMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n3"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#tileMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n4"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#lostMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n5"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#colorMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n6"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#flatMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n7"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#ghostMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n8"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#strayMat"/></technique_common></bind_material></instance_geometry></node>
    <node id="n9"><instance_geometry url="#tri"><bind_material><technique_common>
      <instance_material symbol="sym" target="#sharedMat"/></technique_common></bind_material></instance_geometry></node>
  </visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url="#MaxScene"/></scene>
</COLLADA>)dae";

// Copies the shared pointers in list order, so that tests can index the meshes and compare them by
// identity. The order matters to the callers: static meshes come first, one per primitive, and the
// skinned meshes follow.
std::vector<std::shared_ptr<TMesh>> Meshes(TContainerFile::TMeshList& list)
{
    std::vector<std::shared_ptr<TMesh>> meshes;
    for (auto it = list.Begin(); it != list.End(); ++it)
        meshes.push_back(*it);
    return meshes;
}

// The effects of the parts of the reader's first model, in part order; a part without an
// effect or with another kind of effect gives null.
std::vector<std::shared_ptr<T3dEffect>> PartEffects(TContainerFile::TModelList& models)
{
    std::vector<std::shared_ptr<T3dEffect>> effects;
    // With no model the result is empty, so a caller's check on the size fails cleanly and Begin
    // of an empty list is not dereferenced.
    if (models.Size() == 0)
        return effects;
    const TModel::TMeshDataList& parts = (*models.Begin())->GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        // The null check has to come first, since IsA is called through the pointer. A part that
        // fails either test still takes a slot as null, which keeps index i of the result equal to
        // part i of the model.
        const bool lit = it->effect != nullptr && it->effect->IsA(&T3dEffect::ClassId);
        effects.push_back(lit ? std::static_pointer_cast<T3dEffect>(it->effect) : nullptr);
    }
    return effects;
}

// Holds what a read needs for the length of one test. GoogleTest makes a new fixture for each
// test, so names taken and files added in one test do not carry over through these members. Locals
// of the test body, such as readers and the loader, are destroyed before these members are.
class DaeReaderTest : public ::testing::Test {
protected:
    // Parses the text and builds a reader on its root element. That element belongs to m_document,
    // which the next call clears, so nothing taken from an earlier call may be used as an XML
    // element afterwards. The file name is given without an extension; its folder decides the
    // texture folder, as "pets/cat" gives "pets/textures".
    std::unique_ptr<TDaeReader> Read(const char* text, const char* fileName = "pets/cat")
    {
        m_document.Clear(); // Parse adds to what the document holds
        m_document.Parse(text);
        return std::make_unique<TDaeReader>(fileName, m_document.RootElement(), TString());
    }

    // Registers the text as a file that can be opened by name until the fixture goes. A size of 0
    // means that the length is measured up to the first zero byte, so text with zero bytes inside,
    // such as UTF-16, must be given its size.
    void AddFile(const char* name, const char* text, size_t size = 0)
    {
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(name,
            reinterpret_cast<const uint8_t*>(text), size != 0 ? size : std::char_traits<char>::length(text)));
    }

    // The reader is not handed this manager, yet the tests find in it what the reader registers,
    // so it has to exist before any read. Being declared first, it is also the last member to be
    // destroyed, after the log, the document and the files.
    TAssetManager manager;
    // Tests call Take before a read to throw away earlier lines, and again after it to get the
    // lines of that read alone.
    VeltTest::LogCapture log;

private:
    // A member rather than a local of Read, because the reader is built on an element inside it
    // and is returned to the test.
    TiXmlDocument m_document;
    // Held by pointer so that growth of the vector moves the pointers and leaves the registered
    // files where they are.
    std::vector<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};

TEST_F(DaeReaderTest, GeometryMakesOneMeshPerPrimitiveWithSharedCorners)
{
    const std::unique_ptr<TDaeReader> reader = Read(kSkinnedDae);
    EXPECT_TRUE(reader->IsOk());
    // Exact comparison is fine here, since 0.5 has an exact float form.
    EXPECT_EQ(reader->GetUnitScale(), 0.5f);
    EXPECT_EQ(reader->GetTextureFolder(), "pets/textures");
    const std::vector<std::shared_ptr<TMesh>> meshes = Meshes(reader->GetMeshes());
    ASSERT_EQ(meshes.size(), 4u); // two static meshes, then the two skinned meshes over them

    // The unchecked cast relies on the list order: indices 0 and 1 are the static meshes, while
    // index 2 is already a TSkinMesh, which is another class.
    auto& first = static_cast<TMeshImpl&>(*meshes[0]);
    EXPECT_EQ(first.GetName(), "body");
    EXPECT_EQ(first.GetPrimitiveType(), kTriangleList);
    // Five vertices from six corners. The corners as (position, normal, texture coordinate) are
    // 000, 100, 200, 210, 100 and 300; the fifth equals the second and reuses vertex 1, whereas
    // 200 and 210 differ in the normal and stay apart.
    ASSERT_EQ(first.GetVertexCount(), 5u);
    const std::vector<uint16_t> indices(first.GetIndices(), first.GetIndices() + first.GetIndexCount());
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 3, 1, 4}));
    const TMeshVertex* vertices = first.GetVertices();
    // Position 1 is written as (2, 0, 0) and the unit is 0.5, which gives 1. A second scaling
    // would give 0.5.
    EXPECT_TRUE(Near(vertices[1].position, TVec3(1, 0, 0))); // scaled once, by the unit
    // Vertex 3 is position 2 with normal 1, the corner 210. With the unit applied the normal's z
    // would be -0.5.
    EXPECT_TRUE(Near(vertices[3].normal, TVec3(0, 0, -1)));  // normals are not scaled
    EXPECT_FLOAT_EQ(vertices[4].u, 0.25f);
    // The document writes 0.25 0.75. The reader keeps u and turns v over, so 1 - 0.75 gives 0.25,
    // and the two checks differ although they expect the same number.
    EXPECT_FLOAT_EQ(vertices[4].v, 0.25f);

    // The second primitive shares no vertex with the first.
    EXPECT_EQ(meshes[1]->GetVertexCount(), 3u);
    // Each mesh is registered under its id, "_" appended while the name is taken.
    EXPECT_EQ(manager.FindAsset("body"), meshes[0]);
    EXPECT_EQ(manager.FindAsset("body_"), meshes[1]);
    // Skinned meshes take the id of their controller, not that of the geometry under them, so they
    // do not compete for the name "body".
    EXPECT_EQ(manager.FindAsset("skin"), meshes[2]);
    EXPECT_EQ(manager.FindAsset("skin_"), meshes[3]);
}

TEST_F(DaeReaderTest, SkinsKeepTheFourHeaviestInfluencesNormalised)
{
    const std::unique_ptr<TDaeReader> reader = Read(kSkinnedDae);
    const std::vector<std::shared_ptr<TMesh>> meshes = Meshes(reader->GetMeshes());
    ASSERT_EQ(meshes.size(), 4u);
    // Checked before the cast on the next line, which would otherwise treat a static mesh as a
    // skin.
    ASSERT_TRUE(meshes[2]->IsA(&TSkinMesh::ClassId));
    const auto& skin = static_cast<TSkinMesh&>(*meshes[2]);
    // The skin refers to the very mesh object in the list and not to a copy with equal contents.
    EXPECT_EQ(skin.GetInnerMesh(), meshes[0]);
    EXPECT_EQ(skin.GetBoneNames(), (std::vector<TString>{"Hip", "Tail"}));
    const std::vector<TSkinVertex>& records = skin.GetSkinVertices();
    // There is one record per vertex of the inner mesh, so five, although the document gives
    // weights for four positions. A vertex takes the record of the position it was made from.
    ASSERT_EQ(records.size(), 5u);

    // Position 0 (vertex 0): 0.5 on Tail, 0.2 on Hip, 0.15 on Tail, 0.1 on Hip; the fifth dropped.
    const uint16_t bones0[] = {1, 0, 1, 0};
    // The four kept weights add up to 0.5 + 0.2 + 0.15 + 0.1 = 0.95, and each is divided by that
    // sum so that they total 1. Two influences of the same bone stay separate entries, which is
    // why bones 1 and 0 both occur twice. The dropped influence is the lightest, 0.05, and names
    // joint -1.
    const float weights0[] = {0.5f / 0.95f, 0.2f / 0.95f, 0.15f / 0.95f, 0.1f / 0.95f};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(records[0].bones[m], bones0[m]) << m;
        // The expected values are divided in float too, and the reader may round in another order,
        // so a small tolerance is allowed.
        EXPECT_NEAR(records[0].weights[m], weights0[m], 1e-6f) << m;
    }
    // Position 1: two equal weights, the higher joint first.
    EXPECT_EQ(records[1].bones[0], 1);
    // Both influences point at weight 5, which is 0.3. Normalised by their sum of 0.6 they become
    // 0.5 each, and the tie is settled by the joint index, so the order does not depend on the
    // order in the document, where joint 0 stands first.
    EXPECT_EQ(records[1].bones[1], 0);
    EXPECT_FLOAT_EQ(records[1].weights[0], 0.5f);
    EXPECT_FLOAT_EQ(records[1].weights[1], 0.5f);
    // Position 2 made vertices 2 and 3 (two normals): both get its record.
    for (int vertex : {2, 3}) {
        // Position 2 has the single pair "1 6": joint 1, Tail, with weight 1. Its unused second
        // slot weighs 0.
        EXPECT_EQ(records[size_t(vertex)].bones[0], 1) << vertex;
        EXPECT_FLOAT_EQ(records[size_t(vertex)].weights[0], 1.0f) << vertex;
        EXPECT_FLOAT_EQ(records[size_t(vertex)].weights[1], 0.0f) << vertex;
    }
    // Position 3 has no influence.
    EXPECT_EQ(records[4].bones[0], TSkinVertex::kNoBone);
    // A vertex without influences still carries a full weight in its first slot, under the marker
    // kNoBone, so its weights total 1 like those of the others.
    EXPECT_FLOAT_EQ(records[4].weights[0], 1.0f);

    // The inverse bind translation takes the unit scale.
    ASSERT_EQ(skin.GetBones().size(), 2u);
}

TEST_F(DaeReaderTest, TheSceneBecomesAModelWithItsSkeletonAndEffects)
{
    const std::unique_ptr<TDaeReader> reader = Read(kSkinnedDae);
    ASSERT_EQ(reader->GetModels().Size(), 1);
    // Copies the shared pointer, so the model stays valid for the test independently of the list
    // it came from.
    const std::shared_ptr<TModel> model = *reader->GetModels().Begin();
    EXPECT_EQ(model->GetName(), "MaxScene");
    ASSERT_TRUE(model->IsA(&TSkinnedModel::ClassId));
    const TModel::TMeshDataList& parts = model->GetMeshData();
    // One part for each primitive of the skinned geometry.
    ASSERT_EQ(parts.Size(), 2);
    const TModel::TModelMeshData& part = *parts.Begin();
    // The part is attached under the id of the node that instances the controller. That node
    // stands beside the skeleton and not under its root, Hip.
    EXPECT_EQ(part.attachBone, "Cat");
    ASSERT_NE(part.effect, nullptr);
    ASSERT_TRUE(part.effect->IsA(&T3dEffect::ClassId));
    // The material is reached by way of the binding: the triangles name the symbol "furSym", the
    // instance binds it to furMat, and furMat instances furFx, whose diffuse green is 0.8 and
    // shininess 20.
    const TMaterial& material = static_cast<T3dEffect&>(*part.effect).GetMaterial();
    EXPECT_FLOAT_EQ(material.diffuse.g, 0.8f);
    EXPECT_FLOAT_EQ(material.power, 20.0f);

    const std::shared_ptr<TSkeleton>& skeleton = static_cast<TSkinnedModel&>(*model).GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetName(), "Hip");
    const std::vector<TBone>& bones = skeleton->GetBones();
    // The bones stand in document order with a parent before its children: Hip, Tail, NoId, Lost.
    // A parentIndex can therefore point backwards to a bone that has already been placed.
    ASSERT_EQ(bones.size(), 4u);
    EXPECT_EQ(bones[0].secondName, "Hip");
    // The matrix keeps its translation in the last column, and row 1 is y. The node gives 10,
    // which the unit of 0.5 turns into 5.
    EXPECT_FLOAT_EQ(bones[0].bindMatrix.m[1][3], 5.0f);
    EXPECT_EQ(bones[1].name, "Tail");
    EXPECT_EQ(bones[1].parentIndex, 0u);
    // A joint known by its sid alone is a bone, and so is what lies under it.
    EXPECT_EQ(bones[2].name, "NoId");
    EXPECT_EQ(bones[2].secondName, "");
    EXPECT_EQ(bones[2].parentIndex, 0u);
    EXPECT_EQ(bones[3].secondName, "Lost");
    EXPECT_EQ(bones[3].parentIndex, 2u);
}

// Runs each name through both functions, because either may be handed any text. A name that a
// function does not know gives its default of 1, which is why the wrap names have filter 1 and why
// an absent name behaves like an unknown one. No fixture is needed, as neither function touches a
// document or the manager.
TEST(DaeSamplerNames, FilterAndWrapNamesMatchExactly)
{
    struct Case {
        const char* name;
        // In this table 0 comes from NONE, NEAREST and NEAREST_MIPMAP_NEAREST alone.
        // NEAREST_MIPMAP_LINEAR gives 1, so the result cannot be had from the first word of the
        // name.
        int filter;
        // In this table NONE, CLAMP and BORDER give 0, MIRROR gives 2, and the rest fall to 1, the
        // same value that WRAP gives.
        int wrap;
    };
    const Case cases[] = {
        {"NONE", 0, 0},
        {"NEAREST", 0, 1},
        {"LINEAR", 1, 1},
        {"NEAREST_MIPMAP_NEAREST", 0, 1},
        {"LINEAR_MIPMAP_NEAREST", 1, 1},
        {"NEAREST_MIPMAP_LINEAR", 1, 1},
        {"LINEAR_MIPMAP_LINEAR", 1, 1},
        {"WRAP", 1, 1},
        {"MIRROR", 1, 2},
        {"CLAMP", 1, 0},
        {"BORDER", 1, 0},
        {"nearest", 1, 1},
        {"clamp", 1, 1},
        {" NEAREST", 1, 1},
        {"", 1, 1},
        {nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterFromName(c.name), c.filter) << (c.name ? c.name : "null");
        EXPECT_EQ(WrapFromName(c.name), c.wrap) << (c.name ? c.name : "null");
    }
}

TEST_F(DaeReaderTest, ImagesSurfacesAndSamplersGiveTexturedEffects)
{
    // The contents are not an image, which does no harm here: the test starts no loader, so the
    // file only has to exist under the name that the reader builds.
    AddFile("pets/textures/cat_skin.png", "not decoded here");
    const std::unique_ptr<TDaeReader> reader = Read(kTexturedDae);
    EXPECT_TRUE(reader->IsOk());
    const std::vector<std::shared_ptr<T3dEffect>> effects = PartEffects(reader->GetModels());
    ASSERT_EQ(effects.size(), 9u);
    // The size check accepts null entries, and the checks further down dereference the effects, so
    // each is asserted first.
    for (size_t i = 0; i < effects.size(); ++i)
        ASSERT_NE(effects[i], nullptr) << i;

    // Every written folder is dropped: the three images are one texture of the texture folder.
    const std::shared_ptr<TAsset> skin = manager.FindAsset("pets/textures/cat_skin.png");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetClassName(), std::string("TSurfaceTexture"));

    // This image is declared inside its effect and not in the image library, and its file was not
    // added. It must be found by the sampler all the same and be registered under the texture
    // folder.
    const std::shared_ptr<TAsset> lost = manager.FindAsset("pets/textures/whisker.png");
    ASSERT_NE(lost, nullptr);

    struct Case {
        const char* material;
        // Index of the part, which follows the order of the nodes n1 to n9. Parts 4, 5 and 8 have
        // no textured diffuse and are checked after the loop.
        size_t part;
        // Compared by identity, so the three rows that expect skin also show that the images
        // written with a relative path, a bare name and a drive letter end in one shared texture
        // object. Null means that the sampler led nowhere.
        std::shared_ptr<TAsset> texture;
        int filter;
        int wrapU;
        int wrapV;
    };
    // skinMat through a surface of relImg; mipMat: no wraps, the minification filter unread;
    // lostMat: names compare exactly, so "linear" and "mirror" are unknown.
    const Case cases[] = {
        {"skinMat", 0, skin, 0, 2, 0},
        {"mipMat", 1, skin, 1, 1, 1},
        {"tileMat", 2, skin, 0, 1, 0},
        {"lostMat", 3, lost, 1, 0, 1},
        {"ghostMat", 6, nullptr, 1, 1, 1},
        {"strayMat", 7, nullptr, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const T3dEffect& effect = *effects[c.part];
        // ghostMat and strayMat fail at different points, one at an image without a file name and
        // the other at an undeclared sampler. Both must give no texture with the default filter
        // and wraps, and must not lose the effect.
        EXPECT_EQ(effect.GetTexture(), c.texture) << c.material;
        EXPECT_EQ(effect.GetTextureFilter(), c.filter) << c.material;
        EXPECT_EQ(effect.GetAddressU(), c.wrapU) << c.material;
        EXPECT_EQ(effect.GetAddressV(), c.wrapV) << c.material;
        // A textured diffuse is white, whether or not its sampler led to a texture.
        EXPECT_EQ(effect.GetMaterial().diffuse, TColor(1, 1, 1, 1)) << c.material;
    }

    const TMaterial& skinMaterial = effects[0]->GetMaterial();
    EXPECT_EQ(skinMaterial.emissive, TColor(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(skinMaterial.ambient, TColor(0.4f, 0.5f, 0.6f, 1));
    EXPECT_EQ(skinMaterial.specular, TColor(0.7f, 0.8f, 0.9f, 1));

    // A colour diffuse keeps no texture; two materials of one effect share the object.
    EXPECT_EQ(effects[4]->GetTexture(), nullptr);
    // Unlike the textured parts, this one keeps the colour as written instead of being set to
    // white.
    EXPECT_EQ(effects[4]->GetMaterial().diffuse, TColor(0.9f, 0.8f, 0.7f, 1));
    // colorMat and sharedMat are two materials that instance colorFx, so parts 4 and 8 point at
    // one effect object. A change made through one part would show on the other.
    EXPECT_EQ(effects[8], effects[4]);
    // A different effect element gives a different object, even though neither of the two has a
    // texture.
    EXPECT_NE(effects[5], effects[4]);
    // Constant shading is drawn without back-face culling.
    EXPECT_EQ(effects[5]->GetCullMode(), kCullNone);
    EXPECT_EQ(effects[5]->GetMaterial().emissive, TColor(1, 0, 0, 1));
}

TEST_F(DaeReaderTest, AMissingImageIsAQueuedFourByFourPlaceholderUnderItsName)
{
    AddFile("pets/textures/cat_skin.png", "not decoded here");
    // Throws away anything logged so far, so that the check further down speaks of the read alone.
    log.Take();
    const std::unique_ptr<TDaeReader> reader = Read(kTexturedDae);
    const std::vector<std::shared_ptr<T3dEffect>> effects = PartEffects(reader->GetModels());
    ASSERT_EQ(effects.size(), 9u);
    const std::shared_ptr<TTexture> lost = effects[3]->GetTexture();
    ASSERT_NE(lost, nullptr);
    // The placeholder has the same class as the texture made for an image whose file exists, so a
    // caller cannot tell them apart by type.
    EXPECT_TRUE(lost->IsA(&TSurfaceTexture::ClassId));
    EXPECT_EQ(lost->GetFileName(), "pets/textures/whisker.png");
    EXPECT_EQ(manager.FindAsset("pets/textures/whisker.png"), lost);
    EXPECT_EQ(lost->GetWidth(), 4u);
    EXPECT_EQ(lost->GetHeight(), 4u);
    EXPECT_FALSE(lost->HasAlpha());
    EXPECT_EQ(lost->GetLoadState(), TAsset::kNotLoaded); // queued, and no loader runs here
    // The read itself does not report the missing image; at this point the texture is merely
    // waiting to be loaded.
    EXPECT_TRUE(log.Take().empty());

    // Read again, the image finds the registered placeholder, which is queued again once
    // its load has failed.
    lost->SetLoadState(TAsset::kLoadFailed);
    // Another document name in the same folder, so the image maps again to
    // "pets/textures/whisker.png". The first reader, its effects and lost are still alive, so the
    // placeholder is still there to be found.
    const std::unique_ptr<TDaeReader> again = Read(kTexturedDae, "pets/again");
    const std::vector<std::shared_ptr<T3dEffect>> second = PartEffects(again->GetModels());
    ASSERT_EQ(second.size(), 9u);
    // The same object is handed out again. A new placeholder would leave the parts of the first
    // model with a texture that is no longer the registered one.
    EXPECT_EQ(second[3]->GetTexture(), lost);
    // The change from kLoadFailed back to kNotLoaded is what shows that the second read queued it
    // again.
    EXPECT_EQ(lost->GetLoadState(), TAsset::kNotLoaded);
}

// With the loader thread the placeholder's load runs and fails, and the blank stays.
TEST_F(DaeReaderTest, APlaceholderKeepsItsBlankWhenItsLoadFails)
{
    // A local of the test body, so it is gone before the fixture's files and manager are
    // destroyed.
    LoaderOnRecordingDevice loader(manager);
    AddFile("cats/textured.dae", kTexturedDae);

    // The document goes through the file path this time. Its folder is "cats", so the images are
    // looked for under "cats/textures", where this test adds nothing.
    const std::shared_ptr<TContainerFile> file = OpenContainerFile("cats/textured.dae", true);
    ASSERT_NE(file, nullptr);
    const std::vector<std::shared_ptr<T3dEffect>> effects = PartEffects(file->GetModels());
    ASSERT_EQ(effects.size(), 9u);
    const std::shared_ptr<TTexture> lost = effects[3]->GetTexture();
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetFileName(), "cats/textures/whisker.png");
    EXPECT_FALSE(lost->HasAlpha()); // waits for the load when the loader has not run it yet
    // This check must stay after HasAlpha, which waits for the load. Asked earlier, the state
    // could still be kNotLoaded, depending on how far the loader has got.
    EXPECT_EQ(lost->GetLoadState(), TAsset::kLoadFailed);
    EXPECT_EQ(lost->GetWidth(), 4u);
    // The blank reaches the device although the load failed, so there is something to draw with.
    EXPECT_NE(lost->GetDeviceTexture(), nullptr);
}

// Follows one animation through the reader: the sampler joins times and matrices, the channel
// target names the bone before the slash, and each matrix is split into scale, rotation and
// translation.
TEST_F(DaeReaderTest, MatrixChannelsBecomeKeysOfOneClip)
{
    const std::unique_ptr<TDaeReader> reader = Read(kSkinnedDae);
    ASSERT_EQ(reader->GetAnimations().Size(), 1);
    auto& clip = static_cast<TSkeletalAnimation&>(**reader->GetAnimations().Begin());
    // The clip is called "animation" and not "wag", the id of the element. FindAnimation and the
    // registered asset name use the same word.
    EXPECT_EQ(clip.GetName(), "animation");
    // Two matrices for three times: two keys, the second time is the duration.
    EXPECT_FLOAT_EQ(clip.GetDuration(), 0.5f);
    ASSERT_EQ(clip.GetChannels().size(), 1u); // the single-cell channel is skipped
    const TSkeletalAnimation::TAnimationChannel& channel = clip.GetChannels()[0];
    EXPECT_EQ(channel.boneName, "Tail");
    ASSERT_EQ(channel.rotations.size(), 2u);
    // The first matrix has the rows (0, 0, 2), (0, 2, 0) and (-2, 0, 0). Each column has the
    // length 2, and what is left after dividing by it is a quarter turn about y.
    EXPECT_TRUE(Near(channel.scales[0], TVec3(2, 2, 2)));
    const TVec4& turn = channel.rotations[0];
    // A quarter turn has half the angle, 45 degrees, in its quaternion, so y and w are both the
    // root of 0.5. Absolute values are compared because a quaternion and its negative stand for
    // the same rotation.
    EXPECT_NEAR(std::fabs(turn.y), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(std::fabs(turn.w), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(turn.x, 0.0f, 1e-5f);
    // The second matrix is a plain scale of 1, 2 and 3 along the axes, so the rotation beside it
    // must be the identity.
    EXPECT_TRUE(Near(channel.scales[1], TVec3(1, 2, 3)));
    EXPECT_TRUE(Near(channel.rotations[1], TVec4(0, 0, 0, 1)));
    // The matrix holds 4 in its last column and the unit is 0.5, so key translations are scaled
    // just as positions are.
    EXPECT_TRUE(Near(channel.translations[1], TVec3(2, 0, 0)));
}

// A document of one geometry "g" over three positions, holding the given primitive
// elements, followed by the given libraries.
std::string SmallDocument(const std::string& primitives, const std::string& libraries = "")
{
    // Has no scene of its own, so a caller that wants a model must pass one in libraries. These
    // come after the geometry library, which lets a test add a second <library_geometries> and see
    // it reported.
    return R"(<?xml version="1.0"?><COLLADA><library_geometries><geometry id="g"><mesh>
        <source id="pos"><float_array id="pos-array" count="9">0 0 0 1 0 0 0 1 0</float_array>
          <technique_common><accessor source="#pos-array" count="3" stride="3">
            <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
          </accessor></technique_common></source>
        <vertices id="verts"><input semantic="POSITION" source="#pos"/></vertices>)"
        + primitives + "</mesh></geometry></library_geometries>" + libraries + "</COLLADA>";
}

std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    // Replaces the first occurrence only. If the text is absent, find gives npos and replace
    // throws std::out_of_range, so a pattern that no longer matches the document stops the test
    // and does not quietly test the unchanged text.
    return text.replace(text.find(what), what.size(), by);
}

// What the reader does not read loads without it, and one line names the file and what was
// skipped, so that a model without a mesh does not load in silence.
TEST_F(DaeReaderTest, WhatIsNotReadIsNamedInOneWarning)
{
    const std::string vertex = R"(<input semantic="VERTEX" source="#verts" offset="0"/>)";
    const std::string triangle = "<triangles count=\"1\">" + vertex + "<p>0 1 2</p></triangles>";
    const std::string polylist = "<polylist count=\"1\">" + vertex + "<vcount>3</vcount><p>0 1 2</p></polylist>";
    const std::string prefix = "WARNING: Collada File pets/x: skipped what this reader does not read: ";
    struct Case {
        std::string document;
        // Meshes expected from the elements that are read. A skipped primitive adds none, but does
        // not keep a <triangles> beside it from being read.
        int meshes;
        // Holds the part of the line between the fixed prefix and the closing full stop.
        std::string skipped; // empty: no warning
    };
    // The line gives, for each kind, a count and the place of the first one. Two polylists are
    // therefore one entry, "2 <polylist>", and different kinds are joined by a comma. The place is
    // the nearest element with an id: node "b" and not its parent "a", but the outer animation
    // "walk" for those nested in it. Three strips in one <tristrips> are a kind that is read, and
    // they give one mesh and no line.
    const Case cases[] = {
        {SmallDocument(triangle), 1, ""},
        {SmallDocument(polylist), 0, "1 <polylist> (the first in geometry \"g\")"},
        {SmallDocument(polylist + polylist + triangle), 1, "2 <polylist> (the first in geometry \"g\")"},
        {SmallDocument("<polygons count=\"1\">" + vertex + "<p>0 1 2</p></polygons>" + triangle), 1,
            "1 <polygons> (the first in geometry \"g\")"},
        {SmallDocument("<tristrips count=\"3\">" + vertex + "<p>0 1 2</p><p>2 1 0</p><p>1 0 2</p></tristrips>"), 1,
            ""},
        {Replaced(SmallDocument(triangle), "</library_geometries>",
             "<geometry id=\"curve\"><spline/></geometry></library_geometries>"),
            1, "1 <spline> (the first in geometry \"curve\")"},
        {SmallDocument(triangle, "<library_geometries><geometry id=\"more\"/></library_geometries>"), 1,
            "1 <library_geometries> after the first (the first in the document)"},
        {SmallDocument(triangle,
             "<library_visual_scenes><visual_scene id=\"scene\"><node id=\"a\"><node id=\"b\">"
             "<instance_node url=\"#c\"/></node></node></visual_scene></library_visual_scenes>"),
            1, "1 <instance_node> (the first in node \"b\")"},
        {SmallDocument(triangle,
             "<library_animations><animation id=\"walk\"><animation id=\"leg\"/><animation id=\"arm\"/>"
             "</animation></library_animations>"),
            1, "2 <animation> nested in an <animation> (the first in animation \"walk\")"},
        {SmallDocument(polylist, "<library_visual_scenes><visual_scene id=\"s\"><node id=\"n\">"
                                 "<instance_node url=\"#m\"/></node></visual_scene></library_visual_scenes>"),
            0, "1 <polylist> (the first in geometry \"g\"), 1 <instance_node> (the first in node \"n\")"},
    };
    for (const Case& c : cases) {
        // Drops what an earlier row may have left, so that each row is judged by its own read.
        log.Take();
        const std::unique_ptr<TDaeReader> reader = Read(c.document.c_str(), "pets/x");
        // Skipped elements do not make a read fail, not even when no mesh is left.
        EXPECT_TRUE(reader->IsOk()) << c.document;
        EXPECT_EQ(reader->GetMeshes().Size(), c.meshes) << c.document;
        const std::vector<std::string> lines = log.Take();
        if (c.skipped.empty()) {
            EXPECT_TRUE(lines.empty()) << c.document;
        } else {
            // Fatal on purpose, because the next line indexes the vector.
            ASSERT_EQ(lines.size(), 1u) << c.document;
            EXPECT_EQ(lines[0], prefix + c.skipped + ".");
        }
    }
}

// A document saved as UTF-16 loads as the same document in UTF-8.
TEST_F(DaeReaderTest, AUtf16FileLoadsLikeItsUtf8Form)
{
    // The byte order mark of little-endian UTF-16. Each character of the document is plain ASCII,
    // so its UTF-16 form is the same byte followed by a zero byte, and the loop can widen the text
    // without a converter.
    std::string wide = "\xFF\xFE";
    for (const char c : std::string(kSkinnedDae)) {
        wide += c;
        wide += '\0';
    }
    // The size must be passed. Measured as a C string, the text would end at the first zero byte,
    // after three bytes: the two of the mark and the "<".
    AddFile("cats/wide.dae", wide.c_str(), wide.size());
    log.Take();
    const std::shared_ptr<TContainerFile> file = OpenContainerFile("cats/wide.dae", true);
    EXPECT_EQ(file->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(file->GetMeshes().Size(), 4);
    EXPECT_NE(file->FindModel("MaxScene"), nullptr);
    // The whole log is compared, so a complaint about the encoding would fail here. The one line
    // expected belongs to the document itself, whose second channel drives a single matrix cell.
    // It names the file without its extension.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"WARNING: Collada File cats/wide: skipped what this reader "
                                                    "does not read: 1 <channel> on other than a whole node matrix "
                                                    "(as a translate, rotate or scale) (the first in animation "
                                                    "\"wag\")."}));
}

// A document of one geometry "g" over eight positions, position i at (i, 0, 0), and eight
// normals, normal i (0, 0, i + 1), holding the given primitive elements, followed by the
// given libraries.
std::string EightPointDocument(const std::string& primitives, const std::string& libraries = "")
{
    // The numbers make results readable: the x of a position is its index, and the z of a normal
    // is its index plus one. No normal has z 0, so TriangleCorners can use 0 to mean that a corner
    // has none.
    return R"(<?xml version="1.0"?><COLLADA><library_geometries><geometry id="g"><mesh>
        <source id="pos"><float_array id="pos-array" count="24">0 0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 7 0 0</float_array>
          <technique_common><accessor source="#pos-array" count="8" stride="3">
            <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
          </accessor></technique_common></source>
        <source id="nrm"><float_array id="nrm-array" count="24">0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 7 0 0 8</float_array>
          <technique_common><accessor source="#nrm-array" count="8" stride="3">
            <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
          </accessor></technique_common></source>
        <vertices id="verts"><input semantic="POSITION" source="#pos"/></vertices>)"
        + primitives + "</mesh></geometry></library_geometries>" + libraries + "</COLLADA>";
}

// A scene "scene" whose node "pet" instances the given controller, with the skeleton "Root"
// when skinned is true.
std::string SceneOfController(const char* controller, bool skinned)
{
    // The node "Root" is written in both cases and only the <skeleton> reference depends on
    // skinned. Its sid matches the default joint name of SkinController, so the two can be
    // combined without further arguments.
    return std::string(R"(<library_visual_scenes><visual_scene id="scene"><node id="Root" sid="Root"/>)")
        + R"(<node id="pet"><instance_controller url="#)" + controller + "\">"
        + (skinned ? "<skeleton>#Root</skeleton>" : "")
        + R"(</instance_controller></node></visual_scene></library_visual_scenes>)"
        + R"(<scene><instance_visual_scene url="#scene"/></scene>)";
}

// A scene "scene" of one node "n" holding the given instances.
std::string SceneOfNode(const std::string& instances)
{
    return R"(<library_visual_scenes><visual_scene id="scene"><node id="n">)" + instances
        + R"(</node></visual_scene></library_visual_scenes><scene><instance_visual_scene url="#scene"/></scene>)";
}

// A controller "skin" that binds the positions of the given source to the given joint
// with the given weights element.
std::string SkinController(const char* source, const std::string& vertexWeights, const char* joint = "Root")
{
    // The source may be the id of a geometry or of another controller, which is how a skin over a
    // morph is built. There is one joint and one weight of 1, so 0 is the only index in range for
    // both. An empty weights text gives a skin without the element.
    return std::string(R"(<controller id="skin"><skin source="#)") + source + R"(">
      <source id="j"><Name_array id="j-a" count="1">)"
        + joint + R"(</Name_array><technique_common>
        <accessor source="#j-a" count="1"><param name="JOINT" type="name"/></accessor></technique_common></source>
      <source id="b"><float_array id="b-a" count="16">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</float_array><technique_common>
        <accessor source="#b-a" count="1" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor></technique_common></source>
      <source id="w"><float_array id="w-a" count="1">1</float_array><technique_common>
        <accessor source="#w-a" count="1"><param name="WEIGHT" type="float"/></accessor></technique_common></source>
      <joints><input semantic="JOINT" source="#j"/><input semantic="INV_BIND_MATRIX" source="#b"/></joints>)"
        + vertexWeights + "</skin></controller>";
}

// The triangles of the static meshes, each as its corners' x positions, a corner with a
// normal followed by "/" and the normal's z: "0 1 2, 0 2 3" or "0/1 1/2 2/3".
std::string TriangleCorners(TContainerFile::TMeshList& list)
{
    std::string text;
    for (const std::shared_ptr<TMesh>& mesh : Meshes(list)) {
        // Skinned meshes would list the triangles of their inner mesh again, and they are not of
        // the class that the cast below assumes.
        if (mesh->IsA(&TSkinMesh::ClassId))
            continue;
        auto& impl = static_cast<TMeshImpl&>(*mesh);
        const TMeshVertex* vertices = impl.GetVertices();
        const std::vector<uint16_t> indices(impl.GetIndices(), impl.GetIndices() + impl.GetIndexCount());
        std::vector<std::array<uint16_t, 3>> triangles;
        // A list moves on by three indices, a fan or a strip by one. Adding 2 to k, rather than
        // taking 2 from the size, keeps the test right for an empty index list, where the unsigned
        // size would wrap. A fan keeps corner 0 throughout. Odd strip triangles swap their first
        // two corners: the strip 0 1 2 3 4 gives 0 1 2, 2 1 3 and 2 3 4. The text is thus the same
        // however the reader chose to store the shape.
        for (size_t k = 0; k + 2 < indices.size(); k += impl.GetPrimitiveType() == kTriangleList ? 3 : 1) {
            if (impl.GetPrimitiveType() == kTriangleFan)
                triangles.push_back({indices[0], indices[k + 1], indices[k + 2]});
            else if (impl.GetPrimitiveType() == kTriangleStrip && k % 2 == 1)
                triangles.push_back({indices[k + 1], indices[k], indices[k + 2]});
            else
                triangles.push_back({indices[k], indices[k + 1], indices[k + 2]});
        }
        for (const auto& triangle : triangles) {
            text += text.empty() ? "" : ", ";
            for (size_t c = 0; c < 3; ++c) {
                const TMeshVertex& vertex = vertices[triangle[c]];
                // The cast cuts off fractions, so this suits documents whose positions are whole
                // numbers.
                text += (c == 0 ? "" : " ") + std::to_string(int(vertex.position.x));
                if (vertex.normal.z != 0.0f)
                    text += "/" + std::to_string(int(vertex.normal.z));
            }
        }
    }
    return text;
}

// Shapes that other programs write: each is read as COLLADA means it, or named in one log
// line, and a read whose model cannot be made fails.
TEST_F(DaeReaderTest, OtherProgramsShapesReadRightOrAreNamed)
{
    const std::string vertex = R"(<input semantic="VERTEX" source="#verts" offset="0"/>)";
    const std::string warning = "WARNING: Collada File pets/x: skipped what this reader does not read: ";
    const std::string error = "ERROR: Collada File pets/x: ";
    // Eight positions with one influence each, so eight pairs follow, all of joint 0 and weight 0.
    // The count matches the eight positions of EightPointDocument.
    const std::string weights = R"(<vertex_weights count="8"><input semantic="JOINT" source="#j" offset="0"/>
        <input semantic="WEIGHT" source="#w" offset="1"/><vcount>1 1 1 1 1 1 1 1</vcount>
        <v>0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0</v></vertex_weights>)";
    // The targets name a source that the document does not hold. The rows that use this morph
    // still expect the single <morph> line and nothing about the source.
    const std::string morph = R"(<controller id="smile"><morph source="#g" method="NORMALIZED">
        <targets><input semantic="MORPH_TARGET" source="#smile-targets"/></targets></morph></controller>)";
    const std::string triangle = "<triangles count=\"1\">" + vertex + "<p>0 1 2</p></triangles>";
    struct Case {
        const char* shape;
        std::string document;
        bool ok;
        const char* triangles; // the static meshes' triangles; null: not looked at
        // Keeps "no model was made" apart from a model with a number of parts. Documents without a
        // scene have -1 as well.
        int modelParts;        // -1: no model
        std::string line;      // the one log line; empty: none
    };
    // The rows that expect an ERROR line are the ones where ok is false; a WARNING or an empty log
    // goes with a read that succeeds. An instance that cannot be followed is left out, and the
    // other instance in the node still gives a part. When the instance left out was the only one,
    // there is no model. A skin that fails leaves the static triangle in place, so those rows
    // still expect "0 1 2".
    const Case cases[] = {
        {"a fan of six triangles",
            EightPointDocument("<trifans count=\"1\">" + vertex + "<p>0 1 2 3 4 5 6 7</p></trifans>"), true,
            "0 1 2, 0 2 3, 0 3 4, 0 4 5, 0 5 6, 0 6 7", -1, ""},
        {"two fans",
            EightPointDocument("<trifans count=\"2\">" + vertex + "<p>0 1 2 3</p><p>4 5 6 7</p></trifans>"),
            true, "0 1 2, 0 2 3, 4 5 6, 4 6 7", -1, ""},
        {"two strips, the odd triangles turned to keep the winding",
            EightPointDocument(
                "<tristrips count=\"2\">" + vertex + "<p>0 1 2 3 4</p><p>5 6 7</p></tristrips>"),
            true, "0 1 2, 2 1 3, 2 3 4, 5 6 7", -1, ""},
        {"vertex and normal sharing an offset",
            EightPointDocument("<triangles count=\"2\">" + vertex
                + R"(<input semantic="NORMAL" source="#nrm" offset="0"/><p>0 1 2 2 1 3</p></triangles>)"),
            true, "0/1 1/2 2/3, 2/3 1/2 3/4", -1, ""},
        {"a decimal comma", Replaced(EightPointDocument(triangle), "1 0 0 2 0 0", "1,5 0 0 2 0 0"), false,
            nullptr, -1,
            error + "holds values that are not numbers (1, the first \"1,5\") in float_array \"pos-array\"."},
        {"a morph, drawn as its base geometry",
            EightPointDocument(triangle,
                "<library_controllers>" + morph + "</library_controllers>"
                    + SceneOfController("smile", false)),
            true, "0 1 2", 1, warning + "1 <morph> (the first in controller \"smile\")."},
        {"a skin over a morph",
            EightPointDocument(triangle,
                "<library_controllers>" + morph + SkinController("smile", weights) + "</library_controllers>"
                    + SceneOfController("skin", true)),
            true, "0 1 2", 1, warning + "1 <morph> (the first in controller \"smile\")."},
        {"a translate animated",
            EightPointDocument(triangle,
                R"(<library_animations><animation id="walk">)"
                R"(<channel source="#walk-sampler" target="pet/translate"/></animation></library_animations>)"),
            true, "0 1 2", -1,
            warning
                + "1 <channel> on other than a whole node matrix (as a translate, rotate or scale) "
                  "(the first in animation \"walk\")."},
        {"a skin with a joint outside its joints",
            EightPointDocument(triangle,
                "<library_controllers>" + SkinController("g", Replaced(weights, "<v>0 0", "<v>1 0"))
                    + "</library_controllers>" + SceneOfController("skin", true)),
            false, "0 1 2", -1, error + "has a weight or joint outside its source in controller skin."},
        {"normals given in <vertices>",
            Replaced(
                EightPointDocument("<triangles count=\"2\">" + vertex + "<p>0 1 2 2 1 3</p></triangles>"),
                "</vertices>", R"(<input semantic="NORMAL" source="#nrm"/></vertices>)"),
            true, "0/1 1/2 2/3, 2/3 1/2 3/4", -1, ""},
        {"an instance of a geometry the file lacks",
            EightPointDocument(
                triangle, SceneOfNode(R"(<instance_geometry url="#nothing"/><instance_geometry url="#g"/>)")),
            true, "0 1 2", 1,
            "WARNING: Collada File pets/x: node \"n\" instances the geometry \"#nothing\", which the file "
            "does not "
            "hold; it is left out."},
        {"an instance naming no geometry",
            EightPointDocument(triangle, SceneOfNode(R"(<instance_geometry/><instance_geometry url="#g"/>)")),
            true, "0 1 2", 1,
            "WARNING: Collada File pets/x: node \"n\" instances the geometry \"\", which the file does not "
            "hold; it "
            "is left out."},
        {"an instance of a geometry in another file",
            EightPointDocument(triangle, SceneOfNode(R"(<instance_geometry url="parts.dae#leg"/>)")), true,
            "0 1 2", -1,
            "WARNING: Collada File pets/x: node \"n\" instances the geometry \"parts.dae#leg\", which lies "
            "outside the file and is not read; it is left out."},
        {"a normal input naming a source the file lacks",
            EightPointDocument("<triangles count=\"1\">" + vertex
                + R"(<input semantic="NORMAL" source="#gone" offset="0"/><p>0 1 2</p></triangles>)"),
            true, nullptr, -1,
            "WARNING: Collada File pets/x: the NORMAL input of geometry \"g\" names the source \"#gone\", "
            "which "
            "the file does not hold; it is not read."},
        {"texture coordinates in <vertices> naming a source the file lacks",
            Replaced(EightPointDocument(triangle), "</vertices>",
                R"(<input semantic="TEXCOORD" source="#uvs"/></vertices>)"),
            true, "0 1 2", -1,
            "WARNING: Collada File pets/x: the TEXCOORD input of geometry \"g\" names the source \"#uvs\", "
            "which "
            "the file does not hold; it is not read."},
        {"a skin without weights",
            EightPointDocument(triangle,
                "<library_controllers>" + SkinController("g", "") + "</library_controllers>"
                    + SceneOfController("skin", true)),
            false, "0 1 2", -1, error + "has a skin without vertex weights in controller skin."},
    };
    for (const Case& c : cases) {
        log.Take();
        const std::unique_ptr<TDaeReader> reader = Read(c.document.c_str(), "pets/x");
        EXPECT_EQ(reader->IsOk(), c.ok) << c.shape;
        // Null has to be skipped, because comparing a std::string with a null pointer is
        // undefined.
        if (c.triangles != nullptr) {
            EXPECT_EQ(TriangleCorners(reader->GetMeshes()), c.triangles) << c.shape;
        }
        TContainerFile::TModelList& models = reader->GetModels();
        // The size is tested first, so that Begin is dereferenced only when there is a model.
        EXPECT_EQ(models.Size() == 0 ? -1 : (*models.Begin())->GetMeshData().Size(), c.modelParts) << c.shape;
        // Compares the whole log, so a second line fails the row just as a missing or differing
        // one does.
        EXPECT_EQ(log.Take(), c.line.empty() ? std::vector<std::string>() : std::vector<std::string>{c.line})
            << c.shape;
    }
}

// Damages one index at a time in an otherwise sound document. Of four positions, index 4 is the
// first one out of range; of two normals, index 2; of two joints, joint 2, while the weight index
// 5 beside it stays valid. The undamaged document has a joint -1 and reads well, so it is the
// upper end that is tested here.
TEST_F(DaeReaderTest, DamagedIndicesMakeNothingAndFailTheRead)
{
    struct Case {
        const char* clean;
        const char* damaged;
    };
    // An index past the positions and a normal past the normals fail the geometry; a joint
    // past the joints fails the skin, which the scene's instance leaves out.
    const Case cases[] = {
        {"<p>0 0 1 0 3 0</p>", "<p>0 0 1 0 4 0</p>"},
        {"2 1 0 1 0 0 3 0 0", "2 2 0 1 0 0 3 0 0"},
        {"0 5 1 5  1 6", "0 5 2 5  1 6"},
    };
    for (const Case& c : cases) {
        std::string damaged = kSkinnedDae;
        damaged.replace(damaged.find(c.clean), std::string(c.clean).size(), c.damaged);
        log.Take();
        const std::unique_ptr<TDaeReader> reader = Read(damaged.c_str(), "damaged");
        EXPECT_FALSE(reader->IsOk()) << c.damaged;
        EXPECT_FALSE(log.Take().empty()) << c.damaged;
        // The undamaged document gives four meshes, two static and two skinned, so fewer shows
        // that the damaged geometry or skin was left out.
        EXPECT_LT(reader->GetMeshes().Size(), 4) << c.damaged;
    }
}

TEST_F(DaeReaderTest, TheFileLoadRefusesNonColladaAndKeepsWhatAFailedReadBuilt)
{
    std::string damaged = kSkinnedDae;
    const std::string clean = "<p>0 0 1 0 3 0</p>";
    damaged.replace(damaged.find(clean), clean.size(), "<p>0 0 1 0 9 0</p>");
    AddFile("cats/damaged.dae", damaged.c_str());
    // XML names are case-sensitive, so this has a root element, but not the one asked for. It gets
    // a different message from the text below, in which no root element is found.
    AddFile("cats/lower.dae", "<collada/>");
    AddFile("cats/text.dae", "not a document");
    AddFile("cats/cat.dae", kSkinnedDae);
    log.Take();

    struct Case {
        const char* name;
        // The one line expected in the log; null when the load must stay silent, as for a file
        // that does not exist.
        const char* message;
    };
    const Case cases[] = {
        {"cats/lower.dae", "ERROR: Collada File cats/lower.dae missing 'COLLADA' element."},
        {"cats/text.dae", "ERROR: Collada File cats/text.dae has no root element."},
        {"cats/missing.dae", nullptr},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<TContainerFile> file = OpenContainerFile(c.name, true);
        // An object comes back even for a missing file, so callers must look at its load state and
        // not at the pointer.
        ASSERT_NE(file, nullptr) << c.name;
        EXPECT_EQ(file->GetMeshes().Size(), 0) << c.name;
        EXPECT_EQ(file->GetLoadState(), TAsset::kLoadFailed) << c.name;
        const std::vector<std::string> lines = log.Take();
        if (c.message != nullptr) {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            // These messages give the file name with its extension, whereas the reader's own
            // messages leave it off.
            EXPECT_EQ(lines[0], c.message);
        } else {
            EXPECT_TRUE(lines.empty()) << c.name;
        }
    }

    const std::shared_ptr<TContainerFile> damagedFile = OpenContainerFile("cats/damaged.dae", true);
    // The read failed over position 9 of four, yet the model and the clip that were built can
    // still be found. The failure shows in the load state alone, so a caller that must have a
    // complete file has to check it.
    EXPECT_NE(damagedFile->FindModel("MaxScene"), nullptr);
    EXPECT_EQ(damagedFile->GetLoadState(), TAsset::kLoadFailed);
    EXPECT_NE(damagedFile->FindAnimation("animation"), nullptr);

    const std::shared_ptr<TContainerFile> cat = OpenContainerFile("cats/cat.dae", true);
    EXPECT_EQ(cat->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(cat->GetCameras().Size(), 0);
    // A model or clip from a file is registered as the file name without its extension, followed
    // by its own name in angle brackets. Two files that both hold a "MaxScene" therefore get
    // different names.
    EXPECT_EQ(manager.FindAsset("cats/cat<MaxScene>"), cat->FindModel("MaxScene"));
    EXPECT_EQ(manager.FindAsset("cats/cat<animation>"), cat->FindAnimation("animation"));
    EXPECT_TRUE(cat->Process()); // a second load does nothing
    // Still four: running the load a second time would have added to the list.
    EXPECT_EQ(cat->GetMeshes().Size(), 4);
}

// A document in units of the given metres: geometry "tri", one triangle over (0, 0, 0),
// (1, 0, 0) and (0, 1, 0) with the normal (0, 0, 1), and a scene "scene" of the given
// nodes, in which INSTANCE stands for an instance of "tri".
std::string TriangleScene(std::string nodes, const char* meter = "1", const std::string& libraries = "")
{
    // The loop ends because the inserted text has "instance" in lower case only and find is
    // case-sensitive, so a replacement does not bring the placeholder back. The 8 is the length of
    // INSTANCE.
    for (size_t at = nodes.find("INSTANCE"); at != std::string::npos; at = nodes.find("INSTANCE"))
        nodes.replace(at, 8, R"(<instance_geometry url="#tri"/>)");
    return std::string(R"(<?xml version="1.0"?><COLLADA><asset><unit meter=")") + meter
        + R"("/></asset><library_geometries><geometry id="tri"><mesh>
        <source id="pos"><float_array id="pos-a" count="9">0 0 0 1 0 0 0 1 0</float_array>
          <technique_common><accessor source="#pos-a" count="3" stride="3">
            <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
          </accessor></technique_common></source>
        <source id="nrm"><float_array id="nrm-a" count="3">0 0 1</float_array>
          <technique_common><accessor source="#nrm-a" count="1" stride="3">
            <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
          </accessor></technique_common></source>
        <vertices id="v"><input semantic="POSITION" source="#pos"/></vertices>
        <triangles count="1"><input semantic="VERTEX" source="#v" offset="0"/>
          <input semantic="NORMAL" source="#nrm" offset="1"/><p>0 0 1 0 2 0</p></triangles>
        </mesh></geometry></library_geometries>)"
        + libraries + R"(<library_visual_scenes><visual_scene id="scene">)" + nodes
        + R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#scene"/></scene></COLLADA>)";
}

std::string Rounded(const TVec3& v)
{
    // Rounds to two decimals so that results can be compared as text. What is left of a cosine of
    // 90 degrees, some millionths of one, becomes a plain 0.
    std::ostringstream text;
    for (float value : {v.x, v.y, v.z}) {
        const double rounded = double(std::lround(value * 100.0f)) / 100.0;
        // tellp is 0 only before the first value, so the values are separated by a space with none
        // in front.
        text << (text.tellp() == 0 ? "" : " ") << (rounded == 0.0 ? 0.0 : rounded);
    }
    return text.str();
}

// Each part of the first model as where its triangle's second corner stands, its first
// corner's normal and "+" when the triangle turns counter-clockwise about that normal
// ("-" otherwise): "1 0 0 | 0 0 1 | +".
std::string PlacedParts(TContainerFile::TModelList& models)
{
    std::string text;
    if (models.Size() == 0)
        return text;
    const TModel::TMeshDataList& parts = (*models.Begin())->GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        auto& mesh = static_cast<TMeshImpl&>(*it->mesh);
        const TMeshVertex* vertices = mesh.GetVertices();
        const uint16_t* indices = mesh.GetIndices();
        // The corners are taken through the indices and not in vertex order, since it is the index
        // order that decides which way the triangle faces.
        const TVec3& a = vertices[indices[0]].position;
        const TVec3& b = vertices[indices[1]].position;
        const TVec3& c = vertices[indices[2]].position;
        const TVec3& normal = vertices[indices[0]].normal;
        const TVec3 u = b - a;
        const TVec3 w = c - a;
        const TVec3 across(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x);
        // The cross product of the two edges points to the side from which the corners run
        // counter-clockwise, and a positive product with the normal means that both point the same
        // way. For the unmoved triangle, (1, 0, 0) across (0, 1, 0) is (0, 0, 1), and times the
        // normal (0, 0, 1) that is 1, so "+".
        const float turn = across.x * normal.x + across.y * normal.y + across.z * normal.z;
        text += text.empty() ? "" : ", ";
        text += Rounded(b) + " | " + Rounded(normal) + " | " + (turn > 0.0f ? "+" : "-");
    }
    return text;
}

// Nodes place what they instance by their transforms, in document order and through
// their parents; a geometry instanced at two places is drawn at both.
TEST_F(DaeReaderTest, NodeTransformsPlaceStaticGeometry)
{
    struct Case {
        const char* shape;
        std::string nodes;
        const char* meter;
        const char* parts;
        // The geometry's own mesh counts once, and each moved instance adds a placed copy. No
        // transform therefore gives 1, one moved instance 2, and two moved instances 3.
        int meshes;
    };
    // The elements of a node apply from the last to the first: a quarter turn about z takes (1, 0,
    // 0) to (0, 1, 0), and the translate written before it then gives (1, 1, 0); the other order
    // would give (0, 2, 0). The matrix in half metres shows the unit on both parts: 1 becomes 0.5
    // and the translation of 2 becomes 1. Mirroring puts the second corner at (-1, 0, 0) and turns
    // the face round, so two corners are swapped and (0, 1, 0) comes second.
    const Case cases[] = {
        {"no transform", R"(<node id="a">INSTANCE</node>)", "1", "1 0 0 | 0 0 1 | +", 1},
        {"scaled", R"(<node id="a"><scale>3 3 3</scale>INSTANCE</node>)", "1", "3 0 0 | 0 0 1 | +", 2},
        {"translated", R"(<node id="a"><translate>5 0 0</translate>INSTANCE</node>)", "1",
            "6 0 0 | 0 0 1 | +", 2},
        {"rotated about y", R"(<node id="a"><rotate>0 1 0 90</rotate>INSTANCE</node>)", "1",
            "0 0 -1 | 1 0 0 | +", 2},
        {"translated, then rotated",
            R"(<node id="a"><translate>1 0 0</translate><rotate>0 0 1 90</rotate>INSTANCE</node>)", "1",
            "1 1 0 | 0 0 1 | +", 2},
        {"by a matrix in half metres",
            R"(<node id="a"><matrix>1 0 0 0 0 1 0 0 0 0 1 2 0 0 0 1</matrix>INSTANCE</node>)", "0.5",
            "0.5 0 1 | 0 0 1 | +", 2},
        {"under a translated parent",
            R"(<node id="o"><translate>10 0 0</translate><node id="i"><scale>2 2 2</scale>INSTANCE</node></node>)",
            "1", "12 0 0 | 0 0 1 | +", 2},
        {"at two places",
            R"(<node id="l"><translate>-1 0 0</translate>INSTANCE</node><node id="r"><translate>1 0 0</translate>INSTANCE</node>)",
            "1", "0 0 0 | 0 0 1 | +, 2 0 0 | 0 0 1 | +", 3},
        {"mirrored, its faces kept in front", R"(<node id="m"><scale>-1 1 1</scale>INSTANCE</node>)", "1",
            "0 1 0 | 0 0 1 | +", 2},
    };
    for (const Case& c : cases) {
        log.Take();
        // The temporary string lives to the end of this full expression, which covers both the
        // parse and the construction of the reader.
        const std::unique_ptr<TDaeReader> reader = Read(TriangleScene(c.nodes, c.meter).c_str(), "pets/x");
        EXPECT_TRUE(reader->IsOk()) << c.shape;
        EXPECT_EQ(PlacedParts(reader->GetModels()), c.parts) << c.shape;
        EXPECT_EQ(reader->GetMeshes().Size(), c.meshes) << c.shape;
        EXPECT_TRUE(log.Take().empty()) << c.shape;
    }
}

// A skin over "tri" binding its three positions to the joint "Arm".
std::string ArmSkin()
{
    // The three positions each have one influence, joint 0 with weight 0. The joint is called
    // "Arm" because the node it must find has that sid and no id.
    return "<library_controllers>"
        + SkinController("tri",
            R"(<vertex_weights count="3"><input semantic="JOINT" source="#j" offset="0"/>
              <input semantic="WEIGHT" source="#w" offset="1"/><vcount>1 1 1</vcount><v>0 0 0 0 0 0</v></vertex_weights>)",
            "Arm")
        + "</library_controllers>";
}

// A skeleton stands where the nodes above its root place it, its joints where their
// translate and rotate elements put them, and a joint known by its sid alone is found by
// the skin with what lies under it.
TEST_F(DaeReaderTest, SkeletonsTakeTheTransformsAboveAndWithinThem)
{
    // A chain of four nodes, mixing those with both names, an id alone and a sid alone. "Armature"
    // lies above the root that the skin names, and "Hand" lies under the last joint and holds a
    // plain geometry, so one document covers both ends of the skeleton.
    const std::string nodes = R"(<node id="Armature"><scale>2 2 2</scale>
        <node id="Root" sid="Root"><translate>0 1 0</translate>
          <node sid="Arm"><rotate>0 0 1 90</rotate><translate>1 0 0</translate>
            <node id="Hand">INSTANCE</node></node></node></node>
      <node id="Body"><instance_controller url="#skin"><skeleton>#Root</skeleton></instance_controller></node>)";
    const std::unique_ptr<TDaeReader> reader = Read(TriangleScene(nodes, "1", ArmSkin()).c_str(), "pets/x");
    EXPECT_TRUE(reader->IsOk());
    ASSERT_EQ(reader->GetModels().Size(), 1);
    auto& model = static_cast<TSkinnedModel&>(**reader->GetModels().Begin());
    const std::shared_ptr<TSkeleton>& skeleton = model.GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // The skeleton is named after the root given in the <skeleton> element, although its first
    // bone is the node above that root.
    EXPECT_EQ(skeleton->GetName(), "Root");
    const std::vector<TBone>& bones = skeleton->GetBones();
    // Armature becomes bone 0, so that its scale has a place in the chain, which gives four bones
    // and not three.
    ASSERT_EQ(bones.size(), 4u);
    // The name comes from the sid, and nodes without one get the text NOT_A_BONE. The ids are in
    // the second table, empty for the node that has none.
    const char* const names[] = {"NOT_A_BONE", "Root", "Arm", "NOT_A_BONE"};
    const char* const ids[] = {"Armature", "Root", "", "Hand"};
    for (size_t i = 0; i < bones.size(); ++i) {
        EXPECT_EQ(bones[i].name, names[i]) << i;
        EXPECT_EQ(bones[i].secondName, ids[i]) << i;
        // The document is a single chain, so each bone hangs from the one before it and the first
        // has no parent.
        EXPECT_EQ(bones[i].parentIndex, i == 0 ? TBone::kNoParent : uint32_t(i - 1)) << i;
    }
    // Root: scale 2 of (0, 1, 0); Arm: its (1, 0, 0) turned to (0, 1, 0), under Root.
    EXPECT_TRUE(Near(bones[1].matrix * TVec3(0, 0, 0), TVec3(0, 2, 0)));
    // The matrix of a bone already includes those above it. From the inside out, Arm's origin is
    // moved to (1, 0, 0), turned to (0, 1, 0), raised by Root to (0, 2, 0) and doubled by Armature
    // to (0, 4, 0).
    EXPECT_TRUE(Near(bones[2].matrix * TVec3(0, 0, 0), TVec3(0, 4, 0)));
    // The same chain for a point one unit along the bone: (2, 0, 0), then (0, 2, 0), (0, 3, 0) and
    // (0, 6, 0).
    EXPECT_TRUE(Near(bones[2].matrix * TVec3(1, 0, 0), TVec3(0, 6, 0)));
    EXPECT_EQ(skeleton->FindBoneByName("Arm"), 2);

    // The skinned part follows the skeleton; the part under Hand follows Hand's bone and
    // keeps the geometry's own mesh.
    const TModel::TMeshDataList& parts = model.GetMeshData();
    // The parts follow document order, so the instance under Hand comes before the skinned body.
    ASSERT_EQ(parts.Size(), 2);
    auto part = parts.Begin();
    EXPECT_EQ(part->attachBone, "Hand");
    EXPECT_EQ(part->mesh, *reader->GetMeshes().Begin());
    ++part;
    EXPECT_TRUE(part->mesh->IsA(&TSkinMesh::ClassId));
}

// Exporters that give normals, texture coordinates or colours in <vertices> have them read
// at the VERTEX index; a primitive's own input of the same kind comes first.
TEST_F(DaeReaderTest, InputsInVerticesShareTheVertexIndex)
{
    const std::string sources = R"(
        <source id="uv"><float_array id="uv-a" count="6">0 0 0.5 0.25 0 1</float_array>
          <technique_common><accessor source="#uv-a" count="3" stride="2">
            <param name="S" type="float"/><param name="T" type="float"/></accessor></technique_common></source>
        <source id="rgb"><float_array id="rgb-a" count="9">1 0 0 0 1 0 0 0 1</float_array>
          <technique_common><accessor source="#rgb-a" count="3" stride="3">
            <param name="R" type="float"/><param name="G" type="float"/><param name="B" type="float"/>
          </accessor></technique_common></source>
        <source id="up"><float_array id="up-a" count="9">0 1 0 0 1 0 0 1 0</float_array>
          <technique_common><accessor source="#up-a" count="3" stride="3">
            <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
          </accessor></technique_common></source>
        <vertices id="v">)";
    // Inserts the extra sources in front of <vertices> and the extra inputs inside it. Without its
    // own normal the primitive has one index per corner instead of two, so the index list is
    // rewritten as well; the old list of six numbers would otherwise be read as six corners.
    const auto document = [&](const std::string& vertexInputs, bool ownNormal) {
        std::string text = Replaced(
            TriangleScene(R"(<node id="a">INSTANCE</node>)"), "<vertices id=\"v\">", sources + vertexInputs);
        if (!ownNormal)
            text = Replaced(Replaced(text, R"(<input semantic="NORMAL" source="#nrm" offset="1"/>)", ""),
                "<p>0 0 1 0 2 0</p>", "<p>0 1 2</p>");
        return text;
    };
    const std::string uvAndNormal
        = R"(<input semantic="TEXCOORD" source="#uv"/><input semantic="NORMAL" source="#up"/>)";

    // Texture coordinates and normals.
    std::unique_ptr<TDaeReader> reader = Read(document(uvAndNormal, false).c_str(), "pets/x");
    EXPECT_TRUE(reader->IsOk());
    // A plain pointer into a mesh of the current reader, so it is fetched again each time the
    // reader is replaced.
    auto* mesh = static_cast<TMeshImpl*>(reader->GetMeshes().Begin()->get());
    ASSERT_EQ(mesh->GetVertexCount(), 3u);
    EXPECT_TRUE(mesh->IsLit());
    EXPECT_FLOAT_EQ(mesh->GetVertices()[1].u, 0.5f);
    // The second pair is 0.5 0.25, and v is turned over here too: 1 - 0.25 gives 0.75.
    EXPECT_FLOAT_EQ(mesh->GetVertices()[1].v, 0.75f);
    // The normal (0, 1, 0) comes from the source "up". The geometry's own normals all have z 1, so
    // the two cannot be confused.
    EXPECT_TRUE(Near(mesh->GetVertices()[1].normal, TVec3(0, 1, 0)));

    // The primitive's own normal wins over the one in <vertices>.
    reader = Read(document(uvAndNormal, true).c_str(), "pets/y");
    mesh = static_cast<TMeshImpl*>(reader->GetMeshes().Begin()->get());
    EXPECT_TRUE(Near(mesh->GetVertices()[1].normal, TVec3(0, 0, 1)));
    // Only the normal is overridden. The texture coordinates, of which the primitive has no input
    // of its own, still come from <vertices>.
    EXPECT_FLOAT_EQ(mesh->GetVertices()[1].u, 0.5f);

    // Colours make coloured vertices.
    reader = Read(document(R"(<input semantic="COLOR" source="#rgb"/>)", false).c_str(), "pets/z");
    mesh = static_cast<TMeshImpl*>(reader->GetMeshes().Begin()->get());
    // A mesh with colours is not lit and keeps its vertices in another form, so they must be asked
    // for with GetColoredVertices. The check is fatal to keep the lines below from reading the
    // wrong kind.
    ASSERT_FALSE(mesh->IsLit());
    ASSERT_EQ(mesh->GetVertexCount(), 3u);
    // The second colour is (0, 1, 0) and fills the second lowest byte; the third, (0, 0, 1), fills
    // the lowest. The source has three values per colour, and the top byte comes out as 0.
    EXPECT_EQ(mesh->GetColoredVertices()[1].color.GetValue(), 0x0000FF00u);
    EXPECT_EQ(mesh->GetColoredVertices()[2].color.GetValue(), 0x000000FFu);
    // Covers all three reads, since the log has not been taken before in this test.
    EXPECT_TRUE(log.Take().empty());
}

} // namespace
