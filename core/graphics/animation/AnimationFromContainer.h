#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TAnimation;

// The animation named by "file<animation>" (options may follow): for an animation
// description file (".xml", ".anm"), the timeline of that name of its animated texture;
// the file is found with the standard extensions. Null when the name has no "<...>"
// part or nothing answers it. With wait the texture is loaded before the call returns.
//
// For a model container file (".p3d", ".dae"), the animation of that name in the file,
// through the asset manager; null without an asset manager or its contained-asset look-up.
std::shared_ptr<TAnimation> GetAnimationFromContainer(const TString& name, bool wait);

} // namespace Velt
