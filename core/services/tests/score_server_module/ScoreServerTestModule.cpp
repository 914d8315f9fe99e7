// A score-server module for the tests: it records every call it gets as one line of text,
// which the test reads through the extra export "ScoreServerTest_TakeRecord" (the test keeps
// its own reference to the module so the record outlives the engine's use). Built once
// complete and once without the create export (VG_WITHOUT_CREATE_EXPORT).
#include "core/services/ScoreServerExports.h"

#include <string>

namespace {

std::string record;
std::string taken;
int serverObject = 0;

std::string Texts(const char** texts, int count)
{
    if (texts == nullptr)
        return "null";
    std::string joined;
    for (int i = 0; i < count; ++i)
        joined += (i > 0 ? "," : "") + std::string(texts[i]);
    return "[" + joined + "]";
}

const char* HandleText(void* server)
{
    return server == &serverObject ? "server" : "other";
}

} // namespace

extern "C" {

#ifndef VG_WITHOUT_CREATE_EXPORT
__attribute__((visibility("default"))) void* HiscoreServer_CreateLocalServer()
{
    record += "create;";
    return &serverObject;
}
#endif

__attribute__((visibility("default"))) void HiscoreServer_LoadServerDefFile(void* server)
{
    record += std::string("loaddef ") + HandleText(server) + ";";
}

__attribute__((visibility("default"))) void HiscoreServer_SetServerInfo(void* server, const char* gameHandle,
    const char* keyText, const char** modeNames, int modeCount, const char** medalNames, int medalCount)
{
    record += std::string("setinfo ") + HandleText(server) + " " + gameHandle + " " + keyText + " "
        + Texts(modeNames, modeCount) + " " + Texts(medalNames, medalCount) + ";";
}

__attribute__((visibility("default"))) void HiscoreServer_FreeLocalServer(void* server)
{
    record += std::string("free ") + HandleText(server) + ";";
}

// The calls since the last take, each ending in ";".
__attribute__((visibility("default"))) const char* ScoreServerTest_TakeRecord()
{
    taken = record;
    record.clear();
    return taken.c_str();
}
}
