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

std::map<TString, std::unique_ptr<TMiniVecFont>, TNameOrder>& Cache()
{
    static std::map<TString, std::unique_ptr<TMiniVecFont>, TNameOrder> cache;
    return cache;
}

std::unique_ptr<TMiniVecFont> LoadBuiltInFont()
{
    auto font = std::make_unique<TMiniVecFont>();
    font->Load(std::vector<uint8_t>(kBuiltInFontImage, kBuiltInFontImage + kBuiltInFontImageSize));
    return font;
}

std::unique_ptr<TMiniVecFont> LoadFontFile(TFile* file)
{
    SeekFile(file, 0, 2);
    const long size = TellFile(file);
    SeekFile(file, 0, 1);
    std::vector<uint8_t> image;
    if (size > 0 && size <= kLargestFontBytes) {
        image.resize(size_t(size));
        image.resize(size_t(std::max(0, ReadFileData(file, image.data(), int(size)))));
    }
    CloseFile(file);
    auto font = std::make_unique<TMiniVecFont>();
    font->Load(std::move(image));
    return font;
}

} // namespace

TMiniVecFont* GetFont(const TString& name)
{
    auto& cache = Cache();
    const auto found = cache.find(name);
    if (found != cache.end()) {
        return found->second.get();
    }
    std::unique_ptr<TMiniVecFont> font;
    if (name == kBuiltInFontName) {
        font = LoadBuiltInFont();
    } else if (TFile* file = OpenFile(name, 0)) {
        font = LoadFontFile(file);
    } else if (TFile* fallback = OpenFile(kDefaultFontName, 0)) {
        font = LoadFontFile(fallback);
    } else {
        font = LoadBuiltInFont();
    }
    if (font == nullptr) {
        LogMessage(TString::Format("Font not found: %s", name));
    }
    return cache.emplace(name, std::move(font)).first->second.get();
}

void DeleteFontTables()
{
    if (TVgMiniVecDraw::HasInstance()) {
        TVgMiniVecDraw::GetInstance()->ForgetFonts();
    }
    Cache().clear();
}

} // namespace Velt
