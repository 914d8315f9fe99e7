/*
 * Gives UI tests a real window manager that runs without a desktop. The fixture hands fake data to
 * a real platform, fetches the manager through it, then installs a screen and a script that
 * records what it receives. A test pushes dialogs and windows, feeds input through the manager,
 * and reads back what the windows noted in one list and what the script got in another. Those
 * lists belong to the fixture and are held by reference, so windows and scripts must not outlive
 * them. The renderer gets its device before the platform exists and is destroyed after it.
 */
#pragma once

// A platform facade over a fake data object that owns a real window manager, with the renderer
// on a recording device of 800 x 600 pixels and the screen window pushed; and windows that
// write what happens to them into one shared list, so that a test sees the order.

#include "core/foundation/TEvent.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/TTaskList.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/TWindowStyle.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Velt {

// For the tests' comparisons and failure messages.
inline bool operator==(const TRect& a, const TRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const TRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace Velt

namespace VeltTest {

using Events = std::vector<std::string>;

// Owns the window manager and the string table through plain pointers, since either can be deleted
// early on request. The answers about time, folders and display are constants, which keeps tests
// independent of the machine they run on.
class FakeUiPlatformData : public Velt::TPlatformDataInterface {
public:
    FakeUiPlatformData()
        : m_windowManager(new Velt::TWindowManager()), m_stringTable(new Velt::TStringTable())
    {}
    // After DeleteWindowManager or DeleteStringTable the pointer is null and the delete here does
    // nothing, so neither object is freed twice.
    ~FakeUiPlatformData() override
    {
        delete m_windowManager;
        delete m_stringTable;
    }

    Velt::TWindowTreeOwner* GetWindowManager() const override { return m_windowManager; }
    void DeleteWindowManager() override
    {
        delete m_windowManager;
        m_windowManager = nullptr;
    }
    Velt::TStringTable* GetStringTable() const override { return m_stringTable; }
    void DeleteStringTable() override
    {
        delete m_stringTable;
        m_stringTable = nullptr;
    }
    Velt::TTaskList& GetTaskList() override { return m_taskList; }
    Velt::TMersenneTwister& GetRandom() override { return m_random; }
    // Platform time stands still at zero. A test that needs moving time has to supply it
    // elsewhere, as TextWindowTest does through TClock::SetTimeSource.
    std::uint32_t GetSystemMilliseconds() const override { return 0; }
    std::uint32_t GetStartTime() const override { return 0; }
    Velt::TString GetCommandLine() const override { return Velt::TString(); }
    bool IsEmbedded() const override { return false; }
    Velt::TString GetUserDataFolder() const override { return "/fake/user/"; }
    Velt::TString GetCommonDataFolder() const override { return "/fake/common/"; }
    Velt::TString GetDesktopFolder() const override { return "/fake/desktop/"; }
    Velt::TString GetGameName() const override { return "Ui Test"; }
    Velt::TString GetVersionText() const override { return "1.0"; }
    void SetBuildTag() override {}
    void OnSettingChanged(const Velt::TString& /*key*/, const Velt::TString& /*value*/) override {}
    Velt::TString GetClipboardText() override { return clipboard; }
    bool SetClipboardText(const Velt::TString& /*text*/) override { return false; }
    void PostQuit(int exitCode) override { quitCodes.push_back(exitCode); }
    void SetDialogBoxMode(bool on) override { dialogBoxMode = on; }
    // Starts nothing: each call adds one argument list to programs and reports success. The
    // arguments are copied into std::string so that a test can compare them with plain literals.
    bool StartProgram(const std::vector<Velt::TString>& arguments) override
    {
        std::vector<std::string> started;
        for (const Velt::TString& argument : arguments) {
            started.push_back(argument.c_str());
        }
        programs.push_back(started);
        return true;
    }
    bool IsCursorVisible() const override { return cursorVisible; }
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    void ApplyCursorVisibility() override {}
    void SetCursorImage(
        const std::shared_ptr<Velt::TTexture>& /*texture*/, int /*hotX*/, int /*hotY*/) override
    {}
    bool ApplyCursorImage() override { return false; }
    // The same 800 x 600 that UiTest gives the recording device. Change both together, or the
    // platform and the renderer would disagree about the size of the screen.
    void GetDisplayState(int& width, int& height, bool& keepAspect, int& samples) const override
    {
        width = 800;
        height = 600;
        keepAspect = false;
        samples = 0;
    }
    void RecordWindowedSize(int /*width*/, int /*height*/) override {}
    bool IsFrameworkFullScreen() const override { return false; }
    bool FitsDesktop(int /*width*/, int /*height*/) const override { return true; }
    bool ChangeDisplayMode(
        int /*width*/, int /*height*/, bool /*fullScreen*/, bool /*keepAspect*/, int /*samples*/) override
    {
        return false;
    }

    Velt::TString clipboard;
    std::vector<int> quitCodes;
    std::vector<std::vector<std::string>> programs;
    bool cursorVisible = true;
    bool dialogBoxMode = false;

private:
    Velt::TWindowManager* m_windowManager;
    Velt::TStringTable* m_stringTable;
    Velt::TTaskList m_taskList;
    Velt::TMersenneTwister m_random;
};

// Neighbours whose render device is always ready.
class ReadyDeviceNeighbours : public Velt::TPlatformNeighbours {
public:
    bool IsRenderDeviceReady() override { return true; }
};

// A window that notes its handler calls, draws and messages as "<name> <what>".
class NotingWindow : public Velt::TWindow {
public:
    // Converts edges to position and size: (100, 100, 500, 400) becomes a window at (100, 100) of
    // 400 x 300. The list is kept by reference and must outlive the window.
    NotingWindow(Events& events, const char* name, Velt::TRect rect) : m_events(events)
    {
        SetName(name);
        SetPosition(rect.left, rect.top);
        SetSize(rect.right - rect.left, rect.bottom - rect.top);
    }

    // Draws nothing and notes the clip rectangle in force, which is how a test sees the clipping
    // around this window, for example "box draw clip 0,0,800,600".
    void Draw() override
    {
        const Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
        const Velt::TRect clip = renderer.GetClipRect();
        Note("draw clip " + Text(clip));
    }
    // The message is read here and not deleted. A window named box that gets type 1000 with the
    // text hi notes "box message 1000 hi".
    bool OnMessage(Velt::TMessage* message) override
    {
        Note("message " + std::to_string(message->GetType()) + " " + message->GetText().c_str());
        return handlesMessages;
    }
    bool OnMouseDown(const Velt::TPoint& point) override { return NotePoint("down", point); }
    bool OnMouseUp(const Velt::TPoint& point) override { return NotePoint("up", point); }
    bool OnMouseMove(const Velt::TPoint& point) override { return NotePoint("move", point); }
    // Returns false even when handlesEvents is set, unlike the other mouse handlers.
    bool OnMouseLeave() override
    {
        Note("leave");
        return false;
    }
    bool OnKeyDown(std::uint8_t key, std::uint32_t /*modifiers*/) override
    {
        Note("key " + std::to_string(key));
        return handlesEvents;
    }
    bool OnChar(const Velt::TString& character) override
    {
        Note(std::string("char ") + character.c_str());
        return handlesEvents;
    }
    void OnFocus(Velt::TWindow* /*previous*/) override { Note("focus"); }
    bool Animate() override
    {
        Note("animate");
        return true;
    }
    void OnModalPopped() override { Note("popped"); }

    void AddFlags(std::uint32_t bits) { AddConstructionFlags(bits); }

    static std::string Text(const Velt::TRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom);
    }

    // The answer of the down, up, move, key and character handlers. Set it to true to test what
    // the manager does once a window takes an event.
    bool handlesEvents = false;
    bool handlesMessages = false;

private:
    void Note(const std::string& what) { m_events.push_back(std::string(GetName().c_str()) + " " + what); }
    bool NotePoint(const char* what, const Velt::TPoint& point)
    {
        Note(std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
        return handlesEvents;
    }

    Events& m_events;
};

// A modal that notes its draws and animation ticks.
class NotingModal : public Velt::TModalWindow {
public:
    NotingModal(Events& events, const char* name, Velt::TRect rect) : m_events(events)
    {
        SetName(name);
        SetPosition(rect.left, rect.top);
        SetSize(rect.right - rect.left, rect.bottom - rect.top);
    }
    void Draw() override { m_events.push_back(std::string(GetName().c_str()) + " draw"); }
    bool Animate() override
    {
        m_events.push_back(std::string(GetName().c_str()) + " animate");
        return true;
    }
    // Noted before the base class acts, so this entry comes ahead of whatever the handling itself
    // causes. The type is kept, but not the text.
    bool OnMessage(Velt::TMessage* message) override
    {
        m_events.push_back(std::string(GetName().c_str()) + " message " + std::to_string(message->GetType()));
        return Velt::TModalWindow::OnMessage(message);
    }
    void AddFlags(std::uint32_t bits) { AddConstructionFlags(bits); }

private:
    Events& m_events;
};

// A window script without a state that keeps the messages delivered to the scripts as
// "<type> <text>".
class RecordingScript : public Velt::TWindowScript {
public:
    explicit RecordingScript(Events& delivered) : Velt::TWindowScript(), m_delivered(delivered) {}

    // Takes over the message: type and text are copied into the list first, then the message is
    // deleted, so the caller may not use its pointer after the call.
    void DeliverMessage(Velt::TMessage* message, Velt::TLuaFunction* /*command*/) override
    {
        m_delivered.push_back(std::to_string(message->GetType()) + " " + message->GetText().c_str());
        delete message;
    }
    void SetGlobalString(const Velt::TString& name, const Velt::TString& text) override
    {
        m_delivered.push_back(std::string("global ") + name.c_str() + "=" + text.c_str());
    }

private:
    Events& m_delivered;
};

// Creation keys from a map of numbers and texts.
class MapStyle : public Velt::TWindowStyle {
public:
    MapStyle(std::map<std::string, double> numbers, std::map<std::string, std::string> texts = {})
        : m_numbers(std::move(numbers)), m_texts(std::move(texts))
    {}

    double GetNumber(const Velt::TString& key, double defaultValue) override
    {
        auto found = m_numbers.find(key.c_str());
        return found != m_numbers.end() ? found->second : defaultValue;
    }
    Velt::TString GetString(const Velt::TString& key, const Velt::TString& defaultValue) override
    {
        auto found = m_texts.find(key.c_str());
        return found != m_texts.end() ? Velt::TString(found->second.c_str()) : defaultValue;
    }
    // Flags share the number map: 0 reads as false, another number as true, and a missing key
    // gives the default. A flag put among the texts would not be found.
    bool GetBool(const Velt::TString& key, bool defaultValue) override
    {
        auto found = m_numbers.find(key.c_str());
        return found != m_numbers.end() ? found->second != 0 : defaultValue;
    }

private:
    std::map<std::string, double> m_numbers;
    std::map<std::string, std::string> m_texts;
};

// The platform with its window manager and the screen pushed, the renderer on a recording
// device; torn down after each test.
class UiTest : public ::testing::Test {
protected:
    // The renderer goes first so that a device is in place when the platform and the screen are
    // made. GetWindowManager is asked once the platform exists, and gives the manager that data
    // created. The last Take throws away lines logged during setup, so a test's first look at the
    // log shows its own output.
    UiTest() : data(new FakeUiPlatformData())
    {
        Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
        PutRendererOnDevice(renderer, device, 800, 600);
        platform = std::make_unique<Velt::TPlatform>(data, &neighbours);
        manager = Velt::GetWindowManager();
        screen = new Velt::TScreen();
        manager->SetScreen(screen);
        script = new RecordingScript(delivered);
        manager->SetScript(script);
        log.Take();
    }

    // Runs after the destructors of derived fixtures and before the members go, so device,
    // neighbours and the event lists still exist while the platform and then the renderer are torn
    // down. Settings and the renderer are process-wide and would otherwise carry over into the
    // next test.
    ~UiTest() override
    {
        Velt::DestroyGameState();
        platform.reset();
        Velt::ClearSettings();
        Velt::TRenderer::DestroyInstance();
    }

    // A modal of the given size pushed on the stack.
    NotingModal* PushDialog(const char* name, Velt::TRect rect)
    {
        NotingModal* dialog = new NotingModal(events, name, rect);
        manager->PushModal(dialog);
        return dialog;
    }

    NotingWindow* AddWindow(Velt::TWindow* parent, const char* name, Velt::TRect rect)
    {
        NotingWindow* window = new NotingWindow(events, name, rect);
        parent->AddChild(window, false);
        return window;
    }

    void Send(int type, int x, int y, int param = 0, int modifiers = 0)
    {
        Velt::TEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.param = param;
        event.modifiers = modifiers;
        manager->HandleEvent(event);
    }

    // Swapping empties the list in place, which matters because the windows hold a reference to
    // it. The next call returns what has happened since this one.
    Events TakeEvents()
    {
        Events taken;
        taken.swap(events);
        return taken;
    }

    // Declared first, so it exists before data builds the window manager in the initialiser list,
    // and it outlives the other members.
    LogCapture log;
    Velt::TRecordingDevice device;
    ReadyDeviceNeighbours neighbours;
    FakeUiPlatformData* data;
    std::unique_ptr<Velt::TPlatform> platform;
    Velt::TWindowManager* manager = nullptr;
    Velt::TScreen* screen = nullptr;
    RecordingScript* script = nullptr;
    Events events;
    // Messages that reached the script, in order.
    Events delivered;
};

} // namespace VeltTest
