#pragma once

#include "game/minigames/kit/MinigameMenuHost.h"

#include <string>
#include <vector>

namespace MinigameTest {

// A menu mode for tests that notes each report ("won 100", "lost 100"), the running menu while
// it lives. Main thread.
class ReportListeningMenu final : public MinigameMenuHost {
public:
    ReportListeningMenu() { SetCurrent(this); }
    ~ReportListeningMenu() { ClearCurrent(this); }
    void OnMinigameFinished(bool won, int cash) override
    {
        reports.push_back(std::string(won ? "won " : "lost ") + std::to_string(cash));
    }
    std::vector<std::string> reports;
};

} // namespace MinigameTest
