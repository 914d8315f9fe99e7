#pragma once

#include "core/foundation/TMat4.h"

namespace Velt {

// One bone of a skinned mesh, in column-vector layout: the bind matrix takes a vertex of
// the mesh into its bone's space; the skin matrix is the skeleton bone's current matrix x
// the bind matrix, the normal matrix the transpose of its inverse. The last two are
// rewritten whenever a pose is skinned afresh (a pose the mesh has kept is drawn from its
// kept vertices).
struct TSkinBone {
    TMat4 bindMatrix;
    TMat4 skinMatrix;
    TMat4 normalMatrix;
};

} // namespace Velt
