#pragma once

#include <array>
#include <cmath>
#include <vector>

// The shop's animals as the model tool builds them and the skin painter paints them: each
// family is a set of rounded shapes (blobs) in model space, each blob following one bone of
// a common quadruped skeleton. The animal faces -x, y is up, +z is its left side, and its
// feet stand on y = 0. The skin textures are side views: a point (x, y) of the model takes
// the texel at (Frame().U(x), Frame().V(y)) on both sides, so the painter paints each blob
// where its side view falls.
namespace VgArt {

struct TPoint3 {
    float x, y, z;
};

inline TPoint3 operator+(const TPoint3& a, const TPoint3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline TPoint3 operator-(const TPoint3& a, const TPoint3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline TPoint3 operator*(const TPoint3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline float Dot(const TPoint3& a, const TPoint3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline TPoint3 Cross(const TPoint3& a, const TPoint3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const TPoint3& a)
{
    return std::sqrt(Dot(a, a));
}

// The vector scaled to length 1; the zero vector stays zero.
inline TPoint3 Normalized(const TPoint3& a)
{
    const float length = Length(a);
    return length > 0.0f ? a * (1.0f / length) : a;
}

enum class TPetFamily { kCat, kDoberman, kShepherd, kPug, kRabbit, kSkunk, kMouse };

// The bones every family shares, parents before children.
enum TPetBone {
    kHips,
    kChest,
    kNeck,
    kHead,
    kEarL,
    kEarR,
    kTail1,
    kTail2,
    kTail3,
    kFrontUpperL,
    kFrontLowerL,
    kFrontUpperR,
    kFrontLowerR,
    kBackUpperL,
    kBackLowerL,
    kBackUpperR,
    kBackLowerR,
    kPetBoneCount
};

// The node id of a bone in the documents.
const char* PetBoneName(int bone);
// The parent bone, -1 for the hips.
int PetBoneParent(int bone);

// What a blob is, for the painter's colours.
enum class TBlobRole {
    kBody,
    kNeck,
    kHead,
    kMuzzle,
    kEar,
    kUpperLeg,
    kLowerLeg,
    kPaw,
    kTail,
    kTongue,
    kTowel,
    kTowelHem
};

enum class TBlobShape {
    kEllipsoid, // centre a, radii
    kRoundCone, // from a (radius ra) to b (radius rb), rounded at both ends
};

struct TBlob {
    TBlobRole role;
    int bone;
    TBlobShape shape;
    TPoint3 a;
    TPoint3 b;
    float ra;
    float rb;
    TPoint3 radii;
    // A round cone squashed across its axis: its thickness along this unit axis (across the
    // cone's axis) is flatten times its width; 1 leaves it round.
    TPoint3 flattenAxis;
    float flatten;
    // How far the blob melts into the blobs before it.
    float blend;
};

// The rectangle of model space (side view) the skin texture covers, and the texture
// coordinates of a point in it: u from left to right, v from the top down.
struct TPetFrame {
    float left, right, bottom, top;

    float U(float x) const { return (x - left) / (right - left); }
    float V(float y) const { return (top - y) / (top - bottom); }
};

// Every skin keeps its outline colour in a square at the picture's top-left corner, kRimPatch
// of the picture's width and height: inside the frame's margin, where no part's side view
// reaches. The model's outline shell takes its texels from the square's middle.
constexpr float kRimPatch = 0.03f;
constexpr float kRimTexcoord = 0.5f * kRimPatch;

// One family's shapes, joints and the marks the painter places on its face. Immutable
// values; built the same on every run.
class TPetAnatomy {
public:
    // The family's animal; withTongue adds a tongue hanging from the mouth (the dogs' panting).
    static TPetAnatomy Of(TPetFamily family, bool withTongue = false);
    // The cat rolled up in a towel up to its neck: the cat's head, neck and ears on the cat's
    // skeleton and skin layout, its body, legs and tail inside a soft roll whose blobs follow
    // the chest and the hips.
    static TPetAnatomy CatInTowel();

    TPetFamily Family() const { return m_family; }
    const std::vector<TBlob>& Blobs() const { return m_blobs; }
    // Where a bone's joint lies in the bind pose.
    const TPoint3& Joint(int bone) const { return m_joints[size_t(bone)]; }
    const TPetFrame& Frame() const { return m_frame; }
    // The centre of the eye on the left side (the right one mirrors it in z) and its radius.
    const TPoint3& Eye() const { return m_eye; }
    float EyeRadius() const { return m_eyeRadius; }
    // The tip of the nose.
    const TPoint3& Nose() const { return m_nose; }
    // A length that sets the size of surface details: about a twentieth of the body's length.
    float DetailSize() const { return m_detailSize; }
    // The towel's surface takes its texels from small side-view areas of the skin that every
    // cat coat paints in one colour: the towel from inside the ear (pink on most coats), its
    // hems from the belly (light). TowelTexel squeezes the towel's own side view into the area of the part
    // (kTowel or kTowelHem). All zero for an animal without a towel.
    const TPetFrame& TowelArea() const { return m_towelArea; }
    const TPetFrame& HemArea() const { return m_hemArea; }
    TPoint3 TowelTexel(TBlobRole part, const TPoint3& p) const;

private:
    explicit TPetAnatomy(TPetFamily family) : m_family(family) {}

    void AddEllipsoid(TBlobRole role, int bone, TPoint3 centre, TPoint3 radii, float blend);
    void AddCone(TBlobRole role, int bone, TPoint3 a, TPoint3 b, float ra, float rb, float blend);
    // The blob on the animal's left side and its mirror image on the right (bone + 2 for the
    // legs' bones, the right ear for the left ear).
    void AddPair(const TBlob& left, int rightBone);
    // Ears squashed to flatten times their width along thin (taken across the ear's axis).
    void AddEarPair(TPoint3 base, TPoint3 tip, float baseRadius, float tipRadius, float flatten, TPoint3 thin,
        float blend);
    // A leg on each side: the upper part from the body to the knee, the lower part to the
    // paw, and the paw; side is the distance of the legs from the middle.
    void AddLegPair(int upperBone, TPoint3 top, TPoint3 knee, TPoint3 foot, float upperRadius, float kneeRadius,
        float footRadius, TPoint3 pawRadii, float side);
    void SetJoint(int bone, TPoint3 position) { m_joints[size_t(bone)] = position; }
    void FitFrame();

    void BuildCat();
    void BuildDoberman();
    void BuildShepherd();
    void BuildPug();
    void BuildRabbit();
    void BuildSkunk();
    void BuildMouse();
    void AddTongue();
    void WrapInTowel();

    TPetFamily m_family;
    std::vector<TBlob> m_blobs;
    std::array<TPoint3, kPetBoneCount> m_joints{};
    TPetFrame m_frame{};
    TPoint3 m_eye{};
    float m_eyeRadius = 0.0f;
    TPoint3 m_nose{};
    // Where a panting tongue leaves the mouth and where it hangs to, from the nose's tip.
    TPoint3 m_tongueRoot{0.07f, -0.035f, 0};
    TPoint3 m_tongueTip{0.05f, -0.13f, 0};
    float m_detailSize = 0.0f;
    TPetFrame m_towelArea{};
    TPetFrame m_hemArea{};
    // The towel's own side view.
    TPetFrame m_towelBox{};
};

} // namespace VgArt
