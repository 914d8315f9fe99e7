/*
 * Starts and stops the engine's platform services and gives the engine one access point to them.
 * The constructor runs the whole start-up and the destructor the whole tear-down, both in an order
 * that later steps rely on. Between the two, calls are largely forwarded to the platform data
 * object, which this class owns, and to the neighbours object, which may be borrowed. The free
 * functions at the end find the platform through g_platform and fall back to a neutral value when
 * it is null.
 */
#include "core/foundation/TPlatform.h"

#include "core/foundation/CheatMode.h"
#include "core/foundation/Guid.h"
#include "core/foundation/Log.h"
#include "core/foundation/TClock.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/files/FileLayer.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace Velt {

namespace {

// Not an owner: RunStartUp sets it and TearDown clears it, so it is already visible while the
// constructor is still running.
TPlatform* g_platform = nullptr;

// The settings whose writes the platform data object reacts to.
const char* const kReactionKeys[] = {TSettingKeys::kMemoryMax, TSettingKeys::kViewportScale,
    TSettingKeys::kCollectSpecs, TSettingKeys::kGetSpecs, TSettingKeys::kCollectDxSpecs,
    TSettingKeys::kStopDxSpecs, TSettingKeys::kDumpDxSpecs};

// Longest program name taken from "-host=".
const int kMaxHostProgramLength = 259;

// Registered by address and so without an object of its own; it finds the data object through
// g_platform.
void ForwardSettingChange(const TString& key, const TString& value)
{
    if (g_platform != nullptr) {
        g_platform->GetPlatformData()->OnSettingChanged(key, value);
    }
}

// Both directions walk the same key list, so whatever was registered at start-up is removed again
// at tear-down.
void SetSettingReactions(bool registered)
{
    for (const char* key : kReactionKeys) {
        if (registered) {
            RegisterSettingReaction(key, &ForwardSettingChange);
        } else {
            UnregisterSettingReaction(key, &ForwardSettingChange);
        }
    }
}

// Serves TClock as its time source, and yields 0 while there is no platform.
std::uint32_t EngineTime()
{
    return GetTimer();
}

bool StartsWithNoCase(const TString& text, const char* start)
{
    return text.Find(start, TStringSearchFlags(TStringSearchFlags::kNoCase, TStringSearchFlags::kAnchored), 0)
        == 0;
}

// xdg-open is itself a script that hands the address to other programs, some of which
// have expanded shell syntax in it; an address keeps to the printable ASCII characters of
// URLs and never carries quotes, backslashes or the characters of shell expansion.
bool HasOnlySafeUrlCharacters(const TString& url)
{
    const char* const refused = "\"'`$\\|;<>{}^";
    for (const char* c = url.c_str(); *c != '\0'; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        // Spaces, control characters and each byte of a non-ASCII UTF-8 character are refused.
        // Since % passes, such characters have to arrive percent-encoded.
        if (byte <= 0x20 || byte >= 0x7f || std::strchr(refused, byte) != nullptr) {
            return false;
        }
    }
    return true;
}

bool IsWebAddress(const TString& url)
{
    int schemeLength = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else {
        return false;
    }
    return url.Length() > schemeLength && HasOnlySafeUrlCharacters(url);
}

} // namespace

// Takes ownership of data, which must not be null because start-up uses it at once. A neighbours
// object passed in stays the caller's and must outlive the platform; null makes the platform
// create and own a default one.
TPlatform::TPlatform(TPlatformDataInterface* data, TPlatformNeighbours* neighbours)
    : m_data(data), m_neighbours(neighbours)
{
    if (m_neighbours == nullptr) {
        m_ownNeighbours = std::make_unique<TPlatformNeighbours>();
        m_neighbours = m_ownNeighbours.get();
    }
    RunStartUp();
}

TPlatform::~TPlatform()
{
    // Members are destroyed only after this body, so an owned neighbours object is still alive for
    // the whole tear-down.
    TearDown();
}

TPlatform* TPlatform::GetInstance()
{
    return g_platform;
}

void TPlatform::RunStartUp()
{
    InstallCheatModeRule();
    UpdateCheatMode();
    // Published this early because later steps go through GetInstance: the clock source set below
    // would read 0, and TGameState::Instance would create nothing, without it.
    g_platform = this;
    m_neighbours->CreateAssetManager();
    TClock::SetTimeSource(&EngineTime);

    // Always written: these overwrite what the settings file said.
    SetSetting(TSettingKeys::kMemoryMax, TSettingKeys::kDefaultMemoryMax);
    SetSetting(TSettingKeys::kVirtualVram, TSettingKeys::kDefaultVirtualVram);
    TString commandLine = m_data->GetCommandLine();
    if (TCommandLine::HasSwitch(commandLine.c_str(), "-url=")) {
        SetSetting(TSettingKeys::kDownloadUrl, TCommandLine::GetSwitchWord(commandLine.c_str(), "-url="));
    }
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--stringtest")) {
        SetSetting(TSettingKeys::kStringTest, "1");
    }

    // Linked only now, so the memory default written above was stored without being forwarded to
    // the data object.
    LinkPlatformData();
    ReseedRandom();
    CreateMainScript();
    SetSetting(TSettingKeys::kComputerId, m_neighbours->MakeMachineId());
    SetVirtualFolders(m_data->GetUserDataFolder(), m_data->GetCommonDataFolder(), m_data->GetDesktopFolder());
    RegisterMetricsHandler();
    m_neighbours->BuildFileRegistry();
    // Has to follow BuildFileRegistry, because the extra tables are found by walking the
    // registered file names.
    LoadStringTables();

    m_data->SetBuildTag();
    TString gameName = m_data->GetGameName();
    TString version = m_data->GetVersionText();
    LogMessage(TString::Format("%s, version %s.", gameName, version));
    SetSetting(TSettingKeys::kGameName, gameName);
    SetSetting(TSettingKeys::kVersion, version);

    m_neighbours->RegisterOggDataSource();
    m_neighbours->ReleaseFinishedLoads();
    if (IsSettingEnabled(TSettingKeys::kNoFlipCenter)) {
        m_neighbours->SetNoFlipCenter();
    }
}

// From here on writes of the platform's keys reach the data object.
void TPlatform::LinkPlatformData()
{
    SetSettingReactions(true);
}

void TPlatform::ReseedRandom()
{
    // Three GUIDs of four words each fill the key; i = 2 writes words 8 to 11. Seeding from them
    // replaces the fixed default key, which would give the same sequence in every run.
    std::uint32_t words[12] = {};
    for (int i = 0; i < 3; ++i) {
        CreateGuid(&words[4 * i]);
    }
    m_data->GetRandom().SeedByArray(words, 12);
}

void TPlatform::CreateMainScript()
{
    // Without a window manager no main script is created, and start-up carries on.
    if (TWindowTreeOwner* windowManager = m_data->GetWindowManager()) {
        m_neighbours->CreateMainScript(*windowManager);
    }
}

void TPlatform::RegisterMetricsHandler()
{
    // Either condition is enough to register the handler; ShouldPostMetrics is not asked when the
    // setting is already on.
    if (!IsSettingEnabled(TSettingKeys::kVistrel) && !m_neighbours->ShouldPostMetrics(false)) {
        return;
    }
    // Called for its side effect: the singleton has to exist before a handler is registered with
    // it.
    TGameState::Instance();
    RegisterGameStateHandler(m_neighbours->CreateMetricsHandler());
}

// The extra tables are loaded even when strings.xml fails; only the mark on the window manager
// depends on that first load. User files come before common ones.
void TPlatform::LoadStringTables()
{
    TStringTable* table = m_data->GetStringTable();
    if (table == nullptr) {
        return;
    }
    // The table is new and empty, so this is its first load.
    if (table->LoadStringTable("strings.xml")) {
        if (TWindowTreeOwner* windowManager = m_data->GetWindowManager()) {
            m_neighbours->MarkStringTableLoaded(*windowManager);
        }
    }
    LoadExtraStringTables("user:");
    LoadExtraStringTables("common:");
}

// Files of the folder named "string...xml" (strings_extra.xml, not mystrings.xml), in
// registry order.
void TPlatform::LoadExtraStringTables(const TString& prefix)
{
    TString name;
    // name is both result and cursor: each call continues from the name found last, so the loop
    // body must leave it unchanged.
    while (FindNextRegisteredFile(prefix, name, false)) {
        // "user:strings_extra.xml" becomes "strings_extra.xml" for the test, while the load below
        // uses the full name. A file in a subfolder fails the test, since its remaining name
        // starts with the folder.
        TString fileName = name.Mid(prefix.Length());
        if (fileName.Find("string", TStringSearchFlags::kAnchored, 0) == 0 && fileName.Find(".xml") >= 0) {
            m_data->GetStringTable()->LoadStringTable(name);
        }
    }
}

// Takes things down users first: windows and tasks go before the renderer and sound manager, and
// the loader is stopped before either of those is destroyed.
void TPlatform::TearDown()
{
    m_neighbours->FreeSilhouetteBuffers();
    m_data->DeleteWindowManager();
    m_data->GetTaskList().Clear();
    m_neighbours->DestroyVectorDrawing();
    m_neighbours->StopLoader();
    m_neighbours->DestroyRenderer();
    m_neighbours->DestroySoundManager();

    // The reactions and the global pointer go before m_data is deleted. Otherwise a late settings
    // write or a timer query would reach a deleted object.
    SetSettingReactions(false);
    TClock::SetTimeSource(nullptr);
    g_platform = nullptr;

    m_data->DeleteStringTable();
    m_neighbours->DeleteAssetManager();
    delete m_data;
    m_data = nullptr;

    // The exit metrics run with g_platform and m_data already null, so they cannot draw on
    // platform data. Settings and file registry are still filled at this point.
    if (m_neighbours->ShouldPostMetrics(true)) {
        m_neighbours->SendExitMetrics();
    }
    ClearSettings();
    m_neighbours->ClearFileRegistry();
    m_deviceResetTasks.Clear();
}

TPlatformDataInterface* TPlatform::GetPlatformData() const
{
    return m_data;
}

TWindowTreeOwner* TPlatform::GetWindowManager() const
{
    // m_data is null once TearDown has deleted it, and the neighbours' last steps run after that.
    return m_data != nullptr ? m_data->GetWindowManager() : nullptr;
}

TStringTable* TPlatform::GetStringTable() const
{
    return m_data != nullptr ? m_data->GetStringTable() : nullptr;
}

TAssetManager* TPlatform::GetAssetManager() const
{
    return m_neighbours->GetAssetManager();
}

TPlatformNeighbours& TPlatform::GetNeighbours() const
{
    return *m_neighbours;
}

// The list lives in the data object, so the pointer is good only until TearDown deletes that
// object.
TTaskList* TPlatform::GetTaskList()
{
    return &m_data->GetTaskList();
}

void TPlatform::AddTask(TTask* task)
{
    m_data->GetTaskList().Add(task);
}

bool TPlatform::RemoveTask(TTask* task)
{
    return m_data->GetTaskList().Remove(task);
}

// This list is a member of the platform, not of the data object, and is the last thing TearDown
// clears.
TTaskList* TPlatform::GetDeviceResetTaskList()
{
    return &m_deviceResetTasks;
}

void TPlatform::AddDeviceResetTask(TTask* task)
{
    m_deviceResetTasks.Add(task);
}

bool TPlatform::RemoveDeviceResetTask(TTask* task)
{
    return m_deviceResetTasks.Remove(task);
}

std::uint32_t TPlatform::Random()
{
    return m_data->GetRandom().NextUInt32();
}

void TPlatform::Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TPlatform::PostQuit(int exitCode)
{
    m_data->PostQuit(exitCode);
}

bool TPlatform::IsDeviceReady() const
{
    return m_neighbours->IsRenderDeviceReady();
}

void TPlatform::OnOutOfVideoMemory()
{}

void TPlatform::ShowCursor(bool visible)
{
    // Compared before the new value is stored, as afterwards a change could no longer be seen. The
    // platform call is made only on a real change.
    bool changed = m_data->IsCursorVisible() != visible;
    m_data->SetCursorVisible(visible);
    if (changed) {
        m_data->ApplyCursorVisibility();
    }
}

void TPlatform::SetCursorImage(const std::shared_ptr<TTexture>& texture, int hotX, int hotY)
{
    m_data->SetCursorImage(texture, hotX, hotY);
    // A failure here is not an error: the image is already stored in the data object, and
    // visibility is applied either way.
    if (!m_data->ApplyCursorImage()) {
        LogMessage(
            "TPlatform::SetCursorImage: no device cursor; the image is applied when the device is ready");
    }
    m_data->ApplyCursorVisibility();
}

int TPlatform::GetMouseMode() const
{
    return 0;
}

TString TPlatform::GetClipboardText()
{
    return m_data->GetClipboardText();
}

// Hands a web address to an external program. True means that the program was started, not that a
// page was shown.
bool TPlatform::OpenURL(const TString& url)
{
    if (!IsWebAddress(url)) {
        LogMessage(TString::Format("TPlatform::OpenURL: refused to open '%s'", url));
        return false;
    }
    std::vector<TString> arguments;
    TString commandLine = m_data->GetCommandLine();
    TString host = TCommandLine::GetSwitchWord(commandLine.c_str(), "-host=");
    // The program named by "-host=" replaces xdg-open only when the game runs embedded; its name
    // is cut to 259 characters. The address follows as a separate argument.
    if (m_data->IsEmbedded() && !host.IsEmpty()) {
        arguments.push_back(host.Mid(0, kMaxHostProgramLength));
    } else {
        arguments.push_back("xdg-open");
    }
    arguments.push_back(url);
    if (!m_data->StartProgram(arguments)) {
        LogMessage(TString::Format("TPlatform::OpenURL: could not start %s", arguments[0]));
        return false;
    }
    return true;
}

// Null pointers mark values the caller does not want. The data object fills plain locals first, so
// it never sees those nulls.
void TPlatform::GetDisplayMode(int* width, int* height, bool* fullScreen, bool* keepAspect, int* samples)
{
    int currentWidth = 0;
    int currentHeight = 0;
    bool currentKeepAspect = false;
    int currentSamples = 0;
    m_data->GetDisplayState(currentWidth, currentHeight, currentKeepAspect, currentSamples);
    if (width != nullptr) {
        *width = currentWidth;
    }
    if (height != nullptr) {
        *height = currentHeight;
    }
    if (fullScreen != nullptr) {
        *fullScreen = IsFullScreen();
    }
    if (keepAspect != nullptr) {
        *keepAspect = currentKeepAspect;
    }
    if (samples != nullptr) {
        *samples = currentSamples;
    }
}

// The preparation and the root screen come before the switch, and ApplyDisplayMode only after it
// succeeded. A refused mode returns false without reaching that last step.
bool TPlatform::SetDisplayMode(int width, int height, bool fullScreen, bool keepAspect, int samples)
{
    m_neighbours->PrepareDisplayModeChange();
    m_neighbours->EnsureRootScreen(width, height);
    if (!m_data->ChangeDisplayMode(width, height, fullScreen, keepAspect, samples)) {
        LogMessage(TString::Format("TPlatform::SetDisplayMode: cannot show %dx%d", width, height));
        return false;
    }
    m_neighbours->ApplyDisplayMode(width, height);
    return true;
}

bool TPlatform::IsFullScreen()
{
    // With this switch the answer is false whatever the framework reports, so SetFullScreen(false)
    // then counts as already done.
    if (TCommandLine::HasSwitch(m_data->GetCommandLine().c_str(), "-pq=")) {
        return false;
    }
    return m_data->IsFrameworkFullScreen();
}

// Keeps the current size and aspect setting and passes 0 samples. Asking for the current state
// succeeds without touching the display.
bool TPlatform::SetFullScreen(bool fullScreen)
{
    int width = 0;
    int height = 0;
    bool current = false;
    bool keepAspect = false;
    GetDisplayMode(&width, &height, &current, &keepAspect, nullptr);
    if (fullScreen == current) {
        return true;
    }
    if (!fullScreen) {
        // Only leaving full screen can fail here: the unchanged size must fit the desktop as a
        // window. It is recorded before the switch takes place.
        if (!m_data->FitsDesktop(width, height)) {
            return false;
        }
        m_data->RecordWindowedSize(width, height);
    }
    return SetDisplayMode(width, height, fullScreen, keepAspect, 0);
}

bool TPlatform::IsWindowedAllowed()
{
    // The setting grants windowed mode without looking at the size; otherwise the current size
    // decides.
    if (IsSettingEnabled(TSettingKeys::kAlwaysAllowWindowed)) {
        return true;
    }
    int width = 0;
    int height = 0;
    GetDisplayMode(&width, &height, nullptr, nullptr, nullptr);
    return m_data->FitsDesktop(width, height);
}

void TPlatform::SetDialogBoxMode(bool on)
{
    m_data->SetDialogBoxMode(on);
}

std::uint32_t TPlatform::GetTimer() const
{
    // The result is reduced to 32 bits, so a wrapped counter does no harm: now 0x100 and started
    // at 0xFFFFFF00 gives 0x200, or 512 ms. Time the portal kept the game paused is not counted.
    return m_data->GetSystemMilliseconds() - m_data->GetStartTime() - m_neighbours->GetPortalPausedTime();
}

// Both ends are included, and hi must not be below lo. Without a platform the result is lo.
int RandRange(int lo, int hi)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr) {
        return lo;
    }
    // 64-bit, so that the widest ranges neither overflow nor lose their top.
    double span = double(std::int64_t(hi) - std::int64_t(lo) + 1);
    // For 1 to 6 the span is 6: a draw of 0.99 gives 5.94, cut to 5, and returns 6. NextDouble
    // stays below 1, so hi is never passed.
    double chosen = std::trunc(platform->GetPlatformData()->GetRandom().NextDouble() * span);
    return int(std::int64_t(lo) + std::int64_t(chosen));
}

float RandFloat()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr) {
        return 0.0f;
    }
    return RandFloatFromBits(platform->Random());
}

float RandFloatFromBits(std::uint32_t bits)
{
    // Maps 0 to 0 and 0x80000000 to about 0.5. The product is formed in double because a float
    // cannot hold all 32 bits.
    float value = float(double(bits) * 2.3283063671497593e-10);
    // The nearest float to the largest outputs is 1.0 itself.
    const float belowOne = std::nextafter(1.0f, 0.0f);
    // Caps the result at about 0.99999994, so callers can rely on a value below 1.
    return value < belowOne ? value : belowOne;
}

std::uint32_t GetTimer()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetTimer() : 0;
}

bool StringToClipboard(const TString& text)
{
    TPlatform* platform = TPlatform::GetInstance();
    // TearDown clears the global pointer before it deletes the data object, so a platform found
    // here still has its data. Without a platform the answer is false.
    return platform != nullptr && platform->GetPlatformData()->SetClipboardText(text);
}

bool IsRenderDeviceReady()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->IsDeviceReady();
}

// Returns null without a platform, so callers have to check the result.
TTextureData* CreateTextureData()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetNeighbours().CreateTextureData() : nullptr;
}

} // namespace Velt
