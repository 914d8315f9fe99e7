// The engine's demo program: opens the game window through RunGame and draws through the
// window manager on the OpenGL device. The screen window's background changes colour with
// time; a full-screen scene window draws a ring of coloured quads turning about the centre,
// a turning cartoon sphere (toon-shaded through a ramp, outlined in ink) in the middle, a
// swaying skinned worm (posed by a skeletal clip) in the lower right and a bar filled with
// FillRect sweeping across, with a card of rich text whose link lights up under the pointer
// (and the statistics overlay with the setting "statsoverlay"); a dialog in the top right holds three tiles
// that light up under the pointer and change colour when clicked, and Escape closes it. The sample music
// loops, and a click sounds for every button or key pressed. When the dialog is closed, the
// demo's Lua script (scripts/demo.lua) opens a naming dialog built from its description
// (scripts/naming.lua), waits for its button and prints the answer and the name typed. It prints every engine event it receives and
// hands it to the window manager, toggles full screen with Alt+Enter (the engine does that) and ends when the
// window is closed.
//
//   vgdemo [--frames=N] [--selftest] [--capture=FILE.png]
//
// --frames=N (or the setting "demoframes", e.g. options=demoframes=N) ends the program
// after N frames. --selftest drives the program with window-system events of its own
// (pointer, keys, typing, a tile hovered and clicked, Alt+Enter there and back, a lost
// device, Escape, a name typed into the script's dialog and its OK pressed, a close request) and ends with exit code 1 unless every expected engine
// event arrived, the tiles and the dialog reacted, and a capture of the back buffer shows
// what was drawn. --capture=FILE.png writes that capture (or, without the
// self-test, one of frame 26) as a PNG file, in the user folder unless the name has another
// engine prefix.

#include "core/foundation/KeyCodes.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TScriptFunctionBinder.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TString.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/ui/TImage.h"
#include "core/ui/TLuaConsole.h"
#include "core/ui/TScreen.h"
#include "core/ui/TSlider.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "demo/DemoDialog.h"
#include "demo/DemoModel.h"
#include "demo/DemoNamingCheck.h"
#include "demo/DemoPanel.h"
#include "demo/DemoSceneWindow.h"
#include "demo/DemoSound.h"
#include "demo/DemoText.h"
#include "demo/DemoTile.h"
#include "demo/DemoToonSphere.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;
constexpr int kSamples = 4;
constexpr int kQuadCount = 12;
constexpr long kCaptureFrame = 26;
// A white square that never moves, for the capture check.
constexpr float kMarkerLeft = 20;
constexpr float kMarkerTop = 20;
constexpr float kMarkerSize = 40;
// The dialog keeps clear of the marker and of the column above the sphere's centre.
const TRect kDialogRect(480, 40, 780, 200);
constexpr int kTileCount = 3;
constexpr int kTileSize = 72;
constexpr int kTileGap = 20;
// A point inside the first tile, in game coordinates.
constexpr int kFirstTileX = 480 + kTileGap + kTileSize / 2;
constexpr int kFirstTileY = 40 + 44 + kTileSize / 2;
// The self-test drives the naming dialog from this frame on, and then asks to close.
constexpr long kNamingFrame = 32;
const char kDemoScript[] = "scripts/demo.lua";

struct TDemoState {
    long frameLimit = 0; // 0: until the window is closed
    bool selfTest = false;
    long frames = 0;
    double seconds = 0.0;
    std::vector<TEvent> events;
    bool failed = false;
    std::string capturePath;
    std::shared_ptr<TTexture> capture;
    bool captureChecked = false;
    std::unique_ptr<TDemoToonSphere> sphere;
    TDemoSound sound;
    std::unique_ptr<TDemoModel> worm;
    DemoTile::TCounters tiles;
    bool dialogClosed = false;
    std::unique_ptr<TDemoText> text;
    TLuaConsole console;
    bool scriptStarted = false;
    // "<button>:<name>:<fluffiness>" as the demo script reported it.
    std::string scriptAnswer;
    TDemoNamingCheck naming{kNamingFrame};
};

TDemoState g_demo;

const char* EventName(int type)
{
    switch (type) {
    case kEventClose:
        return "close request";
    case kEventLeftButtonDown:
        return "left button down";
    case kEventOtherButton:
        return "other button";
    case kEventLeftButtonUp:
        return "left button up";
    case kEventPointerMoved:
        return "pointer moved";
    case kEventPointerLeft:
        return "pointer left";
    case kEventPointerHover:
        return "pointer hovers";
    case kEventKeyDown:
        return "key down";
    case kEventKeyUp:
        return "key up";
    case kEventCharacter:
        return "character";
    case kEventActivation:
        return "activation";
    case kEventFullScreenToggled:
        return "full screen toggled";
    default:
        return "unknown";
    }
}

void DrawSceneWindow();

// The demo script waits for the naming dialog as the window script's thread; it reports
// the answer through DemoReport.
void StartDemoScript()
{
    g_demo.scriptStarted = true;
    TWindowManager* manager = GetWindowManager();
    TWindowScript* script = manager != nullptr ? manager->GetScript() : nullptr;
    if (script == nullptr || script->GetScriptBinder() == nullptr) {
        std::printf("script: no window script\n");
        return;
    }
    manager->RegisterWindowFactory("DemoPanel", &DemoPanel::ClassId);
    script->GetScriptBinder()->BindStringFunction("DemoReport", [](const TString& answer) {
        std::printf("script: the naming dialog answered %s\n", answer.c_str());
        g_demo.scriptAnswer = answer.c_str();
        return answer;
    });
    // The fluffiness slider's value, for the script, as text with two decimals.
    script->GetScriptBinder()->BindStringFunction("DemoFluffiness", [](const TString& name) {
        TWindowManager* current = GetWindowManager();
        TWindow* modal = current != nullptr ? current->GetTopModal() : nullptr;
        TSlider* slider = modal != nullptr ? KindCast<TSlider>(modal->FindChild(name, -1)) : nullptr;
        return slider != nullptr ? TString::Format("%.2f", double(slider->GetValue())) : TString();
    });
    if (!script->RunScript(kDemoScript) || !script->IsYielded()) {
        std::printf("script: %s did not open its dialog\n", kDemoScript);
    }
}

// The scene under everything and the dialog with its tiles pushed on top of the screen.
void BuildWindows()
{
    TWindowManager* manager = GetWindowManager();
    TScreen* screen = manager->GetScreen();
    screen->AddChild(new DemoSceneWindow(kGameWidth, kGameHeight, &DrawSceneWindow), true);
    DemoDialog* dialog = new DemoDialog(kDialogRect, g_demo.dialogClosed);
    manager->PushModal(dialog);
    for (int i = 0; i < kTileCount; ++i) {
        const int left = kTileGap + i * (kTileSize + kTileGap);
        dialog->AddChild(
            new DemoTile(TRect(left, 44, left + kTileSize, 44 + kTileSize), i, g_demo.tiles), true);
    }
    TSlider* slider = new TSlider();
    slider->SetName("volume");
    slider->SetHorizontal(true);
    dialog->AddChild(slider, true);
    slider->SetPosition(kTileGap, 124);
    slider->SetSize(200, 24);
    slider->SetRailImages(TTexture::Get("slider/sliderrailtop"), TTexture::Get("slider/sliderrailmid"),
        TTexture::Get("slider/sliderrailbot"));
    slider->SetThumbImages(TTexture::Get("slider/sliderknob"), TTexture::Get("slider/sliderknobover"));
    slider->SetValue(0.5f, true);
    TImage* check = new TImage();
    check->SetTexture(TTexture::Get("buttons/checkdown"), 1.0f);
    check->SetPosition(240, 122);
    dialog->AddChild(check, false);
}

bool DemoInit(const char* commandLine)
{
    std::printf("init: %s\n", commandLine);
    if (g_demo.frameLimit == 0) {
        g_demo.frameLimit = GetSetting("demoframes", "0").ToInt();
    }
    SetSetting("windowtitle", "Veltgrove demo");
    if (IsSettingEnabled("statsoverlay")) {
        TRenderer::GetInstance()->ToggleStatsOverlay();
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform->SetDisplayMode(kGameWidth, kGameHeight, false, true, kSamples)) {
        std::printf("init: no window\n");
        g_demo.failed = true;
        return false;
    }
    int samples = 0;
    bool fullScreen = false;
    platform->GetDisplayMode(nullptr, nullptr, &fullScreen, nullptr, &samples);
    std::printf("init: %dx%d %s, %d samples\n", kGameWidth, kGameHeight,
        fullScreen ? "full screen" : "window", samples);
    g_demo.sound.Start();
    BuildWindows();
    g_demo.console.Create(600, 450);
    return true;
}

bool DemoMessage(TEvent* event)
{
    std::printf("event: %s (type %d) param %d at %d,%d modifiers %d\n", EventName(event->type), event->type,
        event->param, event->x, event->y, event->modifiers);
    g_demo.events.push_back(*event);
    if (event->type == kEventPointerMoved && g_demo.text != nullptr) {
        g_demo.text->SetPointer(event->x, event->y);
    }
    g_demo.sound.OnEvent(*event);
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && !g_demo.console.HandleEvent(*event)) {
        manager->HandleEvent(*event);
    }
    if (event->type == kEventClose || event->type == kEventEndRequest) {
        QuitGame(0);
    }
    return true;
}

void DrawColouredQuad(TRenderer& renderer, float x, float y, float size, float angle, const TColor& color)
{
    TVec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const float turn = angle + float(i) * 1.5707964f;
        corners[i] = TVec2(x + size * std::cos(turn), y + size * std::sin(turn));
    }
    const float uv[4] = {0, 0, 1, 1};
    TSpriteVertex quad[4];
    BuildSpriteQuad(quad, corners, uv, color.a, color);
    renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
}

void DrawScene(TRenderer& renderer, double t)
{
    auto& effect = static_cast<TBasicEffect&>(*renderer.Get2dEffect());
    effect.SetTexture(nullptr);
    for (int i = 0; i < kQuadCount; ++i) {
        const float around = float(t * 0.6) + float(i) * 6.2831853f / kQuadCount;
        const float x = kGameWidth / 2 + 200.0f * std::cos(around);
        const float y = kGameHeight / 2 + 200.0f * std::sin(around);
        const TColor color(float(0.5 + 0.5 * std::sin(i)), float(0.5 + 0.5 * std::cos(i * 0.7)),
            float(0.5 + 0.5 * std::sin(i * 1.3 + 1.0)), 0.85f);
        DrawColouredQuad(renderer, x, y, 40.0f, float(t) * (i % 2 == 0 ? 1.0f : -1.0f), color);
    }
    DrawColouredQuad(renderer, kMarkerLeft + kMarkerSize / 2, kMarkerTop + kMarkerSize / 2,
        kMarkerSize * 0.70710678f, 0.78539816f, TColor(1, 1, 1, 1));
    // A bar that sweeps across the screen, filled straight into the back buffer.
    const int barLeft = int(std::fmod(t * 150.0, double(kGameWidth + 100))) - 100;
    renderer.FillRect(TRect(barLeft, kGameHeight - 60, barLeft + 100, kGameHeight - 20),
        TColor(1.0f, 0.8f, 0.1f, 1.0f), nullptr);
}

// A screen-sized texture that the back buffer is captured into.
void RequestCapture(TRenderer& renderer)
{
    g_demo.capture = TTexture::CreateBlank(kGameWidth, kGameHeight, false, 0);
    if (g_demo.capture != nullptr) {
        renderer.SetCaptureTexture(g_demo.capture);
    }
}

bool NearColor(uint32_t pixel, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = int((pixel >> shift) & 0xFF) - int((expected >> shift) & 0xFF);
        if (difference > tolerance || difference < -tolerance) {
            return false;
        }
    }
    return true;
}

bool IsInk(uint32_t pixel)
{
    return NearColor(pixel, 0xFF000000u, 40);
}

// The sphere in the middle faces the camera with the middle band of its ramp, and above
// it, still inside the ring of quads, its ink outline crosses the column.
void CheckToonSphere(const uint32_t* pixels, uint32_t pitch)
{
    const uint32_t centreX = kGameWidth / 2;
    const uint32_t centreY = kGameHeight / 2;
    const uint32_t centre = pixels[centreY * pitch + centreX];
    std::printf("capture: sphere centre 0x%08x\n", centre);
    if (!NearColor(centre, TDemoToonSphere::kMiddleBandColor, 4)) {
        std::printf("selftest: the sphere's centre is not lit by the middle band of its ramp\n");
        g_demo.failed = true;
    }
    bool outlined = false;
    for (uint32_t up = 60; up < 160 && !outlined; ++up) {
        outlined = IsInk(pixels[(centreY - up) * pitch + centreX]);
    }
    if (!outlined) {
        std::printf("selftest: the sphere has no ink outline above its centre\n");
        g_demo.failed = true;
    }
}

// The capture shows the marker square and the background beside it, and the toon sphere;
// written as PNG when asked.
void CheckCapture()
{
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!g_demo.capture->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        return;
    }
    g_demo.captureChecked = true;
    const uint32_t inside = pixels[uint32_t(kMarkerTop + 5) * pitch + uint32_t(kMarkerLeft + 5)];
    const uint32_t outside = pixels[uint32_t(kMarkerTop - 5) * pitch + uint32_t(kMarkerLeft + 5)];
    std::printf("capture: marker 0x%08x, beside it 0x%08x\n", inside, outside);
    if (g_demo.selfTest && (inside != 0xFFFFFFFFu || outside == 0xFFFFFFFFu)) {
        std::printf("selftest: the capture does not show the marker\n");
        g_demo.failed = true;
    }
    if (g_demo.selfTest) {
        CheckToonSphere(pixels, pitch);
    }
    g_demo.capture->Unlock();
    if (!g_demo.capturePath.empty()) {
        // Through the engine's file layer: a name without a prefix goes to the user folder.
        const std::string name = g_demo.capturePath.find(':') == std::string::npos
            ? "user:" + g_demo.capturePath
            : g_demo.capturePath;
        const bool saved = g_demo.capture->Save(name.c_str(), 1.0f);
        std::printf("capture: %s %s\n", saved ? "written to" : "could not be written to",
            ResolveFilePath(name.c_str(), false).c_str());
    }
    g_demo.capture.reset();
}

TColor BackgroundColour(double t)
{
    return TColor(float(0.3 + 0.2 * std::sin(t)), float(0.3 + 0.2 * std::sin(t * 0.7 + 2.0)),
        float(0.3 + 0.2 * std::sin(t * 1.3 + 4.0)), 1.0f);
}

// The scene window's drawing: the renderer's viewport is the whole game area.
void DrawSceneWindow()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const double t = g_demo.seconds;
    if (renderer.Begin2d()) {
        DrawScene(renderer, t);
        if (g_demo.text == nullptr) {
            g_demo.text = std::make_unique<TDemoText>();
        }
        g_demo.text->Draw(renderer);
        renderer.End2d();
    }
    if (g_demo.sphere == nullptr) {
        g_demo.sphere = std::make_unique<TDemoToonSphere>(float(kGameWidth), float(kGameHeight));
    }
    g_demo.sphere->Draw(renderer, float(t * 0.8));
    if (g_demo.worm == nullptr) {
        g_demo.worm = std::make_unique<TDemoModel>(float(kGameWidth), float(kGameHeight));
    }
    g_demo.worm->Draw(renderer);
}

void DemoDraw()
{
    const TColor background = BackgroundColour(g_demo.seconds);
    ClearBackBuffer(background.r, background.g, background.b, 1.0f);
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    if (manager->GetScreen() != nullptr) {
        manager->GetScreen()->SetBackgroundColor(background);
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    const bool captureFrame
        = g_demo.frames == kCaptureFrame && (g_demo.selfTest || !g_demo.capturePath.empty());
    if (captureFrame) {
        RequestCapture(renderer);
    }
    if (g_demo.selfTest) {
        g_demo.naming.BeforeDraw(renderer, g_demo.frames);
    }
    manager->Draw();
    if (g_demo.selfTest) {
        g_demo.naming.AfterDraw(renderer);
    }
    if (g_demo.capture != nullptr && renderer.GetCaptureTexture() == nullptr) {
        CheckCapture();
    }
}

// The self-test's input goes into the window system's queue as if a user made it.
void InjectAltEnter()
{
    InjectKey(true, kVkAlt, kModifierAlt);
    InjectKey(true, kVkEnter, kModifierAlt);
    InjectKey(false, kVkEnter, kModifierAlt);
    InjectKey(false, kVkAlt, 0);
}

void RunSelfTestStep(long frame)
{
    switch (frame) {
    case 3:
        InjectPointerMove(200, 100);
        break;
    case 4:
        InjectLeftButton(true, 200, 100);
        InjectLeftButton(false, 200, 100);
        break;
    case 5:
        InjectKey(true, kVkA, 0);
        InjectText("a");
        InjectKey(false, kVkA, 0);
        InjectKey(true, kVkBackspace, 0);
        InjectKey(false, kVkBackspace, 0);
        break;
    case 6:
        InjectPointerMove(kFirstTileX, kFirstTileY);
        break;
    case 7:
        InjectLeftButton(true, kFirstTileX, kFirstTileY);
        InjectLeftButton(false, kFirstTileX, kFirstTileY);
        InjectPointerMove(kFirstTileX, kGameHeight - 100);
        break;
    case 8:
    case 14:
        InjectAltEnter();
        break;
    case 20:
        std::printf("selftest: the device is lost\n");
        SimulateDeviceLost();
        break;
    case 28:
        InjectKey(true, kVkEscape, 0);
        InjectKey(false, kVkEscape, 0);
        break;
    default:
        if (frame == g_demo.naming.LastFrame() + 3) {
            InjectCloseRequest();
        }
        break;
    }
}

void DemoUpdate(float elapsedSeconds)
{
    g_demo.seconds += elapsedSeconds;
    ++g_demo.frames;
    if (TWindowManager* manager = GetWindowManager()) {
        manager->Update(elapsedSeconds);
    }
    if (g_demo.dialogClosed && !g_demo.scriptStarted) {
        StartDemoScript();
    }
    if (g_demo.selfTest) {
        RunSelfTestStep(g_demo.frames);
        g_demo.naming.Step(g_demo.frames);
    }
    if (g_demo.frameLimit > 0 && g_demo.frames >= g_demo.frameLimit) {
        QuitGame(0);
    }
}

bool Received(int type, int param)
{
    for (const TEvent& event : g_demo.events) {
        if (event.type == type && event.param == param) {
            return true;
        }
    }
    return false;
}

void CheckSelfTest()
{
    struct TExpected {
        int type;
        int param;
        const char* what;
    };
    const TExpected expected[] = {
        {kEventPointerMoved, 0, "pointer move"},
        {kEventLeftButtonDown, 0, "left button down"},
        {kEventLeftButtonUp, 0, "left button up"},
        {kEventKeyDown, 'A', "key down A"},
        {kEventCharacter, 'a', "character a"},
        {kEventKeyUp, 'A', "key up A"},
        {kEventKeyDown, kKeyBackspace, "key down Backspace"},
        {kEventCharacter, 8, "character Backspace"},
        {kEventKeyDown, kKeyAlt, "key down Alt"},
        {kEventFullScreenToggled, 1, "full screen on"},
        {kEventFullScreenToggled, 0, "full screen off"},
        {kEventClose, 0, "close request"},
    };
    for (const TExpected& event : expected) {
        if (!Received(event.type, event.param)) {
            std::printf("selftest: missing %s\n", event.what);
            g_demo.failed = true;
        }
    }
    if (g_demo.tiles.hovers < 1 || g_demo.tiles.clicks < 1) {
        std::printf("selftest: the tile was hovered %d and clicked %d times\n", g_demo.tiles.hovers,
            g_demo.tiles.clicks);
        g_demo.failed = true;
    }
    if (!g_demo.dialogClosed) {
        std::printf("selftest: Escape did not close the dialog\n");
        g_demo.failed = true;
    }
    if (!g_demo.naming.Check(g_demo.scriptAnswer)) {
        g_demo.failed = true;
    }
    if (!g_demo.captureChecked) {
        std::printf("selftest: no capture of the back buffer was made\n");
        g_demo.failed = true;
    }
    if (g_demo.frames < g_demo.naming.LastFrame()) {
        std::printf("selftest: only %ld frames\n", g_demo.frames);
        g_demo.failed = true;
    }
    std::printf("selftest: %s\n", g_demo.failed ? "FAILED" : "passed");
}

void DemoShutdown()
{
    std::printf("shutdown: %ld frames in %.2f seconds\n", g_demo.frames, g_demo.seconds);
    g_demo.capture.reset(); // a capture never served lets go of its device texture before the device goes
    g_demo.sphere.reset();
    g_demo.sound.Stop();
    g_demo.worm.reset();
    g_demo.text.reset(); // its fonts go with the platform
    g_demo.console.Shutdown();
    if (g_demo.selfTest) {
        CheckSelfTest();
    }
}


} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    SetSetting("gamename", "Veltgrove Demo");
    SetSetting("publisher", "Brunvale Software");

    const std::string commandLine = JoinProgramArguments(argc, argv);
    g_demo.selfTest = TCommandLine::HasSwitch(commandLine.c_str(), "--selftest");
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--capture=")) {
        g_demo.capturePath = TCommandLine::GetSwitchWord(commandLine.c_str(), "--capture=").c_str();
    }
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--frames=")) {
        g_demo.frameLimit = TCommandLine::GetSwitchWord(commandLine.c_str(), "--frames=").ToInt();
    }

    const int exitCode = RunGame(
        commandLine.c_str(), 0, &DemoInit, &DemoMessage, &DemoDraw, &DemoUpdate, &DemoShutdown, false);
    std::fflush(stdout);
    return exitCode != 0 ? exitCode : (g_demo.failed ? 1 : 0);
}
