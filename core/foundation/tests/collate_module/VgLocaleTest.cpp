// The collation modules of the tests. The plain build sorts in reverse byte order, so that
// a comparison that went through it is easy to tell from the built-in one; the other builds
// answer a fixed 7 (to tell two modules apart) or lack the export altogether.
#include <cstring>

#if defined(VG_COLLATE_CONSTANT)
extern "C" __attribute__((visibility("default"))) int vgCollate(const char*, const char*)
{
    return 7;
}
#elif defined(VG_WITHOUT_COLLATE_EXPORT)
extern "C" __attribute__((visibility("default"))) int vgCompareSomethingElse(const char* a, const char* b)
{
    return std::strcmp(a, b);
}
#else
extern "C" __attribute__((visibility("default"))) int vgCollate(const char* a, const char* b)
{
    return std::strcmp(b, a);
}
#endif
