#include "core/ui/text/FontCache.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"
#include "core/ui/text/BuiltInFont.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Velt {

const char* const kBuiltInFontName = "__DEFAULT";
const char* const kDefaultFontName = "fonts/default.mvec";

namespace {

// Larger files are not fonts; refusing them keeps a damaged size from asking for all memory.
constexpr long kLargestFontBytes = 16 * 1024 * 1024;

struct TNameOrder {
    bool operator()(const TString& a, const TString& b) const { return a.Compare(b) < 0; }
};

// The tables, each loaded once, and the names that lead to them: a missing font shares the
// default font's table rather than loading a copy of it under every missing name.
struct TFontCache {
    std::vector<std::unique_ptr<TMiniVecFont>> tables;
    std::map<TString, TMiniVecFont*, TNameOrder> names;
};

TFontCache& Cache()
{
    static TFontCache cache;
    return cache;
}

TMiniVecFont* Keep(std::unique_ptr<TMiniVecFont> font)
{
    Cache().tables.push_back(std::move(font));
    return Cache().tables.back().get();
}

std::unique_ptr<TMiniVecFont> LoadBuiltInFont()
{
    auto font = std::make_unique<TMiniVecFont>();
    font->Load(std::vector<uint8_t>(kBuiltInFontImage, kBuiltInFontImage + kBuiltInFontImageSize));
    return font;
}

// The font of the open file (closed here); null, with why in failure, when it cannot be
// read.
std::unique_ptr<TMiniVecFont> LoadFontFile(TFile* file, const char*& failure)
{
    SeekFile(file, 0, 2);
    const long size = TellFile(file);
    SeekFile(file, 0, 1);
    std::vector<uint8_t> image;
    failure = nullptr;
    if (size > kLargestFontBytes) {
        failure = "it is too large for a font";
    } else if (size > 0) {
        image.resize(size_t(size));
        const int read = ReadFileData(file, image.data(), int(size));
        if (read != int(size)) {
            failure = "it could not be read whole";
        }
    }
    CloseFile(file);
    auto font = std::make_unique<TMiniVecFont>();
    if (failure == nullptr) {
        failure = font->Load(std::move(image));
    }
    return failure == nullptr ? std::move(font) : nullptr;
}

} // namespace

TMiniVecFont* GetFont(const TString& name)
{
    TFontCache& cache = Cache();
    const auto found = cache.names.find(name);
    if (found != cache.names.end()) {
        return found->second;
    }
    TMiniVecFont* font = nullptr;
    const char* failure = nullptr;
    if (name == kBuiltInFontName) {
        font = Keep(LoadBuiltInFont());
    } else if (TFile* file = OpenFile(name, 0)) {
        std::unique_ptr<TMiniVecFont> loaded = LoadFontFile(file, failure);
        font = loaded != nullptr ? Keep(std::move(loaded)) : nullptr;
    }
    if (font == nullptr && name != kBuiltInFontName) {
        // A font that is missing or cannot be read gives way to the default font, and that
        // one to the built-in font.
        const char* standIn = name != kDefaultFontName ? kDefaultFontName : kBuiltInFontName;
        if (failure != nullptr) {
            const TString shownStandIn = standIn == kDefaultFontName ? TString::Format("\"%s\"", standIn)
                                                                     : TString("the built-in font");
            LogMessage(TString::Format(
                "Font \"%s\" cannot be read (%s); %s stands in", name, failure, shownStandIn));
        }
        font = GetFont(standIn);
    }
    if (font == nullptr) {
        LogMessage(TString::Format("Font not found: %s", name));
    }
    cache.names.emplace(name, font);
    return font;
}

void DeleteFontTables()
{
    if (TVgMiniVecDraw::HasInstance()) {
        TVgMiniVecDraw::GetInstance()->ForgetFonts();
    }
    Cache().names.clear();
    Cache().tables.clear();
}

} // namespace Velt
