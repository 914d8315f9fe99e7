#pragma once

#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

// A test program's run in an empty working folder of its own, made before the first test and
// left, and removed, after the last. The engine reads its string table, its settings and any
// file a test does not serve from the working folder: started beside a built game (or in the
// source tree), a test would otherwise find the game's real files where it counts on a
// missing one. A folder that cannot be made or entered fails the run at its start. Register
// one per program with ::testing::AddGlobalTestEnvironment; main thread only.
class OwnWorkingFolder final : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_folder = std::make_unique<VeltTest::TempFolder>();
        m_working = std::make_unique<VeltTest::ScopedWorkingFolder>(m_folder->Path());
    }

    void TearDown() override
    {
        m_working.reset();
        m_folder.reset();
    }

private:
    std::unique_ptr<VeltTest::TempFolder> m_folder;
    std::unique_ptr<VeltTest::ScopedWorkingFolder> m_working;
};
