#include "testing/workfolder/OwnWorkingFolder.h"

namespace VeltTest {

void OwnWorkingFolder::SetUp()
{
    m_folder = std::make_unique<TempFolder>();
    m_working = std::make_unique<ScopedWorkingFolder>(m_folder->Path());
}

void OwnWorkingFolder::TearDown()
{
    m_working.reset();
    m_folder.reset();
}

namespace {

// The library is linked as objects, so this registration runs in every program that links
// it, wherever the program was started.
const ::testing::Environment* const g_ownWorkingFolder =
    ::testing::AddGlobalTestEnvironment(new OwnWorkingFolder);

} // namespace

} // namespace VeltTest
