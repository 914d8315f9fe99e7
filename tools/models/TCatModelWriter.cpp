/*
 * Builds a cat from boxes and two pyramids and prints it as COLLADA text: one document with the
 * skinned model, and one for each clip. The bone table is the common ground: its offsets place the
 * boxes, its order numbers the joints of the skin, and its ids name the nodes in the model and the
 * targets in the clips. BuildCat gathers the triangles per material, and ModelDocument turns them
 * into geometries, skins and a scene. The clip methods only hand a pose function to
 * AnimationDocument, which samples it bone by bone. Nothing is kept between calls, so the
 * documents can be asked for in any order.
 */
#include "tools/models/TCatModelWriter.h"

#include "tools/common/CatCoatLayout.h"
#include "tools/models/ColladaText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

namespace VeltTools {

namespace {

constexpr float kPi = 3.14159265f;

// A bone: its node id, its parent's index (-1 for the root) and its offset from the
// parent's joint in the bind pose (no rotation).
struct TCatBone {
    // Serves as node id, sid and skin joint name, and as the prefix of the ids in a clip, so it
    // must be unique and free of spaces: the skin lists the names separated by blanks.
    const char* id;
    // Following parents must end at -1; a cycle would keep JointPosition from ever returning.
    int parent;
    TVec offset;
};

// The values index kBones and are also written as joint numbers in the skin weights, so the rows
// of kBones must stand in this order. A new bone needs an enumerator before kBoneCount and a row
// at the same place.
enum TBoneIndex {
    kHips,
    kChest,
    kHead,
    kEarL,
    kEarR,
    kTail1,
    kTail2,
    kFrontL,
    kFrontR,
    kBackL,
    kBackR,
    kBoneCount
};

// The cat faces +x, y is up, z to its left; the feet stand at y = 0.
const TCatBone kBones[kBoneCount] = {
    {"Hips", -1, {-0.18f, 0.34f, 0.0f}},
    {"Chest", kHips, {0.36f, 0.02f, 0.0f}},
    {"Head", kChest, {0.14f, 0.14f, 0.0f}},
    {"EarL", kHead, {0.02f, 0.11f, 0.06f}},
    {"EarR", kHead, {0.02f, 0.11f, -0.06f}},
    {"Tail1", kHips, {-0.1f, 0.06f, 0.0f}},
    {"Tail2", kTail1, {-0.08f, 0.16f, 0.0f}},
    {"FrontL", kChest, {0.0f, -0.06f, 0.08f}},
    {"FrontR", kChest, {0.0f, -0.06f, -0.08f}},
    {"BackL", kHips, {0.02f, -0.04f, 0.08f}},
    {"BackR", kHips, {0.02f, -0.04f, -0.08f}},
};

// Soft pastels with a dark ink for the eyes.
const TMaterialColour kFur = {"Fur", 1.0f, 0.82f, 0.68f};       // peach
const TMaterialColour kAccent = {"Accent", 1.0f, 0.71f, 0.79f}; // pink: ears, nose, paws
const TMaterialColour kEyes = {"Eyes", 0.24f, 0.2f, 0.32f};     // plum ink

TVec JointPosition(int bone)
{
    TVec position = {0, 0, 0};
    for (int b = bone; b >= 0; b = kBones[b].parent) {
        position.x += kBones[b].offset.x;
        position.y += kBones[b].offset.y;
        position.z += kBones[b].offset.z;
    }
    return position;
}

// The triangles of one material: positions, one normal per face, and per position the
// bone it follows with its weight (a second bone takes the rest).
class TPartBuilder {
public:
    // The first bone takes weight and the second takes 1 - weight. A corner that follows a single
    // bone names it twice with weight 1.
    struct TInfluence {
        int bone;
        int secondBone;
        float weight;
    };

    // A box between two corners, each corner following the bone that influence gives it.
    // Corner normals point away from the box's centre: toon shading rounds the box off, and
    // the outline finds where the surface turns away from the camera.
    void AddBox(TVec low, TVec high, const std::function<TInfluence(const TVec&)>& influence)
    {
        // Corner indices count from the start of the whole part, so each shape adds the number of
        // positions that were there before it.
        const int first = int(positions.size());
        const TVec centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
        // The bits of the corner number choose the side: 1 is high x, 2 is high y, 4 is high z.
        // Corner 5 therefore has high x, low y and high z. The face table below relies on this
        // numbering, and its winding faces outwards only if low is below high on every axis.
        for (int corner = 0; corner < 8; ++corner) {
            const TVec p
                = {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
            AddPosition(p, Direction(centre, p), influence(p));
        }
        // Faces as corner quads, counter-clockwise seen from outside.
        const std::array<std::array<int, 4>, 6> faces
            = {{{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}}};
        for (const std::array<int, 4>& q : faces) {
            // Cuts the quad along the diagonal from its first to its third corner: 0 1 2 and 0 2
            // 3. Both triangles keep the quad's winding.
            for (int k : {0, 1, 2, 0, 2, 3})
                corners.push_back(first + q[size_t(k)]);
        }
    }

    // A four-sided pyramid (an ear) on a square base, its tip at tip.
    void AddPyramid(TVec baseCentre, float half, TVec tip, int bone)
    {
        const int first = int(positions.size());
        // The normals fan out from a point 30% of the way up, not from the base, so those of the
        // base corners lean downwards as well as outwards. For the cat's ears, 0.12 high, that
        // point lies 0.036 above the base.
        const TVec centre = {baseCentre.x, baseCentre.y + 0.3f * (tip.y - baseCentre.y), baseCentre.z};
        const TVec base[4] = {{baseCentre.x - half, baseCentre.y, baseCentre.z - half},
            {baseCentre.x + half, baseCentre.y, baseCentre.z - half},
            {baseCentre.x + half, baseCentre.y, baseCentre.z + half},
            {baseCentre.x - half, baseCentre.y, baseCentre.z + half}};
        for (const TVec& p : base)
            AddPosition(p, Direction(centre, p), {bone, bone, 1.0f});
        AddPosition(tip, Direction(centre, tip), {bone, bone, 1.0f});
        // Makes the four sides only; the base stays open. On the cat it lies level with the top of
        // the head box, at y = 0.59. The remainder joins the last side back to the first base
        // corner, and first + 4 is the tip.
        for (int side = 0; side < 4; ++side) {
            corners.push_back(first + side);
            corners.push_back(first + (side + 1) % 4);
            corners.push_back(first + 4);
        }
    }

    // Positions, normals and influences grow together in AddPosition, so one index fits all three.
    // ModelDocument depends on this when it writes a single index for position, normal and texture
    // coordinate.
    std::vector<TVec> positions;
    std::vector<TVec> normals;
    std::vector<TInfluence> influences;
    // Position indices, three per triangle; each position has the normal of its index.
    std::vector<int> corners;

private:
    // The unit vector from one point to the other. The points must differ, since equal ones would
    // divide by a length of zero.
    static TVec Direction(const TVec& from, const TVec& to)
    {
        const TVec d = {to.x - from.x, to.y - from.y, to.z - from.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return {d.x / length, d.y / length, d.z / length};
    }

    void AddPosition(const TVec& p, const TVec& normal, const TInfluence& influence)
    {
        positions.push_back(p);
        normals.push_back(normal);
        influences.push_back(influence);
    }
};

// Naming the same bone twice makes ModelDocument write one influence for the corner instead of
// two.
TPartBuilder::TInfluence Rigid(int bone)
{
    return {bone, bone, 1.0f};
}

// The body blends from the hips to the chest along its length.
TPartBuilder::TInfluence BodyInfluence(const TVec& p)
{
    const float hips = JointPosition(kHips).x;
    const float chest = JointPosition(kChest).x;
    // 0 at the hip joint (x = -0.18) and 1 at the chest joint (x = 0.18). The body box reaches
    // past both, from -0.3 to 0.28, so its corners give about -0.33 and 1.28 and are clamped. Its
    // rear corners thus follow the hips alone and its front corners the chest alone, and the faces
    // between them stretch.
    float t = (p.x - hips) / (chest - hips);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {kHips, kChest, 1.0f - t};
}

// The three material parts of the cat, sharing one set of positions per part.
struct TCatParts {
    TPartBuilder fur;
    TPartBuilder accent;
    TPartBuilder eyes;
};

// Places all shapes in the bind pose, relative to the joints where they should move with a bone.
// Moving a bone in kBones therefore moves its shape too, except for the heights and widths given
// here as plain numbers, such as the underside of the body at 0.26.
TCatParts BuildCat()
{
    TCatParts parts;
    const TVec hips = JointPosition(kHips);
    const TVec chest = JointPosition(kChest);
    const TVec head = JointPosition(kHead);
    parts.fur.AddBox({hips.x - 0.12f, 0.26f, -0.11f}, {chest.x + 0.1f, 0.46f, 0.11f}, BodyInfluence);
    parts.fur.AddBox({head.x - 0.1f, head.y - 0.1f, -0.11f}, {head.x + 0.1f, head.y + 0.09f, 0.11f},
        [](const TVec&) { return Rigid(kHead); });
    // Each leg is a fur box from y = 0.05 up to 0.04 above its joint, at 0.34, so its top end is
    // sunk into the body, which begins at 0.26. The lambdas capture leg by value and bind the
    // whole box to that bone.
    for (int leg : {kFrontL, kFrontR, kBackL, kBackR}) {
        const TVec joint = JointPosition(leg);
        parts.fur.AddBox({joint.x - 0.04f, 0.05f, joint.z - 0.04f},
            {joint.x + 0.04f, joint.y + 0.04f, joint.z + 0.04f}, [leg](const TVec&) { return Rigid(leg); });
        // The paw fills the space from the ground to the leg's lower end. It is 0.005 wider than
        // the leg at the back and sides and 0.015 longer at the front.
        parts.accent.AddBox({joint.x - 0.045f, 0.0f, joint.z - 0.045f},
            {joint.x + 0.055f, 0.05f, joint.z + 0.045f}, [leg](const TVec&) { return Rigid(leg); });
    }
    const TVec tail1 = JointPosition(kTail1);
    const TVec tail2 = JointPosition(kTail2);
    parts.fur.AddBox({tail1.x - 0.1f, tail1.y - 0.03f, -0.03f}, {tail1.x + 0.03f, tail1.y + 0.03f, 0.03f},
        [](const TVec&) { return Rigid(kTail1); });
    // Starts at y = 0.4, within the height of the first tail box (0.37 to 0.43), so the two
    // overlap at the bend.
    parts.fur.AddBox({tail2.x - 0.03f, tail2.y - 0.16f, -0.028f}, {tail2.x + 0.03f, tail2.y + 0.1f, 0.028f},
        [](const TVec& p) {
            // The threshold is y = 0.48, between the box's lower corners at 0.4 and its upper ones
            // at 0.66. The upper corners follow the second tail bone alone; the lower ones share
            // it equally with the first, which keeps the bend from tearing open.
            return TPartBuilder::TInfluence{
                kTail2, kTail1, p.y > JointPosition(kTail2).y - 0.08f ? 1.0f : 0.5f};
        });
    for (int ear : {kEarL, kEarR}) {
        const TVec joint = JointPosition(ear);
        parts.accent.AddPyramid(
            {joint.x, joint.y - 0.02f, joint.z}, 0.045f, {joint.x - 0.01f, joint.y + 0.1f, joint.z}, ear);
    }
    // The nose begins exactly at the front face of the head box, x = head.x + 0.1, and sticks out
    // by 0.02; the eyes below begin at the same face and stick out by 0.005.
    parts.accent.AddBox({head.x + 0.1f, head.y - 0.04f, -0.02f}, {head.x + 0.12f, head.y - 0.01f, 0.02f},
        [](const TVec&) { return Rigid(kHead); });
    for (float side : {1.0f, -1.0f}) {
        // Only the eye's centre is mirrored by side, not its half width. Low z so stays below high
        // z for both eyes, as the winding in AddBox requires.
        parts.eyes.AddBox({head.x + 0.1f, head.y + 0.01f, side * 0.045f - 0.018f},
            {head.x + 0.105f, head.y + 0.05f, side * 0.045f + 0.018f},
            [](const TVec&) { return Rigid(kHead); });
    }
    return parts;
}

// The skin texture's coordinates of a part's positions: the fur takes the coat as seen from
// the side, the other parts the middle of their flat swatch. COLLADA counts t from the
// picture's bottom row, the layout counts v from its top.
void WriteTexCoordSource(std::ostringstream& out, const std::string& id, const std::vector<TVec>& positions,
    const float* swatchU)
{
    std::vector<float> values;
    for (const TVec& p : positions) {
        // A null swatchU selects the coat. That mapping uses only x and y of the bind pose, so
        // both flanks of the cat show the same part of the picture. With a swatch, every position
        // gets the same point.
        if (swatchU != nullptr)
            values.insert(values.end(), {*swatchU, 1.0f - VgArt::kSwatchV});
        else
            values.insert(values.end(), {VgArt::CoatU(p.x), 1.0f - VgArt::CoatV(p.y)});
    }
    out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\"" << values.size()
        << "\">";
    WriteFloats(out, values);
    out << "</float_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
        << positions.size()
        << "\" stride=\"2\"><param name=\"S\" type=\"float\"/><param name=\"T\" type=\"float\"/>"
        << "</accessor></technique_common></source>\n";
}

// A column-vector matrix: rotation r (row-major 3x3) with translation t, written row by row.
void WriteMatrix(std::ostringstream& out, const std::array<float, 9>& r, const TVec& t)
{
    // The translation ends each of the first three rows. The hips' bind matrix comes out as 1 0 0
    // -0.18 0 1 0 0.34 0 0 1 0 0 0 0 1.
    out << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << t.x << ' ' << r[3] << ' ' << r[4] << ' ' << r[5]
        << ' ' << t.y << ' ' << r[6] << ' ' << r[7] << ' ' << r[8] << ' ' << t.z << " 0 0 0 1";
}

const std::array<float, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A positive angle turns +x towards +y: it lifts the cat's nose, and swings a hanging leg
// forwards.
std::array<float, 9> RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// A positive angle turns +x towards -z.
std::array<float, 9> RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {c, 0, s, 0, 1, 0, -s, 0, c};
}

// The product a * b; with column vectors b acts first. The sum needs out to start at zero, which
// the empty braces ensure.
std::array<float, 9> Multiply(const std::array<float, 9>& a, const std::array<float, 9>& b)
{
    std::array<float, 9> out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                out[size_t(r * 3 + c)] += a[size_t(r * 3 + k)] * b[size_t(k * 3 + c)];
    return out;
}

// Writes the children of parent, each with its own children nested inside it, so a call with -1
// writes the whole skeleton. The matrices hold offsets from the parent, not positions in the
// scene, because nesting adds them up.
void WriteNodes(std::ostringstream& out, int parent)
{
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (kBones[bone].parent != parent)
            continue;
        out << "<node id=\"" << kBones[bone].id << "\" sid=\"" << kBones[bone].id
            << "\" type=\"JOINT\"><matrix>";
        WriteMatrix(out, kIdentity, kBones[bone].offset);
        out << "</matrix>\n";
        WriteNodes(out, bone);
        out << "</node>\n";
    }
}

// The pose of every bone at a phase of its clip (0..1): a rotation about the joint.
using TPose = std::function<std::array<float, 9>(int bone, float phase, TVec& offset)>;

// Samples the pose at evenly spaced keys, the first at time 0 and the last at seconds. There must
// be at least two keys, since the spacing divides by keys - 1. With 25 keys over 4 seconds they
// lie 1/6 second apart.
std::string AnimationDocument(const TPose& pose, int keys, float seconds)
{
    std::ostringstream out;
    out << ColladaHeader() << "<library_animations>\n";
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const std::string id = kBones[bone].id;
        std::vector<float> times;
        std::ostringstream matrices;
        for (int key = 0; key < keys; ++key) {
            const float phase = float(key) / float(keys - 1);
            times.push_back(seconds * phase);
            // A fresh copy for every key: the pose may add to it, and those additions must not
            // pile up from key to key.
            TVec offset = kBones[bone].offset;
            // Has to run before the matrix is written, as it may change offset through the
            // reference.
            const std::array<float, 9> rotation = pose(bone, phase, offset);
            matrices << (key == 0 ? "" : "\n");
            WriteMatrix(matrices, rotation, offset);
        }
        out << "<animation id=\"" << id << "-anim\">\n<source id=\"" << id << "-time\"><float_array id=\""
            << id << "-time-array\" count=\"" << keys << "\">";
        WriteFloats(out, times);
        out << "</float_array><technique_common><accessor source=\"#" << id << "-time-array\" count=\""
            << keys << "\"><param name=\"TIME\" type=\"float\"/></accessor></technique_common></source>\n"
            << "<source id=\"" << id << "-pose\"><float_array id=\"" << id << "-pose-array\" count=\""
            << 16 * keys << "\">" << matrices.str() << "</float_array><technique_common><accessor source=\"#"
            << id << "-pose-array\" count=\"" << keys
            << "\" stride=\"16\"><param name=\"TRANSFORM\" type=\"float4x4\"/>"
            << "</accessor></technique_common></source>\n<sampler id=\"" << id
            << "-sampler\"><input semantic=\"INPUT\" source=\"#" << id
            << "-time\"/><input semantic=\"OUTPUT\" source=\"#" << id
            << "-pose\"/></sampler>\n<channel source=\"#" << id << "-sampler\" target=\"" << id
            << "/transform\"/>\n</animation>\n";
    }
    out << "</library_animations>\n</COLLADA>\n";
    return out.str();
}

} // namespace

std::string TCatModelWriter::ModelDocument() const
{
    const TCatParts cat = BuildCat();
    // These three arrays run in parallel: index p picks a part, its colour and its swatch. The fur
    // has no swatch, and the null makes WriteTexCoordSource map it onto the coat.
    const TPartBuilder* parts[] = {&cat.fur, &cat.accent, &cat.eyes};
    const TMaterialColour* colours[] = {&kFur, &kAccent, &kEyes};
    const float* swatches[] = {nullptr, &VgArt::kAccentU, &VgArt::kEyesU};

    std::ostringstream out;
    out << ColladaHeader();
    WriteMaterialLibraries(out, {std::begin(colours), std::end(colours)});
    out << "<library_geometries>\n";

    // One geometry per material: each has its own positions, which the skin weighs.
    for (int p = 0; p < 3; ++p) {
        const TPartBuilder& part = *parts[p];
        const std::string id = std::string("Cat") + colours[p]->id;
        out << "<geometry id=\"" << id << "\"><mesh>\n";
        WriteVectorSource(out, id + "-positions", part.positions);
        WriteVectorSource(out, id + "-normals", part.normals);
        WriteTexCoordSource(out, id + "-texcoords", part.positions, swatches[p]);
        out << "<vertices id=\"" << id << "-vertices\"><input semantic=\"POSITION\" source=\"#" << id
            << "-positions\"/></vertices>\n<triangles material=\"" << colours[p]->id << "\" count=\""
            << part.corners.size() / 3 << "\"><input semantic=\"VERTEX\" source=\"#" << id
            << "-vertices\" offset=\"0\"/><input semantic=\"NORMAL\" source=\"#" << id
            << "-normals\" offset=\"1\"/><input semantic=\"TEXCOORD\" source=\"#" << id
            << "-texcoords\" offset=\"2\" set=\"0\"/><p>";
        // The index is written three times, for the position, normal and texture coordinate inputs
        // at offsets 0, 1 and 2.
        for (size_t c = 0; c < part.corners.size(); ++c)
            out << (c == 0 ? "" : " ") << part.corners[c] << ' ' << part.corners[c] << ' ' << part.corners[c];
        out << "</p></triangles>\n</mesh></geometry>\n";
    }
    out << "</library_geometries>\n<library_controllers>\n";

    for (int p = 0; p < 3; ++p) {
        const TPartBuilder& part = *parts[p];
        const std::string id = std::string("Cat") + colours[p]->id;
        out << "<controller id=\"" << id << "-skin\"><skin source=\"#" << id << "\">\n"
            << "<bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>\n"
            << "<source id=\"" << id << "-joints\"><Name_array id=\"" << id << "-joints-array\" count=\""
            << kBoneCount << "\">";
        // Each skin lists all bones in table order, even those it doesn't use, so a bone's enum
        // value is its joint number in all three.
        for (int bone = 0; bone < kBoneCount; ++bone)
            out << (bone == 0 ? "" : " ") << kBones[bone].id;
        out << "</Name_array><technique_common><accessor source=\"#" << id << "-joints-array\" count=\""
            << kBoneCount
            << "\"><param name=\"JOINT\" type=\"name\"/></accessor></technique_common></source>\n"
            << "<source id=\"" << id << "-binds\"><float_array id=\"" << id << "-binds-array\" count=\""
            << 16 * kBoneCount << "\">";
        for (int bone = 0; bone < kBoneCount; ++bone) {
            const TVec joint = JointPosition(bone);
            out << (bone == 0 ? "" : "\n");
            // The inverse of the bind pose. As the joints are only shifted there, negating the
            // position is enough: the head gets -0.32 -0.5 0. A rotation in the bind pose would
            // need a real inverse here.
            WriteMatrix(out, kIdentity, {-joint.x, -joint.y, -joint.z});
        }
        out << "</float_array><technique_common><accessor source=\"#" << id << "-binds-array\" count=\""
            << kBoneCount
            << "\" stride=\"16\"><param name=\"TRANSFORM\" "
               "type=\"float4x4\"/></accessor></technique_common></source>\n";
        std::vector<float> weights;
        std::ostringstream vcount;
        std::ostringstream v;
        for (size_t i = 0; i < part.influences.size(); ++i) {
            const TPartBuilder::TInfluence& influence = part.influences[i];
            // Weight 1 leaves nothing for the second bone, so one influence will do. Weight 0
            // still counts as blended: the body's front corners are written with 0 for the hips
            // and 1 for the chest.
            const bool blended = influence.secondBone != influence.bone && influence.weight < 1.0f;
            vcount << (i == 0 ? "" : " ") << (blended ? 2 : 1);
            // Each influence is a pair of joint number and index into weights. The index is the
            // size before the push, so the pair must be written first. A lower corner of the upper
            // tail box, if 40 weights came before it, gives "6 40 5 41" with 0.5 stored twice.
            v << (i == 0 ? "" : " ") << influence.bone << ' ' << weights.size();
            weights.push_back(blended ? influence.weight : 1.0f);
            if (blended) {
                v << ' ' << influence.secondBone << ' ' << weights.size();
                weights.push_back(1.0f - influence.weight);
            }
        }
        out << "<source id=\"" << id << "-weights\"><float_array id=\"" << id << "-weights-array\" count=\""
            << weights.size() << "\">";
        WriteFloats(out, weights);
        out << "</float_array><technique_common><accessor source=\"#" << id << "-weights-array\" count=\""
            << weights.size()
            << "\"><param name=\"WEIGHT\" type=\"float\"/></accessor></technique_common></source>\n"
            << "<joints><input semantic=\"JOINT\" source=\"#" << id
            << "-joints\"/><input semantic=\"INV_BIND_MATRIX\" source=\"#" << id
            << "-binds\"/></joints>\n<vertex_weights count=\"" << part.influences.size()
            << "\"><input semantic=\"JOINT\" source=\"#" << id
            << "-joints\" offset=\"0\"/><input semantic=\"WEIGHT\" source=\"#" << id
            << "-weights\" offset=\"1\"/>\n<vcount>" << vcount.str() << "</vcount>\n<v>" << v.str()
            << "</v></vertex_weights>\n</skin></controller>\n";
    }
    out << "</library_controllers>\n<library_visual_scenes><visual_scene id=\"MaxScene\" "
           "name=\"MaxScene\">\n";
    // The skeleton stands beside the mesh node, not inside it; the skins find their joints by
    // starting from the Hips node.
    WriteNodes(out, -1);
    out << "<node id=\"CatMesh\" name=\"CatMesh\">\n";
    for (const TMaterialColour* colour : colours) {
        out << "<instance_controller url=\"#Cat" << colour->id << "-skin\"><skeleton>#Hips</skeleton>"
            << "<bind_material><technique_common><instance_material symbol=\"" << colour->id
            << "\" target=\"#" << colour->id
            << "-material\"/></technique_common></bind_material></instance_controller>\n";
    }
    out << "</node>\n</visual_scene></library_visual_scenes>\n"
        << "<scene><instance_visual_scene url=\"#MaxScene\"/></scene>\n</COLLADA>\n";
    return out.str();
}

// Every wave completes whole cycles over the clip, so the last key repeats the first pose and the
// clip loops without a jump. New movements should keep to multiples of 2 * kPi * phase.
std::string TCatModelWriter::IdleDocument() const
{
    return AnimationDocument(
        [](int bone, float phase, TVec& offset) {
            const float wave = std::sin(2.0f * kPi * phase);
            switch (bone) {
            case kHips:
                // Two rises and falls in the 4 seconds. All other bones hang from the hips, so the
                // whole cat moves by this 0.006, feet included.
                offset.y += 0.006f * std::sin(4.0f * kPi * phase);
                return kIdentity;
            case kHead:
                // The nod is applied first and then turned with the head, so it stays in line with
                // the direction the cat looks in.
                return Multiply(RotationY(0.35f * wave), RotationZ(0.08f * std::sin(4.0f * kPi * phase)));
            case kTail1:
                return Multiply(RotationY(0.5f * wave), RotationZ(0.3f));
            case kTail2:
                // Lags the tail's base by 0.8 radians, about half a second of the 4, so the sway
                // runs along the tail like a whip.
                return RotationY(0.6f * std::sin(2.0f * kPi * phase - 0.8f));
            case kEarL:
                // Cutting off the negative half leaves three short flicks with pauses between
                // them. The keys are an eighth of a flick cycle apart, so each flick is caught at
                // its peak of 0.1.
                return RotationZ(0.1f * std::max(0.0f, std::sin(6.0f * kPi * phase)));
            default:
                return kIdentity;
            }
        },
        25, 4.0f);
}

std::string TCatModelWriter::WalkDocument() const
{
    return AnimationDocument(
        [](int bone, float phase, TVec& offset) {
            const float stride = std::sin(2.0f * kPi * phase);
            switch (bone) {
            case kHips:
                // Highest at phases 0, 0.5 and 1, when the legs hang straight, and lowest at 0.25
                // and 0.75, when they are spread widest. The absolute value gives two bobs per
                // stride, one for each diagonal pair.
                offset.y += 0.015f * std::fabs(std::cos(2.0f * kPi * phase));
                return kIdentity;
            case kFrontL:
            case kBackR:
                // At phase 0.25 this pair is furthest forward, at 0.45 radians, while the other
                // pair is equally far back; at 0.75 they have changed places.
                return RotationZ(0.45f * stride);
            case kFrontR:
            case kBackL:
                return RotationZ(-0.45f * stride);
            case kHead:
                return RotationZ(0.05f * std::sin(4.0f * kPi * phase));
            case kTail1:
                // The fixed 0.4 tips the upright tail backwards, a little more than the 0.3 of the
                // idle clip, before the sway turns it.
                return Multiply(RotationY(0.25f * stride), RotationZ(0.4f));
            case kTail2:
                return RotationY(0.35f * std::sin(2.0f * kPi * phase - 0.9f));
            default:
                return kIdentity;
            }
        },
        17, 1.0f);
}

} // namespace VeltTools
