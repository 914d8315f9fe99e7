#pragma once

#include <string>

namespace VeltTest {

// Sets one environment variable for the object's scope, or removes it when the value is
// null, and puts back the earlier value, or its absence, at the end. The environment is
// process-wide: no other thread may read or change it while such objects come and go.
// Objects for the same name must end in the reverse order of their making.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::string m_earlierValue;
    bool m_hadValue = false;
};

} // namespace VeltTest
