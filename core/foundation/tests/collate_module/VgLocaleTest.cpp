// The collation module of the tests: reverse byte order, so that a comparison that
// went through it is easy to tell from the built-in one.
#include <cstring>

extern "C" __attribute__((visibility("default"))) int vgCollate(const char* a, const char* b)
{
    return std::strcmp(b, a);
}
