#pragma once

#include <vector>

// A value over a particle's life, given as keys of (life fraction, value): 0 at birth, 1 at
// death. Between two keys the value runs in a straight line, or along the smootherstep ease
// when the smooth flag is set; before the first key it starts from an implicit key (0, 1);
// after the last key it holds that key's value. A curve without keys is 1 throughout.
// A plain value owned by its emitter; main thread only.
class ParticleCurve {
public:
    struct Key {
        float time;
        float value;
    };

    // Appends the key and keeps the keys sorted by time (equal times in no set order).
    void AddKey(float time, float value);
    bool HasKeys() const { return !m_keys.empty(); }
    const std::vector<Key>& GetKeys() const { return m_keys; }
    // The value at age / life. A life of 0 or less reads as the end of the life.
    float Evaluate(float age, float life) const;

    // Ease between keys with smootherstep instead of a straight line; owners set it directly.
    bool smooth = false;

private:
    std::vector<Key> m_keys;
};
