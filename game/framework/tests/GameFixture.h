#pragma once

// The engine pieces the game framework stands on, made for a test: the engine on a recording
// device over a fake platform data object (its clock, full-screen state and quit requests in
// the test's hand) with a real window manager and string table, and the log captured. Files
// are served from memory.

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TTaskList.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TVertexArray.h"
#include "core/ui/tests/UiFixture.h"
#include "game/framework/tests/EngineOnRecordingDevice.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace GameTest {

// The UI tests' fake with a clock in the test's hand, recorded cursor pictures and display-mode
// changes that a test may refuse.
class FakeGamePlatformData : public VeltTest::FakeUiPlatformData {
public:
    std::uint32_t GetSystemMilliseconds() const override { return now; }
    Velt::TString GetGameName() const override { return "Game Test"; }
    bool StartProgram(const std::vector<Velt::TString>& /*arguments*/) override { return false; }
    void SetCursorImage(const std::shared_ptr<Velt::TTexture>& texture, int hotX, int hotY) override
    {
        cursorImages.push_back({texture, hotX, hotY});
    }
    bool IsFrameworkFullScreen() const override { return fullScreen; }
    bool FitsDesktop(int /*width*/, int /*height*/) const override { return fitsDesktop; }
    bool ChangeDisplayMode(int width, int height, bool full, bool /*keepAspect*/, int /*samples*/) override
    {
        displayModes.push_back(
            std::to_string(width) + "x" + std::to_string(height) + (full ? " full" : " window"));
        if (!modeChanges) {
            return false;
        }
        fullScreen = full;
        return true;
    }

    struct CursorCall {
        std::shared_ptr<Velt::TTexture> texture;
        int hotX;
        int hotY;
    };

    std::uint32_t now = 1000;
    std::vector<CursorCall> cursorImages;
    bool fullScreen = false;
    bool fitsDesktop = true;
    bool modeChanges = true;
    std::vector<std::string> displayModes;
};

// A base of its own, so that the log is captured before the engine starts and until it is gone.
class CapturedLog {
protected:
    VeltTest::LogCapture log;
};

class GameFixture : public ::testing::Test, protected CapturedLog, protected EngineOnRecordingDevice {
protected:
    GameFixture() : GameFixture(new FakeGamePlatformData()) {}
    ~GameFixture() override { m_files.clear(); }

    // Serves text as a file of that name for the rest of the test (a later one replaces it).
    void AddFile(const std::string& name, const std::string& text)
    {
        m_texts.push_back(text);
        const std::string& kept = m_texts.back();
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(
            name.c_str(), reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    }

    // Rows of the string table: label, text.
    void AddStrings(const StringRows& rows) { ASSERT_TRUE(LoadStrings(rows)); }

    // Runs draw inside one frame's 2D block, on a device record emptied first.
    void DrawIn2dFrame(const std::function<void()>& draw)
    {
        Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
        device.ClearRecord();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        draw();
        renderer.End2d();
        renderer.EndDraw(true);
    }

    // Runs draw inside one frame's 2D block; the vertices of every draw of sprite vertices
    // that the device recorded, whose primitive counts are added to primitives when given.
    std::vector<Velt::TSpriteVertex> DrawnIn2d(
        const std::function<void()>& draw, std::uint32_t* primitives = nullptr)
    {
        DrawIn2dFrame(draw);
        std::vector<Velt::TSpriteVertex> vertices;
        for (const Velt::TRecordingDevice::TDraw& recorded : device.GetDraws()) {
            if (recorded.stride != sizeof(Velt::TSpriteVertex)) {
                continue;
            }
            if (primitives != nullptr) {
                *primitives += recorded.primitiveCount;
            }
            for (std::size_t at = 0; at + sizeof(Velt::TSpriteVertex) <= recorded.vertices.size();
                 at += sizeof(Velt::TSpriteVertex)) {
                Velt::TSpriteVertex vertex;
                std::memcpy(&vertex, recorded.vertices.data() + at, sizeof(vertex));
                vertices.push_back(vertex);
            }
        }
        return vertices;
    }

    bool LogHas(const std::string& part)
    {
        for (const std::string& line : log.Take()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The sound files asked for since the last look, oldest first: those under the folder
    // only, named without it. The tests serve no sounds, so each one asked for leaves a "not
    // found" line.
    std::vector<std::string> SoundsTried(const std::string& folder = "")
    {
        const std::string mark = "Sound asset not found: " + folder;
        std::vector<std::string> sounds;
        for (const std::string& line : log.Take()) {
            const std::size_t at = line.find(mark);
            if (at != std::string::npos) {
                sounds.push_back(line.substr(at + mark.size()));
            }
        }
        return sounds;
    }

    FakeGamePlatformData* data;

private:
    explicit GameFixture(FakeGamePlatformData* platformData)
        : EngineOnRecordingDevice(platformData), data(platformData)
    {
        log.Take();
    }

    std::list<std::string> m_texts;
    std::list<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};

} // namespace GameTest
