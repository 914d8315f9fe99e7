#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TAnimation;

// The animation named by "file<animation>" (options may follow the ">"): the name is split
// at its last "<" and its last ">", and the file is found with the standard extensions.
// For an animation description file (".xml", ".anm"), the timeline of that name of its
// animated texture, loaded first with wait. For any other file, a model container file
// (".p3d", ".dae"), the answer of the container animation getter, handed the file with the
// options and the whole name. Null when the name has no "<...>" part, no file answers it,
// or nothing answers the animation name; a model file gives null until its getter is
// installed.
std::shared_ptr<TAnimation> GetAnimationFromContainer(const TString& name, bool wait);

// How a model container file hands out an animation: containerName is the file name with
// the options, name the whole "file<animation>" name. Models come after this library, so
// the model library installs it when it starts; a null getter removes it. The getter is
// called on the thread that asks and must allow any thread to ask.
using TContainerAnimationGetter
    = std::shared_ptr<TAnimation> (*)(const TString& containerName, const TString& name, bool wait);
void SetContainerAnimationGetter(TContainerAnimationGetter getter);

} // namespace Velt
