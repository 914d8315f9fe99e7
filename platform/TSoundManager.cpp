/*
 * Holds one volume, clamped to 0 to 1, and a global pointer to the manager constructed last. Both
 * getters end at the same field, since the group number is ignored.
 */
#include "platform/TSoundManager.h"

#include <algorithm>

namespace Velt {

namespace {

TSoundManager* g_instance = nullptr;

} // namespace

TSoundManager::TSoundManager()
{
    g_instance = this;
}

TSoundManager::~TSoundManager()
{
    // A manager constructed later may have taken the pointer over; it must then stay.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

TSoundManager* TSoundManager::GetInstance()
{
    return g_instance;
}

float TSoundManager::GetGroupVolume(int /*group*/) const
{
    return m_masterVolume;
}

float TSoundManager::GetMasterVolume() const
{
    return GetGroupVolume(-1);
}

void TSoundManager::SetMasterVolume(float volume)
{
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace Velt
