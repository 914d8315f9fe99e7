/*
 * Lets a plug-in module act as a game-state handler. Load first turns the virtual name into a path
 * that must lie in the module folder, then opens the module, looks up its two exports and creates
 * the object. The remaining calls pass straight through to that object, or give a neutral answer
 * while there is none. The destructor releases whatever Load obtained, also after a Load that
 * stopped half-way.
 */
#include "core/foundation/TDllGameState.h"

#include "core/foundation/files/FileLayer.h"

namespace Velt {

namespace {

const char* const kModuleExtension = ".vgmod";

bool EndsWithNoCase(const TString& text, const char* end)
{
    TString tail(end);
    // A negative start means that the text is shorter than the ending, which can then not match.
    int start = text.Length() - tail.Length();
    return start >= 0 && text.Mid(start).Compare(tail, TStringSearchFlags::kNoCase) == 0;
}

} // namespace

TDllGameState::TDllGameState() = default;

TDllGameState::~TDllGameState()
{
    // The object goes first, because its code and the destroy function live in the module that is
    // closed next.
    if (m_module.object != nullptr && m_module.destroy != nullptr) {
        m_module.destroy(m_module.object);
    }
    if (m_module.handle != nullptr) {
        Os::CloseModule(m_module.handle);
    }
}

TString TDllGameState::GetModuleFolder()
{
    TString programFolder = GetProgramFolder();
    // Made a full path in the same way as the module's own path, so that ResolveModulePath can
    // compare the two as text.
    return programFolder.IsEmpty() ? TString() : MakeFullPath(programFolder + "assets/");
}

// The absolute path of the module when it lies directly in the module folder; empty
// otherwise. Names of the user and common folders, the working folder, packs and memory
// blocks never qualify.
TString TDllGameState::ResolveModulePath(const TString& path) const
{
    if (!EndsWithNoCase(path, kModuleExtension)) {
        return TString();
    }
    TString native = ResolveFilePath(path, true);
    if (native.IsEmpty() || native.CharAt(0) == '@' || native.CharAt(0) == '&') {
        return TString();
    }
    TString folder = GetModuleFolder();
    TString full = MakeFullPath(native);
    if (folder.IsEmpty() || full.Find(folder, TStringSearchFlags::kAnchored, 0) != 0) {
        return TString();
    }
    // With the folder "/game/assets/", "/game/assets/a.vgmod" leaves "a.vgmod" and passes, while
    // "/game/assets/sub/a.vgmod" leaves a '/' and is refused. The extension is tested again
    // because resolving may have led to a different file name.
    TString fileName = full.Mid(folder.Length());
    if (fileName.FindChar('/') >= 0 || !EndsWithNoCase(fileName, kModuleExtension)) {
        return TString();
    }
    return full;
}

bool TDllGameState::Load(const TString& path)
{
    TString modulePath = ResolveModulePath(path);
    if (modulePath.IsEmpty()) {
        return false;
    }
    // From here on a failure simply returns: what was obtained so far stays in m_module for the
    // destructor to release.
    m_module.handle = Os::OpenModule(modulePath.c_str());
    if (m_module.handle == nullptr) {
        return false;
    }
    m_module.create
        = reinterpret_cast<CreateHandlerFunction>(Os::FindModuleSymbol(m_module.handle, "CreateHandler"));
    if (m_module.create == nullptr) {
        return false;
    }
    m_module.destroy
        = reinterpret_cast<DestroyHandlerFunction>(Os::FindModuleSymbol(m_module.handle, "DestroyHandler"));
    if (m_module.destroy == nullptr) {
        return false;
    }
    // Called only once the destroy function is known, so an object that gets created can also be
    // given back to its module.
    m_module.object = m_module.create();
    return m_module.object != nullptr;
}

bool TDllGameState::OnSetState(const char* key, const char* value)
{
    return m_module.object != nullptr && m_module.object->OnSetState(key, value);
}

const char* TDllGameState::FilterState(const char* key, const char* value)
{
    // Without an object the caller's own pointer comes back, so the result may live no longer than
    // value does.
    return m_module.object != nullptr ? m_module.object->FilterState(key, value) : value;
}

bool TDllGameState::QueryRestartMode()
{
    return m_module.object != nullptr && m_module.object->QueryRestartMode();
}

bool TDllGameState::QueryJumpToMenu()
{
    return m_module.object != nullptr && m_module.object->QueryJumpToMenu();
}

bool TDllGameState::QueryMuteGame()
{
    return m_module.object != nullptr && m_module.object->QueryMuteGame();
}

bool TDllGameState::QueryFourth()
{
    return m_module.object != nullptr && m_module.object->QueryFourth();
}

} // namespace Velt
