#pragma once

// The exports of the optional local score-server module "vgservlet_stub.dll" (a shared
// object under that name on Linux). The server handle is the module's own opaque value.
// Texts are UTF-8; texts and arrays belong to the caller and live only during the call.
extern "C" {

// "HiscoreServer_CreateLocalServer": makes the server; called once, right after loading.
using HiscoreServerCreateFunction = void* (*)();
// "HiscoreServer_LoadServerDefFile": lets the server read its own definition file.
using HiscoreServerLoadDefFunction = void (*)(void* server);
// "HiscoreServer_SetServerInfo": the game's handle, the data key text, the game-mode names
// and the medal names (a null array when there are none).
using HiscoreServerSetInfoFunction = void (*)(void* server, const char* gameHandle, const char* keyText,
    const char** modeNames, int modeCount, const char** medalNames, int medalCount);
// "HiscoreServer_FreeLocalServer": ends the server.
using HiscoreServerFreeFunction = void (*)(void* server);
}
