/*
 * Writes a rigged pet as COLLADA text: a material, two skinned meshes, the bone tree and, for a
 * clip, matrix keys for the bones that move. Both kinds of document go through WriteScene, which
 * leaves the root element open so that animations can follow before the closing tag. The outline
 * shell and the skin share triangles, weights and skeleton. Ids tie the sections together,
 * controllers naming geometries and scene nodes naming controllers, so a change to one must be
 * made in the others.
 */
#include "tools/models/TPetModelWriter.h"

#include "tools/common/Palette.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace VeltTools {

using VgArt::TPoint3;

namespace {

constexpr float kKeysPerSecond = 12.0f;

// Values kept to four decimals (three for directions and texture places, finer than a
// texel): the documents stay short and read the same everywhere.
float Rounded(float value, float steps = 10000.0f)
{
    const float rounded = std::round(value * steps) / steps;
    // Negative zero compares equal to zero, so this turns it into a plain 0 before it can be
    // printed as -0.
    return rounded == 0.0f ? 0.0f : rounded;
}

TVec Rounded(const TPoint3& p, float steps = 10000.0f)
{
    return {Rounded(p.x, steps), Rounded(p.y, steps), Rounded(p.z, steps)};
}

// A column-vector matrix: rotation r with translation t, written row by row.
void WriteMatrix(std::ostringstream& out, const TRotation& r, const TPoint3& t)
{
    const std::vector<float> values = {Rounded(r[0]), Rounded(r[1]), Rounded(r[2]), Rounded(t.x), Rounded(r[3]),
        Rounded(r[4]), Rounded(r[5]), Rounded(t.y), Rounded(r[6]), Rounded(r[7]), Rounded(r[8]), Rounded(t.z), 0, 0,
        0, 1};
    for (size_t i = 0; i < values.size(); ++i)
        out << (i == 0 ? "" : " ") << values[i];
}

// Stands for the bind pose too: bones have no rotation there, so a bind matrix is a translation
// alone.
const TRotation kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The diffuse colour the family shows where no skin texture is given.
TMaterialColour ColourOf(VgArt::TPetFamily family)
{
    // Set up front so that a value outside the cases still gives a colour.
    VgArt::TRgb colour = VgArt::kPeach;
    switch (family) {
    case VgArt::TPetFamily::kCat:
        colour = VgArt::kPeach;
        break;
    case VgArt::TPetFamily::kDoberman:
        colour = VgArt::Shade(VgArt::kLavender, -0.3);
        break;
    case VgArt::TPetFamily::kShepherd:
        colour = VgArt::kButter;
        break;
    case VgArt::TPetFamily::kPug:
        colour = VgArt::kCream;
        break;
    case VgArt::TPetFamily::kRabbit:
        colour = VgArt::kLavender;
        break;
    case VgArt::TPetFamily::kSkunk:
        colour = VgArt::Shade(VgArt::kOutline, 0.2);
        break;
    case VgArt::TPetFamily::kMouse:
        colour = VgArt::kSky;
        break;
    }
    return {"Fur", float(colour.r), float(colour.g), float(colour.b)};
}

using TMeshPart = TPetModelWriter::TMeshPart;

// The outline shell first: the skin is drawn over it.
const TMeshPart kDrawOrder[] = {TMeshPart::kRim, TMeshPart::kSkin};

// The prefix of all ids of the part; the two must differ, as an XML id may occur once in a
// document.
std::string PartId(TMeshPart part)
{
    return part == TMeshPart::kRim ? "PetRim" : "Pet";
}

// Both sides are in the rig's own units, before placement, so the tolerance does not depend on the
// scale.
bool IsBindTransform(const TBoneTransform& transform, const TPoint3& offset)
{
    for (size_t i = 0; i < 9; ++i) {
        if (std::fabs(transform.rotation[i] - kIdentity[i]) > 1e-4f)
            return false;
    }
    return VgArt::Length(transform.translation - offset) < 1e-4f;
}

} // namespace

TPetModelWriter::TPetModelWriter(
    VgArt::TPetFamily family, bool withTongue, size_t triangles, TModelPlacement placement)
    : TPetModelWriter(VgArt::TPetAnatomy::Of(family, withTongue), triangles, placement)
{}

// Members are initialised in the order the class declares them, so the anatomy must be declared
// before the rig and the mesh, and the rig before the motions. The motions get the origin height
// in unplaced units, hence the division by the scale, which must not be zero: height 50 at scale
// 100 becomes 0.5, the height that Placed puts at 0.
TPetModelWriter::TPetModelWriter(const VgArt::TPetAnatomy& anatomy, size_t triangles, TModelPlacement placement)
    : m_anatomy(anatomy),
      m_rig(m_anatomy),
      m_motions(m_rig, TPoint3{0.0f, placement.originHeight / placement.scale, 0.0f}),
      m_mesh(TPetSkinMesh::Build(m_anatomy, triangles)),
      m_colour(ColourOf(anatomy.Family())),
      m_placement(placement)
{}

TPoint3 TPetModelWriter::Placed(const TPoint3& point) const
{
    return point * m_placement.scale - TPoint3{0.0f, m_placement.originHeight, 0.0f};
}

TPoint3 TPetModelWriter::PlacedOffset(int bone, const TPoint3& offset) const
{
    // An offset from a parent bone already carries the parent's lowering, so the shift is applied
    // at the root alone; applied at every level, it would add up down the chain.
    return VgArt::PetBoneParent(bone) < 0 ? Placed(offset) : offset * m_placement.scale;
}

std::string TPetModelWriter::ModelDocument() const
{
    std::ostringstream out;
    WriteScene(out);
    out << "</COLLADA>\n";
    return out.str();
}

std::string TPetModelWriter::ClipDocument(TPetMotion motion) const
{
    std::ostringstream out;
    WriteScene(out);
    WriteAnimation(out, motion);
    out << "</COLLADA>\n";
    return out.str();
}

void TPetModelWriter::WriteScene(std::ostringstream& out) const
{
    out << ColladaHeader();
    WriteMaterialLibraries(out, {&m_colour});
    out << "<library_geometries>\n";
    for (TMeshPart part : kDrawOrder)
        WriteGeometry(out, part);
    out << "</library_geometries>\n<library_controllers>\n";
    for (TMeshPart part : kDrawOrder)
        WriteController(out, part);
    out << "</library_controllers>\n<library_visual_scenes><visual_scene id=\"MaxScene\" name=\"MaxScene\">\n";
    // Asks for the bones without a parent; the rest follow by recursion.
    WriteNodes(out, -1);
    for (TMeshPart part : kDrawOrder) {
        const std::string id = PartId(part);
        // The skeleton element names the node where the search for joints starts, so the hips must
        // be above every weighted bone. The material symbol must match the one on the triangles in
        // WriteGeometry.
        out << "<node id=\"" << id << "Mesh\" name=\"" << id << "Mesh\">\n<instance_controller url=\"#" << id
            << "-skin\"><skeleton>#" << VgArt::PetBoneName(VgArt::kHips)
            << "</skeleton><bind_material><technique_common><instance_material symbol=\"" << m_colour.id
            << "\" target=\"#" << m_colour.id
            << "-material\"/></technique_common></bind_material></instance_controller>\n</node>\n";
    }
    out << "</visual_scene></library_visual_scenes>\n<scene><instance_visual_scene "
           "url=\"#MaxScene\"/></scene>\n";
}

void TPetModelWriter::WriteGeometry(std::ostringstream& out, TMeshPart part) const
{
    // The outline shell is the skin pushed out along its normals, lit like the skin; every
    // corner takes the skin picture's outline colour.
    const bool rim = part == TMeshPart::kRim;
    std::vector<TVec> positions, normals;
    // The rim is added after placing, so kRimWidth is in placed units and does not change with the
    // scale. Corners keep their order, which the weights in WriteController depend on.
    for (size_t i = 0; i < m_mesh.positions.size(); ++i)
        positions.push_back(
            Rounded(Placed(m_mesh.positions[i]) + (rim ? m_mesh.normals[i] * kRimWidth : TPoint3{})));
    for (const TPoint3& n : m_mesh.normals)
        normals.push_back(Rounded(n, 1000.0f));
    // COLLADA counts t from the picture's bottom row.
    std::vector<std::array<float, 2>> corners = m_mesh.texcoords;
    // One shared texture place serves the whole shell; its triangles all refer to index 0.
    if (rim)
        corners = {{VgArt::kRimTexcoord, VgArt::kRimTexcoord}};
    std::vector<float> texcoords;
    for (const std::array<float, 2>& uv : corners)
        texcoords.insert(texcoords.end(), {Rounded(uv[0], 1000.0f), Rounded(1.0f - uv[1], 1000.0f)});
    const std::string id = PartId(part);
    out << "<geometry id=\"" << id << "\"><mesh>\n";
    WriteVectorSource(out, id + "-positions", positions);
    WriteVectorSource(out, id + "-normals", normals);
    out << "<source id=\"" << id << "-texcoords\"><float_array id=\"" << id << "-texcoords-array\" count=\""
        << texcoords.size() << "\">";
    WriteFloats(out, texcoords);
    out << "</float_array><technique_common><accessor source=\"#" << id << "-texcoords-array\" count=\""
        << corners.size()
        << "\" stride=\"2\"><param name=\"S\" type=\"float\"/><param name=\"T\" type=\"float\"/>"
        << "</accessor></technique_common></source>\n<vertices id=\"" << id
        << "-vertices\"><input semantic=\"POSITION\" source=\"#" << id
        << "-positions\"/></vertices>\n<triangles material=\"" << m_colour.id << "\" count=\""
        << m_mesh.triangles.size() << "\"><input semantic=\"VERTEX\" source=\"#" << id
        << "-vertices\" offset=\"0\"/><input semantic=\"NORMAL\" source=\"#" << id
        << "-normals\" offset=\"1\"/><input semantic=\"TEXCOORD\" source=\"#" << id
        << "-texcoords\" offset=\"2\" set=\"0\"/><p>";
    // The shop's camera looks down a y-down orthographic view and drops clockwise triangles;
    // that view mirrors the picture, so the triangles go clockwise seen from outside for the
    // near side of the animal to be the one kept. The shell winds the same way: the skin,
    // drawn after it, covers all of it but a rim round the animal and the gaps between legs.
    bool first = true;
    for (size_t t = 0; t < m_mesh.triangles.size(); ++t) {
        const std::array<int, 3>& triangle = m_mesh.triangles[t];
        for (int k : {0, 2, 1}) {
            // Each corner is three indices, in the order of the input offsets. Position and normal
            // share a number, while texture places have their own, so one corner can have
            // different places in different triangles. On the rim, triangle {4, 7, 9} is written
            // as 4 4 0 9 9 0 7 7 0.
            out << (first ? "" : " ") << triangle[size_t(k)] << ' ' << triangle[size_t(k)] << ' '
                << (rim ? 0 : m_mesh.texcoordCorners[t][size_t(k)]);
            first = false;
        }
    }
    out << "</p></triangles>\n</mesh></geometry>\n";
}

void TPetModelWriter::WriteController(std::ostringstream& out, TMeshPart part) const
{
    const std::string id = PartId(part);
    out << "<controller id=\"" << id << "-skin\"><skin source=\"#" << id << "\">\n"
        << "<bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>\n"
        << "<source id=\"" << id << "-joints\"><Name_array id=\"" << id << "-joints-array\" count=\""
        << VgArt::kPetBoneCount << "\">";
    // A bone's place in this list is the joint number used in v, so the loop must run in the order
    // of bone numbers.
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone)
        out << (bone == 0 ? "" : " ") << VgArt::PetBoneName(bone);
    out << "</Name_array><technique_common><accessor source=\"#" << id << "-joints-array\" count=\""
        << VgArt::kPetBoneCount
        << "\"><param name=\"JOINT\" type=\"name\"/></accessor></technique_common></source>\n"
        << "<source id=\"" << id << "-binds\"><float_array id=\"" << id << "-binds-array\" count=\""
        << 16 * VgArt::kPetBoneCount << "\">";
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone) {
        out << (bone == 0 ? "" : "\n");
        // The inverse of a plain translation is its negative, so this matrix takes a corner from
        // model space to the joint's own space: a joint placed at height 30 gets -30.
        WriteMatrix(out, kIdentity, Placed(m_anatomy.Joint(bone)) * -1.0f);
    }
    out << "</float_array><technique_common><accessor source=\"#" << id << "-binds-array\" count=\""
        << VgArt::kPetBoneCount
        << "\" stride=\"16\"><param name=\"TRANSFORM\" type=\"float4x4\"/></accessor></technique_common></source>\n";
    std::vector<float> weights;
    std::ostringstream vcount, v;
    // vcount holds the number of influences per corner and v the pairs of bone and weight index.
    // If the first corner has bones 3 and 5, vcount starts with 2 and v with 3 0 5 1.
    for (size_t i = 0; i < m_mesh.influences.size(); ++i) {
        vcount << (i == 0 ? "" : " ") << m_mesh.influences[i].size();
        for (const TPetSkinMesh::TInfluence& influence : m_mesh.influences[i]) {
            v << (weights.empty() ? "" : " ") << influence.bone << ' ' << weights.size();
            weights.push_back(influence.weight);
        }
    }
    out << "<source id=\"" << id << "-weights\"><float_array id=\"" << id << "-weights-array\" count=\""
        << weights.size() << "\">";
    WriteFloats(out, weights);
    out << "</float_array><technique_common><accessor source=\"#" << id << "-weights-array\" count=\""
        << weights.size() << "\"><param name=\"WEIGHT\" type=\"float\"/></accessor></technique_common></source>\n"
        << "<joints><input semantic=\"JOINT\" source=\"#" << id
        << "-joints\"/><input semantic=\"INV_BIND_MATRIX\" source=\"#" << id
        << "-binds\"/></joints>\n<vertex_weights count=\"" << m_mesh.influences.size()
        << "\"><input semantic=\"JOINT\" source=\"#" << id << "-joints\" offset=\"0\"/><input semantic=\"WEIGHT\" source=\"#"
        << id << "-weights\" offset=\"1\"/>\n<vcount>" << vcount.str() << "</vcount>\n<v>" << v.str()
        << "</v></vertex_weights>\n</skin></controller>\n";
}

void TPetModelWriter::WriteNodes(std::ostringstream& out, int parent) const
{
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone) {
        // Children are written inside the still open node of their parent, so that their matrices
        // act relative to it. The recursion ends only if the parents form no loop.
        if (VgArt::PetBoneParent(bone) != parent)
            continue;
        const char* name = VgArt::PetBoneName(bone);
        out << "<node id=\"" << name << "\" sid=\"" << name << "\" type=\"JOINT\"><matrix>";
        // Summed down the chain, these offsets must give the placed joints that WriteController
        // inverts, or the mesh would be distorted at rest.
        WriteMatrix(out, kIdentity, PlacedOffset(bone, m_rig.BindOffset(bone)));
        out << "</matrix>\n";
        WriteNodes(out, bone);
        out << "</node>\n";
    }
}

void TPetModelWriter::WriteAnimation(std::ostringstream& out, TPetMotion motion) const
{
    const float seconds = m_motions.Seconds(motion);
    // One key more than there are intervals: 1 second gives 12 intervals and 13 keys. There are at
    // least two, because the phase and the times divide by keys - 1.
    const int keys = std::max(2, int(std::lround(seconds * kKeysPerSecond)) + 1);
    std::vector<TPetPose> poses;
    // The phase runs from 0 to 1 with both ends included. Poses are worked out once and used for
    // all bones.
    for (int key = 0; key < keys; ++key)
        poses.push_back(m_motions.Pose(motion, float(key) / float(keys - 1)));
    out << "<library_animations>\n";
    for (int bone = 0; bone < VgArt::kPetBoneCount; ++bone) {
        std::vector<float> times;
        std::ostringstream matrices;
        // The hips get an animation even when they rest, so a clip has at least one.
        bool moves = bone == VgArt::kHips;
        for (int key = 0; key < keys; ++key) {
            const TBoneTransform local = m_rig.LocalTransform(poses[size_t(key)], bone);
            // One key away from the bind pose is enough; all keys are then written, so a bone has
            // as many matrices as times.
            moves = moves || !IsBindTransform(local, m_rig.BindOffset(bone));
            // With 1 second and 13 keys, key 6 falls at 0.5 and the last at 1.
            times.push_back(Rounded(seconds * float(key) / float(keys - 1)));
            matrices << (key == 0 ? "" : "\n");
            // Uses the same placement as the resting matrices in WriteNodes, so that still and
            // moving bones agree.
            WriteMatrix(matrices, local.rotation, PlacedOffset(bone, local.translation));
        }
        // A bone that keeps its bind pose needs no channel.
        if (!moves)
            continue;
        const std::string id = VgArt::PetBoneName(bone);
        out << "<animation id=\"" << id << "-anim\">\n<source id=\"" << id << "-time\"><float_array id=\"" << id
            << "-time-array\" count=\"" << keys << "\">";
        WriteFloats(out, times);
        out << "</float_array><technique_common><accessor source=\"#" << id << "-time-array\" count=\"" << keys
            << "\"><param name=\"TIME\" type=\"float\"/></accessor></technique_common></source>\n"
            << "<source id=\"" << id << "-pose\"><float_array id=\"" << id << "-pose-array\" count=\"" << 16 * keys
            << "\">" << matrices.str() << "</float_array><technique_common><accessor source=\"#" << id
            << "-pose-array\" count=\"" << keys
            << "\" stride=\"16\"><param name=\"TRANSFORM\" type=\"float4x4\"/></accessor></technique_common></source>\n"
            << "<sampler id=\"" << id << "-sampler\"><input semantic=\"INPUT\" source=\"#" << id
            << "-time\"/><input semantic=\"OUTPUT\" source=\"#" << id << "-pose\"/></sampler>\n<channel source=\"#" << id
            << "-sampler\" target=\"" << id << "/transform\"/>\n</animation>\n";
    }
    out << "</library_animations>\n";
}

} // namespace VeltTools
