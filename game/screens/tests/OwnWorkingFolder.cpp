#include "game/screens/tests/OwnWorkingFolder.h"

namespace {

// Every screens test runs in a working folder of its own, wherever the program was started.
const ::testing::Environment* const g_ownWorkingFolder = ::testing::AddGlobalTestEnvironment(new OwnWorkingFolder);

} // namespace
