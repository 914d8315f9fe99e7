#pragma once

// The engine pieces the game framework stands on, without a test framework, so that the
// game's tests, its fuzz targets and its benchmarks build them alike: a platform facade over
// the caller's data object (with neighbours that only answer that the render device is
// ready, or the caller's own) and a window manager holding a screen and a window script, the
// renderer on a recording device of 800 x 600 pixels, a sound manager over a virtual output,
// fresh user and common folders, and the string table filled from rows. The file registry
// and the settings are emptied on the way in and on the way out. One per process at a time;
// main thread only.

#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TRenderer.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "platform/audio/TVirtualSoundDevice.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/TempFolder.h"
#include "testing/graphics/RendererOnDevice.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GameTest {

class ReadyNeighbours : public Velt::TPlatformNeighbours {
public:
    bool IsRenderDeviceReady() override { return true; }
};

class EngineOnRecordingDevice {
public:
    using StringRows = std::vector<std::pair<std::string, std::string>>;

    // The platform facade takes the data object and deletes it with itself.
    explicit EngineOnRecordingDevice(Velt::TPlatformDataInterface* platformData)
        : EngineOnRecordingDevice(platformData, nullptr)
    {}

    // As above, with the caller's neighbours in place of the ready ones (the whole engine's,
    // say); the platform facade calls them until it is gone, so they must outlive this object.
    EngineOnRecordingDevice(
        Velt::TPlatformDataInterface* platformData, Velt::TPlatformNeighbours& platformNeighbours)
        : EngineOnRecordingDevice(platformData, &platformNeighbours)
    {}

private:
    // Null neighbours stand for this object's ready ones. They are named only in the body,
    // where the member exists: a reference to it bound earlier (among a delegating
    // constructor's arguments) would name an object not made yet.
    EngineOnRecordingDevice(
        Velt::TPlatformDataInterface* platformData, Velt::TPlatformNeighbours* platformNeighbours)
    {
        Velt::ClearFileRegistry();
        Velt::SetSetting("encryptionkey", "TESTKEY12");
        VeltTest::PutRendererOnDevice(*Velt::TRenderer::GetInstance(), device, 800, 600);
        platform = std::make_unique<Velt::TPlatform>(
            platformData, platformNeighbours != nullptr ? platformNeighbours : &neighbours);
        // After the platform, which sets the folders of its data object.
        Velt::SetVirtualFolders((m_user.Path() + "/").c_str(), (m_common.Path() + "/").c_str(), "");
        manager = Velt::GetWindowManager();
        screen = new Velt::TScreen();
        manager->SetScreen(screen);
        manager->SetScript(new Velt::TWindowScript());
        Velt::TSoundManagerData::SetOutputFactory(
            [] { return std::unique_ptr<Velt::TSoundOutputDevice>(new Velt::TVirtualSoundDevice()); });
        sound = std::make_unique<Velt::TSoundManager>(false);
    }

public:
    virtual ~EngineOnRecordingDevice()
    {
        sound.reset();
        Velt::TSoundManagerData::SetOutputFactory(nullptr);
        Velt::DestroyGameState();
        platform.reset();
        Velt::TRenderer::DestroyInstance();
        Velt::ClearFileRegistry();
        Velt::SetVirtualFolders("", "", "");
        Velt::ClearSettings();
    }

    EngineOnRecordingDevice(const EngineOnRecordingDevice&) = delete;
    EngineOnRecordingDevice& operator=(const EngineOnRecordingDevice&) = delete;

    // Adds rows (label, text) to the string table; false when the table refused them.
    bool LoadStrings(const StringRows& rows)
    {
        std::string xml = "<Workbook>";
        for (const auto& row : rows) {
            xml += "<Row><Cell><Data>" + row.first + "</Data></Cell><Cell><Data>" + row.second
                + "</Data></Cell></Row>";
        }
        xml += "</Workbook>";
        return platform->GetStringTable()->LoadStringTableData(xml.data(), xml.size());
    }

    std::string CommonPath(const char* name) const { return m_common.Path() + "/" + name; }
    std::string UserPath(const char* name) const { return m_user.Path() + "/" + name; }

private:
    // Made before the members below use them, removed after the engine is gone.
    VeltTest::TempFolder m_user;
    VeltTest::TempFolder m_common;

public:
    Velt::TRecordingDevice device;
    ReadyNeighbours neighbours;
    std::unique_ptr<Velt::TPlatform> platform;
    Velt::TWindowManager* manager = nullptr;
    Velt::TScreen* screen = nullptr;
    std::unique_ptr<Velt::TSoundManager> sound;
};

} // namespace GameTest
