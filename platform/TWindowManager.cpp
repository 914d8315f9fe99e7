/*
 * Runs the platform's task list for the update and draw passes and owns the main script object.
 * GetWindowManager fetches the owner from the platform facade and turns it back into a
 * TWindowManager through From.
 */
#include "platform/TWindowManager.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TTaskList.h"
#include "platform/TWindowScript.h"

namespace Velt {

namespace {

void RunPlatformTasks(int phase)
{
    // Without a platform the pass is skipped.
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->GetTaskList()->Run(phase);
    }
}

} // namespace

TWindowManager::TWindowManager() = default;

TWindowManager::~TWindowManager()
{
    delete m_script;
}

void TWindowManager::SetScript(TWindowScript* script)
{
    // Setting the current script again must not delete it, or m_script would dangle.
    if (script != m_script) {
        delete m_script;
        m_script = script;
    }
}

TWindowScript* TWindowManager::GetScript() const
{
    return m_script;
}

bool TWindowManager::SetStringTableFlag(bool loaded)
{
    bool previous = m_stringTableLoaded;
    m_stringTableLoaded = loaded;
    return previous;
}

void TWindowManager::Update()
{
    RunPlatformTasks(0);
}

void TWindowManager::Draw()
{
    RunPlatformTasks(1);
}

void TWindowManager::Shutdown()
{}

TWindowManager& TWindowManager::From(TWindowTreeOwner& owner)
{
    // The cast is unchecked: owner must really be a TWindowManager.
    return static_cast<TWindowManager&>(owner);
}

TWindowManager* GetWindowManager()
{
    TPlatform* platform = TPlatform::GetInstance();
    TWindowTreeOwner* owner = platform != nullptr ? platform->GetWindowManager() : nullptr;
    return owner != nullptr ? &TWindowManager::From(*owner) : nullptr;
}

} // namespace Velt
