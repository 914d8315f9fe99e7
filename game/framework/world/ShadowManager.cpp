/*
 * Keeps a list of weak references and draws the objects behind them that still exist, in the order
 * they were added.
 */
#include "game/framework/world/ShadowManager.h"

#include "game/framework/world/MouseObject.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ShadowManager);

void ShadowManager::Add(const std::shared_ptr<MouseObject>& shadow)
{
    const bool present = std::any_of(m_shadows.begin(), m_shadows.end(),
        [&shadow](const std::weak_ptr<MouseObject>& entry) { return entry.lock() == shadow; });
    if (!present) {
        m_shadows.push_back(shadow);
    }
}

void ShadowManager::Remove(const std::shared_ptr<MouseObject>& shadow)
{
    // A gone object's entry locks to null as well, so a null argument would match and erase all
    // the expired entries.
    if (shadow == nullptr) {
        return;
    }
    m_shadows.erase(std::remove_if(m_shadows.begin(), m_shadows.end(),
                        [&shadow](const std::weak_ptr<MouseObject>& entry) { return entry.lock() == shadow; }),
        m_shadows.end());
}

void ShadowManager::Draw(const TDrawSpec& spec)
{
    // By index with the length read again each step: a draw may change the list.
    for (std::size_t i = 0; i < m_shadows.size(); ++i) {
        // The locked pointer keeps the shadow alive through its own draw.
        if (const std::shared_ptr<MouseObject> shadow = m_shadows[i].lock()) {
            shadow->Draw(spec);
        }
    }
}
