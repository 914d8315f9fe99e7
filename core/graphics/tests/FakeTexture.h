#pragma once

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureLinks.h"

#include <map>
#include <memory>
#include <vector>

// A texture of a given size that draws nothing, loaded from the start; it may report a UV
// rectangle, or show a frame (as an animated texture does) through FakeLinks.
class FakeTexture : public Velt::TTexture {
public:
    FakeTexture(uint32_t width = 64, uint32_t height = 32) : width(width), height(height)
    {
        SetLoadState(kLoaded);
    }

    void DrawSprite(const Velt::TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const Velt::TRect*, std::shared_ptr<Velt::TTexture>) override {}
    bool Lock(uint32_t*&, uint32_t&, int) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override { return width; }
    uint32_t GetHeight() override { return height; }
    Velt::TString GetFileName() override { return fileName; }
    bool IsSlow() override { return slow; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const Velt::TString&, float) override { return false; }
    bool GetUvRect(float rect[4], bool& rotated) override
    {
        if (!hasUvRect) {
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            rect[i] = uvRect[i];
        }
        rotated = false;
        return true;
    }

    uint32_t width;
    uint32_t height;
    Velt::TString fileName;
    bool slow = false;
    bool hasUvRect = false;
    float uvRect[4] = {0, 0, 1, 1};
};

// A texture of a given size that keeps the draw specs it was asked to draw.
class SpecRecorder : public FakeTexture {
public:
    SpecRecorder(uint32_t width, uint32_t height) : FakeTexture(width, height) {}
    void DrawSprite(const Velt::TDrawSpec& spec) override { drawn.push_back(spec); }
    std::vector<Velt::TDrawSpec> drawn;
};

// Links installed for the lifetime of the object: a texture shows a frame, as an animated
// texture does.
class FakeLinks : public Velt::TTextureLinks {
public:
    FakeLinks() { Install(this); }
    ~FakeLinks() override { Install(nullptr); }

    std::shared_ptr<Velt::TTexture> GetCurrentFrame(const Velt::TTexture& texture) const override
    {
        auto found = frames.find(&texture);
        return found != frames.end() ? found->second : nullptr;
    }

    std::map<const Velt::TTexture*, std::shared_ptr<Velt::TTexture>> frames;
};
