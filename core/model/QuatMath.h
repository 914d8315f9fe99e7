#pragma once

namespace Velt {

class TMat4;
class TVec4;

// Quaternions are TVec4 values (x, y, z the vector part, w the scalar part); none of these
// operations needs unit length or aligns signs. Rotation matrices use the column-vector
// layout of the bone matrices: a rigid transform keeps its translation in column 3
// (m[0][3], m[1][3], m[2][3]) and row 3 is (0, 0, 0, 1).

// Overwrites out completely with the rotation matrix of q.
void QuatToMatrix(const TVec4& q, TMat4& out);
// The rotation of m; its translation column is ignored, and a matrix with scale or shear
// (determinant off 1 by more than 0.01) is re-orthonormalised by rows first.
void QuatFromMatrix(TVec4& out, const TMat4& m);
// Along the shorter arc from a (t = 0) to b (t = 1); t is not clamped. Nearly equal
// rotations are blended linearly and normalised.
const TVec4& QuatSlerp(TVec4& out, const TVec4& a, const TVec4& b, float t);
// out = q x weight.
const TVec4& QuatScale(TVec4& out, float weight, const TVec4& q);
// acc += q, component by component.
TVec4& QuatAccumulate(TVec4& acc, const TVec4& q);

} // namespace Velt
