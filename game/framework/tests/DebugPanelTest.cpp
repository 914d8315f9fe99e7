/*
 * Checks that a debug panel starts hidden, leaves the two tried keys unhandled, keeps repeated
 * labels as separate values and is reachable through a static pointer while it lives.
 */
#include "game/framework/effects/DebugPanel.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugPanelTest, StartsHiddenStaysHiddenAndLivesWithItsGlobalPointer)
{
    {
        // The inner scope destroys the panel before the last check reads the pointer.
        DebugPanel panel;
        EXPECT_EQ(&panel, DebugPanel::GetInstance());
        EXPECT_FALSE(panel.IsVisible());
        EXPECT_FALSE(panel.OnKey('`'));
        EXPECT_FALSE(panel.OnKey('a'));
        EXPECT_FALSE(panel.IsVisible());
        EXPECT_EQ(16, panel.GetLabelStyle().size);
        EXPECT_EQ(750, panel.GetLabelStyle().boxWidth);
        panel.AddValue("speed", 1.5f);
        panel.AddValue("speed", 2.0f);
        ASSERT_EQ(2u, panel.GetValues().size());
        EXPECT_EQ(2.0f, panel.GetValues()[1].second);
    }
    EXPECT_EQ(nullptr, DebugPanel::GetInstance());
}

} // namespace
