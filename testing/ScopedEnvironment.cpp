/*
 * Saves a variable's value before changing it and puts it back through the same set-or-remove
 * step, where null means absent.
 */
#include "testing/ScopedEnvironment.h"

#include <cstdlib>

namespace VeltTest {

namespace {

void SetOrRemove(const char* name, const char* value)
{
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

} // namespace

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : m_name(name)
{
    const char* earlier = std::getenv(name);
    // Kept apart from the text, so an earlier empty value comes back as set.
    m_hadValue = earlier != nullptr;
    if (m_hadValue)
        m_earlierValue = earlier;
    SetOrRemove(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    SetOrRemove(m_name.c_str(), m_hadValue ? m_earlierValue.c_str() : nullptr);
}

} // namespace VeltTest
