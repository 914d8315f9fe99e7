#pragma once

#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace VeltTest {

// A test program's run in an empty working folder of its own, made before the first test and
// left, and removed, after the last. The engine reads its string table, its settings and any
// file a test does not serve from the working folder: started beside a built game (or in the
// source tree), a test would otherwise find the game's real files where it counts on a
// missing one. A folder that cannot be made or entered fails the run at its start.
// Linking the library vg_testing_own_folder into a test program registers one for the
// program (GoogleTest owns it); main thread only.
class OwnWorkingFolder final : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<ScopedWorkingFolder> m_working;
};

} // namespace VeltTest
