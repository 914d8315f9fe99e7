#pragma once

// The engine pieces the game framework stands on, made for a test: a platform facade over a
// fake data object (its clock, full-screen state and quit requests in the test's hand) with
// a real window manager and string table, the renderer on a recording device, a sound
// manager over a virtual output, a fresh user folder and the log captured. Files are served
// from memory.

#include "core/foundation/TGameState.h"
#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/TTaskList.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TVertexArray.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/tests/UiFixture.h"
#include "platform/audio/TVirtualSoundDevice.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"
#include "testing/TempFolder.h"
#include "testing/graphics/RendererOnDevice.h"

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

class ReadyNeighbours : public Velt::TPlatformNeighbours {
public:
    bool IsRenderDeviceReady() override { return true; }
};

class GameFixture : public ::testing::Test {
protected:
    GameFixture() : data(new FakeGamePlatformData())
    {
        Velt::ClearFileRegistry();
        Velt::SetSetting("encryptionkey", "TESTKEY12");
        VeltTest::PutRendererOnDevice(*Velt::TRenderer::GetInstance(), device, 800, 600);
        platform = std::make_unique<Velt::TPlatform>(data, &neighbours);
        // After the platform, which sets the folders of its data object.
        Velt::SetVirtualFolders((m_user.Path() + "/").c_str(), (m_common.Path() + "/").c_str(), "");
        manager = Velt::GetWindowManager();
        screen = new Velt::TScreen();
        manager->SetScreen(screen);
        manager->SetScript(new Velt::TWindowScript());
        Velt::TSoundManagerData::SetOutputFactory(
            [] { return std::unique_ptr<Velt::TSoundOutputDevice>(new Velt::TVirtualSoundDevice()); });
        sound = std::make_unique<Velt::TSoundManager>(false);
        log.Take();
    }

    ~GameFixture() override
    {
        sound.reset();
        Velt::TSoundManagerData::SetOutputFactory(nullptr);
        Velt::DestroyGameState();
        platform.reset();
        Velt::TRenderer::DestroyInstance();
        m_files.clear();
        Velt::ClearFileRegistry();
        Velt::SetVirtualFolders("", "", "");
        Velt::ClearSettings();
    }

    // Serves text as a file of that name for the rest of the test (a later one replaces it).
    void AddFile(const std::string& name, const std::string& text)
    {
        m_texts.push_back(text);
        const std::string& kept = m_texts.back();
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(
            name.c_str(), reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    }

    // Rows of the string table: label, text.
    void AddStrings(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        std::string xml = "<Workbook>";
        for (const auto& row : rows) {
            xml += "<Row><Cell><Data>" + row.first + "</Data></Cell><Cell><Data>" + row.second
                + "</Data></Cell></Row>";
        }
        xml += "</Workbook>";
        ASSERT_TRUE(platform->GetStringTable()->LoadStringTableData(xml.data(), xml.size()));
    }

    // Runs draw inside one frame's 2D block; the vertices of every draw of sprite vertices
    // that the device recorded, whose primitive counts are added to primitives when given.
    std::vector<Velt::TSpriteVertex> DrawnIn2d(
        const std::function<void()>& draw, std::uint32_t* primitives = nullptr)
    {
        Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
        device.ClearRecord();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        draw();
        renderer.End2d();
        renderer.EndDraw(true);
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

    std::string CommonPath(const char* name) const { return m_common.Path() + "/" + name; }
    std::string UserPath(const char* name) const { return m_user.Path() + "/" + name; }

    VeltTest::LogCapture log;
    Velt::TRecordingDevice device;
    ReadyNeighbours neighbours;
    FakeGamePlatformData* data;
    std::unique_ptr<Velt::TPlatform> platform;
    Velt::TWindowManager* manager = nullptr;
    Velt::TScreen* screen = nullptr;
    std::unique_ptr<Velt::TSoundManager> sound;

private:
    VeltTest::TempFolder m_user;
    VeltTest::TempFolder m_common;
    std::list<std::string> m_texts;
    std::list<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};

} // namespace GameTest
