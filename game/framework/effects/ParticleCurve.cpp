#include "game/framework/effects/ParticleCurve.h"

#include "game/framework/app/GameMath.h"

#include <algorithm>

void ParticleCurve::AddKey(float time, float value)
{
    m_keys.push_back(Key{time, value});
    std::sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float ParticleCurve::Evaluate(float age, float life) const
{
    if (m_keys.empty()) {
        return 1.0f;
    }
    // A particle without a life is at its end; the division would give no usable fraction.
    const float t = life > 0.0f ? age / life : 1.0f;
    const auto after = std::upper_bound(
        m_keys.begin(), m_keys.end(), t, [](float time, const Key& key) { return time < key.time; });
    const Key start = after == m_keys.begin() ? Key{0.0f, 1.0f} : *(after - 1);
    const Key end = after == m_keys.end() ? start : *after;
    if (start.value == end.value) {
        return start.value;
    }
    // Only a first key at or before the implicit one's time gets here without a span.
    if (end.time <= start.time) {
        return end.value;
    }
    float u = (t - start.time) / (end.time - start.time);
    if (smooth) {
        u = Smootherstep(u);
    }
    return start.value * (1.0f - u) + end.value * u;
}
