/*
 * Checks that a shadow manager draws its live shadows once, in the order they were added. A
 * recording shadow appends its name and the x offset of the draw spec to a journal the test owns,
 * so the journal after a draw shows who was drawn, in what order and where. The shadows keep a
 * reference to the journal, so it has to outlive them.
 */
#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/ShadowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

class JournalShadow : public MouseObject {
public:
    JournalShadow(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {}
    void Draw(const TDrawSpec& spec) override
    {
        m_journal.push_back(m_name + " at " + std::to_string(int(spec.transform.m[2].x)));
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

TEST(ShadowManagerTest, LiveShadowsDrawInOnePassInTheirOrder)
{
    std::vector<std::string> journal;
    ShadowManager shadows;
    shadows.Draw(TDrawSpec(TVec2(5.0f, 0.0f), 1.0f, 1.0f, 0));
    EXPECT_TRUE(journal.empty());

    const auto counter = std::make_shared<JournalShadow>(journal, "counter");
    auto dryer = std::make_shared<JournalShadow>(journal, "dryer");
    const auto tub = std::make_shared<JournalShadow>(journal, "tub");
    shadows.Add(counter);
    shadows.Add(dryer);
    // The second Add of counter changes nothing: the count stays at 3 and counter keeps its first
    // place.
    shadows.Add(counter);
    shadows.Add(tub);
    EXPECT_EQ(shadows.GetCount(), 3u);
    shadows.Draw(TDrawSpec(TVec2(5.0f, 0.0f), 1.0f, 1.0f, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"counter at 5", "dryer at 5", "tub at 5"}));

    // The dryer goes without being removed: skipped, its entry kept.
    journal.clear();
    dryer.reset();
    shadows.Remove(counter);
    shadows.Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"tub at 0"});
    EXPECT_EQ(shadows.GetCount(), 2u);
}

} // namespace
