#include "game/minigames/whackamouse/MouseWhack.h"

#include "core/foundation/TMersenneTwister.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <string>

using namespace Velt;

namespace {

// Random command texts sent to whack-a-mouse between ticks and clicks: every keyword (and
// near misses), with missing, extra, negative, huge and non-numeric holes and seconds. The
// game runs without a dialog, so "quit" has nothing to close and the game goes on. Nothing
// may read outside the hole list, and the counts always agree with the holes.
class WhackAMouseRandomMessageTest : public MinigameTest::MinigameFixture {
protected:
    static std::string Pick(TMersenneTwister& random, std::initializer_list<const char*> words)
    {
        return *(words.begin() + random.NextUInt32() % words.size());
    }

    static std::string RandomCommand(TMersenneTwister& random)
    {
        std::string command = Pick(random, {"cat", "cat", "cat", "quit", "skip", "catx", "CAT", "", "dog"});
        const int numbers = int(random.NextUInt32() % 4);
        for (int i = 0; i < numbers; ++i) {
            command += Pick(random, {" ", "  ", "\t"});
            command += Pick(random,
                {"0", "4", "8", "9", "-1", "2.5", "1.000000", "0.02", "-0.5", "99999999999", "-2147483649",
                    "4294967300", "1e40", "-1e40", "nan", "inf", "abc", ""});
        }
        return command;
    }
};

TEST_F(WhackAMouseRandomMessageTest, NoCommandReadsOutsideTheHolesOrBreaksTheCounts)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        TMersenneTwister random;
        random.Seed(seed);
        MouseWhack game;
        int catCommands = 0;
        for (int step = 0; step < 3000; ++step) {
            const std::string command = RandomCommand(random);
            catCommands += command.compare(0, 3, "cat") == 0 ? 1 : 0;
            MouseWhack::OnGameMessage(&game, command.c_str());
            switch (random.NextUInt32() % 3) {
            case 0:
                Tick(game);
                break;
            case 1:
                game.Whack(game.GetHoles()[random.NextUInt32() % game.GetHoles().size()].square);
                break;
            default:
                break;
            }
            int up = 0;
            for (const MouseHole& hole : game.GetHoles()) {
                up += hole.up ? 1 : 0;
                ASSERT_EQ(hole.up, hole.mouse->IsActive()) << seed << " step " << step;
            }
            ASSERT_EQ(up, game.GetMiceUp()) << seed << " step " << step << ": " << command;
            ASSERT_LE(game.GetHits(), game.GetMiceShown()) << seed << " step " << step;
            ASSERT_LE(game.GetMiceShown(), catCommands + 60) << seed << " step " << step;
        }
        ASSERT_EQ(9u, game.GetHoles().size());
    }
}

} // namespace
