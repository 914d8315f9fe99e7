#pragma once

#include "SceneProgram.h"

#include <map>
#include <string>

// Every scene of vg_scenes by the name that --scene=NAME gives; each scene's code lies in a
// namespace of its own (e.g. HiddenCatsScene in HiddenCatsScene.cpp), whose Entry says how
// the scene runs.
const std::map<std::string, SceneEntry (*)()>& SceneTable();
