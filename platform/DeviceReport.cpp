/*
 * Collects facts about the graphics driver, the system and the display and writes them as one flat
 * XML text. CollectDeviceSpecs runs the small readers, lays their answers out as a list of name
 * and value pairs, and passes that list to PrintDeviceSpecs, which turns each pair into an element
 * under the root. A reader whose source gives no answer returns an empty string or a zero instead
 * of failing, so the set of elements stays the same on every machine. Nothing is cached: each call
 * asks again.
 */
#include "platform/DeviceReport.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <tinyxml.h>

#include <cstdlib>
#include <fstream>

namespace Velt {

namespace {

using Facts = std::vector<std::pair<std::string, std::string>>;

// The OpenGL enumerants the report asks; the engine core includes no GL header.
const unsigned kGlVendor = 0x1F00;
const unsigned kGlRenderer = 0x1F01;
const unsigned kGlVersion = 0x1F02;
const unsigned kGlMaxTextureSize = 0x0D33;
const unsigned kGlMaxTextureImageUnits = 0x8872;

// A limit of 0 means not known; CollectDeviceSpecs writes it as an empty value.
struct GlFacts {
    std::string vendor;
    std::string renderer;
    std::string version;
    int maxTextureSize = 0;
    int maxTextureUnits = 0;
};

// Looks the two GL functions up through SDL at run time, so this code needs neither a GL header
// nor a direct link to the GL library. The defaults go back when video is off, no context is
// current on this thread or a lookup fails.
GlFacts ReadGlFacts()
{
    GlFacts facts;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return facts;
    }
    using GetString = const unsigned char* (*)(unsigned);
    using GetIntegerv = void (*)(unsigned, int*);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (getString == nullptr || getIntegerv == nullptr) {
        return facts;
    }
    auto text = [getString](unsigned name) {
        // glGetString returns null on an error, and a std::string must not be built from null.
        const unsigned char* value = getString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    facts.vendor = text(kGlVendor);
    facts.renderer = text(kGlRenderer);
    facts.version = text(kGlVersion);
    // On an error glGetIntegerv leaves its target alone, so the limit keeps its 0.
    getIntegerv(kGlMaxTextureSize, &facts.maxTextureSize);
    getIntegerv(kGlMaxTextureImageUnits, &facts.maxTextureUnits);
    return facts;
}

// The value after the colon of the first line of a /proc file that starts with key.
std::string ProcField(const char* file, const std::string& key)
{
    // A file that cannot be opened ends the loop at once, and the result is empty.
    std::ifstream stream(file);
    std::string line;
    while (std::getline(stream, line)) {
        // The key only has to be a prefix: "model name" matches although the line goes on with a
        // tab before its colon. The first match wins, so a machine with many processors reports
        // the first one.
        if (line.compare(0, key.size(), key) == 0) {
            const std::size_t colon = line.find(':');
            // "MemTotal:   2048 kB" has its colon at 8 and its value from 12, which gives "2048
            // kB". A line without a colon starts at its own end and gives an empty string. When
            // only blanks follow the colon, the search returns npos, which must be caught because
            // substr would throw on it.
            const std::size_t start
                = colon == std::string::npos ? line.size() : line.find_first_not_of(" \t", colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return std::string();
}

std::string Language()
{
    // This is the POSIX order of precedence for the message language. An empty variable counts as
    // unset: with LC_ALL empty and LANG "de_DE.UTF-8" the result is "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return std::string();
}

// Asks for display 0, which need not be the one the window is on. A 1920 by 1080 mode gives
// "1920x1080".
std::string CurrentDisplayMode()
{
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0) {
        return std::string();
    }
    return std::to_string(mode.w) + "x" + std::to_string(mode.h);
}

// SDL gives null while the subsystem has no driver; this makes it an empty string.
std::string DriverName(const char* name)
{
    return name != nullptr ? name : "";
}

} // namespace

TString PrintDeviceSpecs(const Facts& facts)
{
    TiXmlDocument document;
    // LinkEndChild hands each node to its parent, so the document frees the whole tree when it
    // goes out of scope.
    auto* root = new TiXmlElement("specs");
    document.LinkEndChild(root);
    for (const auto& fact : facts) {
        // The name is printed as it stands, so it must be a valid XML element name; the text of a
        // value is escaped by TinyXML.
        auto* element = new TiXmlElement(fact.first.c_str());
        if (!fact.second.empty()) {
            element->LinkEndChild(new TiXmlText(fact.second.c_str()));
        }
        root->LinkEndChild(element);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return TString(printer.CStr());
}

TString CollectDeviceSpecs()
{
    const GlFacts gl = ReadGlFacts();
    utsname system{};
    const bool named = uname(&system) == 0;
    // The limit holds for each side of a texture, so 16384 is written as "16384x16384".
    const std::string textureSize = gl.maxTextureSize > 0
        ? std::to_string(gl.maxTextureSize) + "x" + std::to_string(gl.maxTextureSize)
        : "";
    const std::string textureUnits = gl.maxTextureUnits > 0 ? std::to_string(gl.maxTextureUnits) : "";
    const std::string processor = ProcField("/proc/cpuinfo", "model name");
    const std::string operatingSystem = named
        ? std::string(system.sysname) + " " + system.release + " " + system.version + " " + system.machine
        : "";

    // The order here is the order of the elements in the report. Some names occur twice, such as
    // "Processor" and "DriverDate", so the facts must stay a list; a map would merge them.
    const Facts facts = {
        {"MaxTextureSize", textureSize},
        {"PixelShaderMask", ""},
        {"VertexShaderMask", ""},
        {"MaxSimultaneousTextures", textureUnits},
        {"MaxPrimitiveCount", ""},
        {"StretchRectFilterCaps", ""},
        {"TextureAddressCaps", ""},
        {"PrimitiveMiscCaps", ""},
        {"RasterCaps", ""},
        {"DevCaps", ""},
        {"FVFCaps", ""},
        {"MachineName", named ? system.nodename : ""},
        {"OperatingSystem", operatingSystem},
        {"Language", Language()},
        {"PageFile", ProcField("/proc/meminfo", "SwapTotal")},
        {"Processor", processor},
        {"Memory", ProcField("/proc/meminfo", "MemTotal")},
        {"DirectXVersion", gl.version},
        {"Processor", processor},
        {"CardName", gl.renderer},
        {"Manufacturer", gl.vendor},
        {"ChipType", gl.renderer},
        {"DACType", ""},
        {"DeviceKey", DriverName(SDL_GetCurrentVideoDriver())},
        {"DisplayMemory", ""},
        {"CurrentMode", CurrentDisplayMode()},
        {"MonitorMaxRes", ""},
        {"DriverVersion", gl.version},
        {"DriverDate", ""},
        {"DriverSize", ""},
        {"DDIVersion", ""},
        {"DeviceIdentifier", ""},
        {"VendorID", ""},
        {"DeviceID", ""},
        {"RevisionID", ""},
        {"Description", DriverName(SDL_GetCurrentAudioDriver())},
        {"HardwareID", ""},
        {"DriverDate", ""},
        {"DriverSize", ""},
        {"DriverProvider", ""},
        {"PrimaryBuffers", ""},
    };
    return PrintDeviceSpecs(facts);
}

} // namespace Velt
