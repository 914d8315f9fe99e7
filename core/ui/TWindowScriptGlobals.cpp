// The window API's bound globals of TWindowScript: the engine operations that screen
// scripts call by name.

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/LayoutCoordinates.h"
#include "core/ui/TButton.h"
#include "core/ui/TImage.h"
#include "core/ui/TLayeredWindow.h"
#include "core/ui/TLuaWindowStyle.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TText.h"
#include "core/ui/TUiSoundPlayer.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TAssetLoader.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaFunctionBinder.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "core/ui/script/TLuaTable.h"

#include <lua.hpp>

#include <cctype>
#include <string>

namespace Velt {

namespace {

// Settings that hold secrets: scripts read them as absent.
bool IsSecretSetting(const TString& key)
{
    // The name is folded to lower case first, so "EncryptionKey" is caught as well. The unsigned
    // char cast is needed because tolower is undefined for negative char values.
    std::string lower = key.c_str();
    for (char& c : lower) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == "encryptionkey" || lower == "encryptiondefaultkey" || lower == "encryptionrawcode";
}

// A secret key answers with the script's own default and GetSetting is not called, so the result
// gives no hint that a value is stored.
TString GetConfig(const TString& key, const TString& defaultValue)
{
    return IsSecretSetting(key) ? defaultValue : GetSetting(key, defaultValue);
}

bool IsEnabled(const TString& key)
{
    return !IsSecretSetting(key) && IsSettingEnabled(key);
}

// The script's number becomes unsigned, so -1 turns into 4294967295.
TMessage* CreateNamedMessage(int type, const TString& name)
{
    return new TMessage(std::uint32_t(type), name, nullptr);
}

} // namespace

// m_bindings must exist before this runs. Script names need not match method names: "PopWindow"
// reaches PopWindowGlobal and "_Load" reaches Load, so renaming a method leaves scripts alone
// while changing a string breaks them. Methods that read the Lua stack themselves need BindRaw;
// the others get converted arguments. SetTopModalOnly is not bound here but in DefineTopModalOnly.
void TWindowScript::BindWindowApi()
{
    TLuaGlobalBindings& bind = *m_bindings;
    bind.BindFunction("RandRange", &RandRange);
    bind.BindFunction("RandFloat", &RandFloat);
    bind.BindMember("LoaderReset", this, &TWindowScript::LoaderReset);
    bind.BindMember("_Load", this, &TWindowScript::Load);
    bind.BindMember("_Unload", this, &TWindowScript::Unload);
    bind.BindMember("PostCreate", this, &TWindowScript::PostCreate);
    bind.BindMember("GetLabel", this, &TWindowScript::GetLabel);
    bind.BindMember("_RegisterHotkey", this, &TWindowScript::RegisterHotkey);
    bind.BindMember("SetLabel", this, &TWindowScript::SetLabel);
    bind.BindMember("TagHotKey", this, &TWindowScript::TagHotKey);
    bind.BindMember("_SetBitmap", this, &TWindowScript::SetBitmap);
    bind.BindMember("SetPosition", this, &TWindowScript::SetPosition);
    bind.BindMember("PlaySound", this, &TWindowScript::PlaySound);
    bind.BindRaw("SetCommand", this, &TWindowScript::SetCommand);
    bind.BindRaw("StripKeyFromLabel", this, &TWindowScript::StripKeyFromLabel);
    bind.BindMember("SetWindowName", this, &TWindowScript::SetWindowName);
    bind.BindMember("FillRect", this, &TWindowScript::FillRect);
    // The cast picks the overload without arguments; a bare overloaded name would not tell the
    // template which signature to bind.
    bind.BindFunction("GetTimer", static_cast<std::uint32_t (*)()>(&GetTimer));
    bind.BindFunction("GetConfig", &GetConfig);
    bind.BindFunction("IsEnabled", &IsEnabled);
    bind.BindMember("DoSelectLayer", this, &TWindowScript::DoSelectLayer);
    bind.BindMember("SetWindowVisible", this, &TWindowScript::SetWindowVisible);
    bind.BindMember("GetButtonToggleState", this, &TWindowScript::GetButtonToggleState);
    bind.BindMember("SetButtonToggleState", this, &TWindowScript::SetButtonToggleState);
    bind.BindMember("PopWindow", this, &TWindowScript::PopWindowGlobal);
    bind.BindMember("RealSetFocus", this, &TWindowScript::RealSetFocus);
    bind.BindFunction("StringToClipboard", &StringToClipboard);
    bind.BindMember("UpdateWindow", this, &TWindowScript::UpdateWindow);
    bind.BindMember("PushModal", this, &TWindowScript::PushModal);
    bind.BindMember("ClearModalChildren", this, &TWindowScript::ClearModalChildren);
    bind.BindMember("GetWindowDepth", this, &TWindowScript::GetWindowDepth);
    bind.BindMember("DoPopModal", this, &TWindowScript::DoPopModal);
    bind.BindRaw("HandleGetMessage", this, &TWindowScript::HandleGetMessage);
    bind.BindRaw("GenericCreate", this, &TWindowScript::GenericCreate);
    bind.BindFunction("CreateNamedMessage", &CreateNamedMessage);
    bind.BindMember("CreateCloseMessage", this, &TWindowScript::CreateCloseMessage);
    bind.BindRaw("PostMessage", this, &TWindowScript::PostMessage);
    bind.BindRaw("PostMessageToParent", this, &TWindowScript::PostMessageToParent);
    bind.BindMember("_GetString", this, &TWindowScript::GetString);
    bind.BindMember("_StartMovie", this, &TWindowScript::StartMovie);
    bind.BindMember("_IsMoviePlaying", this, &TWindowScript::IsMoviePlaying);
    bind.BindMember("IsMovieReady", this, &TWindowScript::IsMovieReady);
    bind.BindMember("StopMovie", this, &TWindowScript::StopMovie);
    bind.BindMember("_GetMovieVariable", this, &TWindowScript::GetMovieVariable);
    bind.BindMember("_SetMovieVariable", this, &TWindowScript::SetMovieVariable);
    bind.BindMember("ImageLoaded", this, &TWindowScript::ImageLoaded);
    bind.BindMember("DestroyWindow", this, &TWindowScript::DestroyWindow);
    bind.BindMember("DoFitToChildren", this, &TWindowScript::DoFitToChildren);
}

// The manager argument is not kept: the bound method asks GetWindowManager again on each call.
void TWindowScript::DefineTopModalOnly(TWindowManager& /*manager*/)
{
    if (m_bindings != nullptr) {
        m_bindings->BindMember("SetTopModalOnly", this, &TWindowScript::SetTopModalOnly);
    }
}

// The script keeps ownership of the binder, so callers must not delete it or use it after the
// script is gone.
TScriptFunctionBinder* TWindowScript::GetScriptBinder()
{
    return m_binder.get();
}

TScript* TWindowScript::GetLuaScript()
{
    return GetOwnState() != nullptr ? this : nullptr;
}

// ---- look-ups ----

TModalWindow* TWindowScript::TopModal() const
{
    // Null means either no manager or no open modal; callers treat both alike and do nothing or
    // give an empty answer.
    TWindowManager* manager = GetWindowManager();
    return manager != nullptr ? manager->GetTopModal() : nullptr;
}

TWindow* TWindowScript::FindInTopModal(const TString& name) const
{
    TModalWindow* top = TopModal();
    return top != nullptr ? top->FindChild(name, -1) : nullptr;
}

TWindow* TWindowScript::FindUpFromTopModal(const TString& name) const
{
    // The nearest level wins: a name present in both the top modal and its parent resolves to the
    // one in the top modal.
    for (TWindow* window = TopModal(); window != nullptr; window = window->GetParent()) {
        if (TWindow* found = window->FindChild(name, -1)) {
            return found;
        }
    }
    return nullptr;
}

// ---- windows ----

void TWindowScript::LoaderReset()
{}

// Scripts go through the same PopWindow as the engine, so they cannot remove the first stack entry
// either.
void TWindowScript::PopWindowGlobal()
{
    PopWindow();
}

void TWindowScript::UpdateWindow()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

void TWindowScript::ClearModalChildren()
{
    TModalWindow* top = TopModal();
    if (top == nullptr) {
        return;
    }
    // The modal itself is not popped. It is left without tasks or children, at size 0 by 0 and
    // position 0, 0, ready to be filled again.
    top->ClearTasks();
    top->DeleteChildren();
    top->SetSize(0, 0);
    top->SetPosition(0, 0);
}

void TWindowScript::DoFitToChildren()
{
    if (TWindow* current = CurrentWindow()) {
        current->FitToChildren();
    }
}

// Second half of creating a window, run on the current window. It must therefore be called while
// the new window is still on top of the stack, before the script's PopWindow.
void TWindowScript::PostCreate(TLuaTable* table, TString /*typeName*/)
{
    TWindow* current = CurrentWindow();
    if (table == nullptr || current == nullptr) {
        return;
    }
    // The copy is declared before the style, so it is destroyed after it and outlives all reads
    // made by PostChildrenInit.
    TLuaTable held(*table);
    TLuaWindowStyle style(held, *this);
    current->PostChildrenInit(style);
}

// Failures come back as text instead of an error: without a modal the answer is empty, and an
// unknown name "title" gives "title_is_not_found". A script that tests the result has to expect
// these strings.
TString TWindowScript::GetLabel(TString name)
{
    if (TopModal() == nullptr) {
        return TString("");
    }
    TWindow* found = FindInTopModal(name);
    if (found == nullptr) {
        return name + "_is_not_found";
    }
    if (TText* text = KindCast<TText>(found)) {
        return text->GetLabel();
    }
    if (TButton* button = KindCast<TButton>(found)) {
        return button->GetLabel();
    }
    return name + "_is_not_a_TText_window_or_TButton";
}

// Unlike GetLabel, a missing window or one of another kind is passed over silently. A missing
// window reaches KindCast as null, so the cast has to answer null for it.
void TWindowScript::SetLabel(TString name, TString text)
{
    TWindow* found = FindInTopModal(name);
    if (TText* label = KindCast<TText>(found)) {
        label->SetLabel(text);
    } else if (TButton* button = KindCast<TButton>(found)) {
        button->SetLabel(text);
    }
}

// An empty key registers nothing. StripKeyFromLabel returns one for a label without a mark, so its
// result can be passed on unchecked.
void TWindowScript::RegisterHotkey(TString key, TString buttonName)
{
    TModalWindow* top = TopModal();
    if (!key.IsEmpty() && top != nullptr) {
        top->RegisterHotKey(key, buttonName);
    }
}

// Underlines the first occurrence of the key in the label, ignoring case but keeping the label's
// own letter. Key "@s" with label "Save" gives "<u>S</u>ave". Without a match the label comes back
// unchanged.
TString TWindowScript::TagHotKey(TString key, TString label, TString /*unused*/)
{
    if (key.IsEmpty()) {
        return label;
    }
    const std::string text = label.c_str();
    // Only the last byte of the key counts, which drops the "@" that StripKeyFromLabel puts in
    // front. The empty check above keeps the index from going below zero.
    const char wanted = char(std::tolower(static_cast<unsigned char>(key.c_str()[key.ByteLength() - 1])));
    for (size_t i = 0; i < text.size(); ++i) {
        if (char(std::tolower(static_cast<unsigned char>(text[i]))) == wanted) {
            return TString((text.substr(0, i) + "<u>" + text[i] + "</u>" + text.substr(i + 1)).c_str());
        }
    }
    return label;
}

// The texture is requested only once the name has resolved to an image window.
void TWindowScript::SetBitmap(TString name, TString image, float scale)
{
    if (TImage* target = KindCast<TImage>(FindInTopModal(name))) {
        target->SetTexture(TTexture::Get(image), scale);
    }
}

// False covers three cases: no such window, a window of another kind, and an image that has no
// texture.
bool TWindowScript::ImageLoaded(TString name)
{
    TImage* image = KindCast<TImage>(FindInTopModal(name));
    return image != nullptr && image->GetTexture() != nullptr;
}

void TWindowScript::SetPosition(TString name, int x, int y)
{
    TWindow* found = FindInTopModal(name);
    if (found == nullptr) {
        return;
    }
    // The size is read only to resolve the coordinates, one axis at a time; the window's own size
    // is not set here.
    int width = found->GetWidth();
    int height = found->GetHeight();
    ResolveLayoutCoordinate(found, x, width, TWindow::kHorizontal, false, false);
    ResolveLayoutCoordinate(found, y, height, TWindow::kVertical, false, false);
    found->SetPosition(x, y);
}

void TWindowScript::PlaySound(TString name)
{
    TUiSoundPlayer::Play(name);
}

void TWindowScript::SetWindowName(TString name)
{
    if (TWindow* current = CurrentWindow()) {
        current->SetName(name);
    }
}

void TWindowScript::FillRect(TLuaTable* rect, TLuaTable* colour)
{
    TWindowManager* manager = GetWindowManager();
    TRenderer* renderer = TRenderer::GetInstance();
    if (rect == nullptr || colour == nullptr || manager == nullptr || manager->GetScreen() == nullptr
        || renderer == nullptr) {
        return;
    }
    // Converting a double outside the range of int is undefined, so such values become 0, as does
    // NaN, which fails both comparisons. 12.7 gives 12 and 2e9 gives 0.
    auto coordinate = [rect](int index) {
        double value = rect->GetNumber(index, 0.0);
        return value > -1e9 && value < 1e9 ? int(value) : 0;
    };
    const TRect area(coordinate(1), coordinate(2), coordinate(3), coordinate(4));
    const TColor fill(float(colour->GetNumber(1, 0.0)), float(colour->GetNumber(2, 0.0)),
        float(colour->GetNumber(3, 0.0)), float(colour->GetNumber(4, 0.0)));
    // Drawing is limited to the screen's rectangle. The push needs its matching pop, which is why
    // all early exits come before it.
    renderer->PushClipRect(manager->GetScreen()->GetRect());
    renderer->FillRect(area, fill, nullptr);
    renderer->PopClipRect();
}

void TWindowScript::DoSelectLayer(int layer)
{
    if (TLayeredWindow* layered = KindCast<TLayeredWindow>(CurrentWindow())) {
        layered->SelectLayer(layer);
    }
}

// The result tells whether the window was found, not whether its visibility changed. The search
// also climbs to the ancestors of the top modal, unlike SetLabel and SetBitmap.
bool TWindowScript::SetWindowVisible(TString name, bool visible)
{
    TWindow* found = FindUpFromTopModal(name);
    if (found == nullptr) {
        return false;
    }
    std::uint32_t flags = found->GetFlags();
    found->SetFlags(visible ? flags | TWindow::kFlagVisible : flags & ~std::uint32_t(TWindow::kFlagVisible));
    // A button hidden under the pointer gets its leave call here, since it disappears without the
    // mouse having moved off it.
    if (!visible && KindCast<TButton>(found) != nullptr) {
        found->OnMouseLeave();
    }
    UpdateWindow();
    return true;
}

bool TWindowScript::GetButtonToggleState(TString name)
{
    TButton* button = KindCast<TButton>(FindUpFromTopModal(name));
    return button != nullptr && button->IsToggledOn();
}

// Does not stop at the first match as GetButtonToggleState does: each level from the top modal
// upward is searched, and the button found there is set. A button reached from several levels
// simply gets the same state again.
void TWindowScript::SetButtonToggleState(TString name, bool on)
{
    for (TWindow* window = TopModal(); window != nullptr; window = window->GetParent()) {
        if (TButton* button = KindCast<TButton>(window->FindChild(name, -1))) {
            button->SetToggleState(on);
        }
    }
}

// Looks below the current window, not the top modal. An unknown name still calls SetFocus, with
// null.
void TWindowScript::RealSetFocus(TString name)
{
    TWindowManager* manager = GetWindowManager();
    TWindow* current = CurrentWindow();
    if (manager != nullptr) {
        manager->SetFocus(current != nullptr ? current->FindChild(name, -1) : nullptr);
    }
}

// Returns the new modal's id text, or an empty string without a manager. The name is set before
// the push, so the manager receives a modal that already has it.
TString TWindowScript::PushModal(TString name)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr) {
        return TString("");
    }
    TModalWindow* modal = new TModalWindow();
    modal->SetName(name);
    manager->PushModal(modal);
    return modal->GetIdText();
}

// Counts the top modal and its ancestors: 0 without a modal, 2 for a modal whose parent has no
// parent.
int TWindowScript::GetWindowDepth()
{
    int depth = 0;
    for (TWindow* window = TopModal(); window != nullptr; window = window->GetParent()) {
        ++depth;
    }
    return depth;
}

void TWindowScript::DoPopModal(TString name)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->DoPopModal(name);
    }
}

void TWindowScript::DestroyWindow(TString name)
{
    TWindowManager* manager = GetWindowManager();
    TWindow* current = CurrentWindow();
    TWindow* found = current != nullptr ? current->FindChild(name, -1) : nullptr;
    // A window without a parent is refused, because there is nothing to detach it from.
    if (manager == nullptr || found == nullptr || found->GetParent() == nullptr) {
        return;
    }
    // Detached first, so the parent no longer lists the window when the manager destroys it.
    found->GetParent()->RemoveChild(found);
    manager->SafeDestroyWindow(found);
}

void TWindowScript::SetTopModalOnly(bool on)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetTopModalOnly(on);
    }
}

// ---- assets, texts, messages ----

void TWindowScript::Load(TString name, TString options)
{
    const TString key = name + ":" + options;
    // One loader per name and options pair: "fonts" with "big" is stored under "fonts:big". The
    // look-up inserts a null entry for a new key, which is filled through the reference; a
    // repeated call reuses the loader and starts it again.
    std::unique_ptr<TAssetLoader>& loader = m_loaders[key];
    if (loader == nullptr) {
        loader = std::make_unique<TAssetLoader>();
    }
    loader->Load(name, options);
    loader->Start();
}

// Erasing the entry destroys its loader. The options must equal those given to Load, or the key
// does not match and nothing happens.
void TWindowScript::Unload(TString name, TString options)
{
    m_loaders.erase(name + ":" + options);
}

TString TWindowScript::GetString(TString label, TString a1, TString a2, TString a3, TString a4, TString a5)
{
    // A leading '#' marks literal text that skips the string table: "#OK" gives "OK". Without a
    // string table the label itself is the answer.
    if (label.ByteLength() > 0 && label.c_str()[0] == '#') {
        return TString(label.c_str() + 1);
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr || platform->GetStringTable() == nullptr) {
        return label;
    }
    TString text;
    platform->GetStringTable()->LookupStringWithArgs(text, label, a1, a2, a3, a4, a5);
    return text;
}

// The message carries the id text of the window that is current now; with no current window it is
// empty.
TMessage* TWindowScript::CreateCloseMessage()
{
    TWindow* current = CurrentWindow();
    return new TMessage(kCloseWindow, current != nullptr ? current->GetIdText() : TString(""), nullptr);
}

int TWindowScript::SetCommand(lua_State* state)
{
    const TString name = lua_isstring(state, 1) ? TString(lua_tostring(state, 1)) : TString();
    TButton* button = KindCast<TButton>(FindInTopModal(name));
    if (button == nullptr) {
        return 0;
    }
    // Leaves exactly two values, so the command is on top of the stack for the TLuaFunction built
    // from it. Extra arguments are dropped and a missing command becomes nil.
    lua_settop(state, 2);
    button->SetAction(new TButton::LuaAction(new TLuaFunction(state)));
    return 0;
}

// Returns two strings, the label without its first '&' and the hot key: "Save &As" gives "Save As"
// and "@A". Without a mark the key is empty. Later '&' characters stay in the text.
int TWindowScript::StripKeyFromLabel(lua_State* state)
{
    size_t length = 0;
    const char* bytes = lua_isstring(state, 1) ? lua_tolstring(state, 1, &length) : "";
    const std::string label(bytes, length);
    const size_t mark = label.find('&');
    if (mark == std::string::npos) {
        lua_pushlstring(state, label.data(), label.size());
        lua_pushstring(state, "");
        return 2;
    }
    const std::string stripped = label.substr(0, mark) + label.substr(mark + 1);
    std::string key;
    // A mark at the very end, or before a byte of 128 or more, gives no key: a single byte of a
    // multi-byte character is not a character. The mark is still removed.
    if (mark + 1 < label.size() && static_cast<unsigned char>(label[mark + 1]) < 128) {
        key = std::string("@") + label[mark + 1];
    }
    lua_pushlstring(state, stripped.data(), stripped.size());
    lua_pushlstring(state, key.data(), key.size());
    return 2;
}

// ---- movies: no movie player on this platform, so no movie ever plays ----

bool TWindowScript::StartMovie(TString /*movie*/, bool /*translate*/, bool /*allowInput*/)
{
    return false;
}

bool TWindowScript::IsMoviePlaying()
{
    return false;
}

bool TWindowScript::IsMovieReady()
{
    return false;
}

void TWindowScript::StopMovie()
{}

void TWindowScript::CloseMovie()
{}

// Answers with the caller's default, so a script reading movie variables carries on with its own
// value.
TString TWindowScript::GetMovieVariable(TString /*name*/, TString defaultValue)
{
    return defaultValue;
}

bool TWindowScript::SetMovieVariable(TString /*name*/, TString /*value*/)
{
    return false;
}

} // namespace Velt
