// The images, effects and materials of the COLLADA read, read once, on the first request
// for a material's effect.
#include "core/model/dae/TDaeReader.h"

#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

#include <map>
#include <string>

namespace Velt {

namespace {

const char* ChildText(const TiXmlElement& element, const char* name)
{
    const TiXmlElement* child = element.FirstChildElement(name);
    const char* text = child != nullptr ? child->GetText() : nullptr;
    return text != nullptr ? text : "";
}

// A blank 4 x 4 texture standing for the image file name, which is not there: registered
// under that name and queued for loading like the texture of the file, so the file is
// read should it appear. When the load fails the blank stays. Null when no storage can be
// made for it.
std::shared_ptr<TTexture> MakeMissingImagePlaceholder(const TString& name)
{
    const std::shared_ptr<TTexture> blank = TSurfaceTexture::CreateBlank(4, 4, false, 0, true, true);
    if (blank == nullptr)
        return nullptr;
    TDxTextureData& data = static_cast<TSurfaceTexture&>(*blank).GetData();
    data.fileName = name;
    data.SetFlag(TTextureData::kAlphaFromFile, true);
    if (TAssetManager* manager = GetAssetManager())
        manager->RegisterAsset(name, blank, false);
    blank->Load(false);
    return blank;
}

// The texture of an image file name: the registered or a new texture of the file, with a
// load queued unless it is loaded; for a file that does not exist, the blank picture that
// MakeMissingImagePlaceholder makes, so the model still draws.
std::shared_ptr<TTexture> GetImageTexture(const TString& name)
{
    const std::shared_ptr<TTexture> texture = TTexture::Get(name);
    if (texture == nullptr)
        return MakeMissingImagePlaceholder(name);
    if (texture->GetLoadState() != TAsset::kLoaded)
        texture->Load(false);
    return texture;
}

// The shading element of a technique: "lambert", else "constant", "phong", "blinn".
const TiXmlElement* ShadingElement(const TiXmlElement& technique)
{
    for (const char* name : {"lambert", "constant", "phong", "blinn"}) {
        if (const TiXmlElement* shading = technique.FirstChildElement(name))
            return shading;
    }
    return nullptr;
}

template <class TFunction>
bool ForEachInLibraries(const TiXmlElement& root, const char* library, const char* item, TFunction read)
{
    bool ok = true;
    for (const TiXmlElement* element = root.FirstChildElement(library); element != nullptr;
         element = element->NextSiblingElement(library)) {
        for (const TiXmlElement* child = element->FirstChildElement(item); child != nullptr;
             child = child->NextSiblingElement(item))
            ok = read(*child) && ok;
    }
    return ok;
}

} // namespace

bool TDaeReader::GetMaterialEffect(std::shared_ptr<TEffect>& effect, const TString& materialId)
{
    if (!m_librariesRead) {
        m_librariesRead = true;
        bool ok = ForEachInLibraries(
            *m_root, "library_images", "image", [this](const TiXmlElement& e) { return ReadImage(e); });
        ok = ForEachInLibraries(*m_root, "library_effects", "effect", [this](const TiXmlElement& e) {
            return ReadEffect(e);
        }) && ok;
        ok = ForEachInLibraries(*m_root, "library_materials", "material", [this](const TiXmlElement& e) {
            return ReadMaterial(e);
        }) && ok;
        m_ok = ok && m_ok;
    }
    const auto found = m_effects.find(materialId);
    if (found != m_effects.end() && found->second != nullptr)
        effect = found->second;
    return true;
}

bool TDaeReader::ReadImages(const TiXmlElement& parent)
{
    bool ok = true;
    for (const TiXmlElement* image = parent.FirstChildElement("image"); image != nullptr;
         image = image->NextSiblingElement("image"))
        ok = ReadImage(*image) && ok;
    return ok;
}

bool TDaeReader::ReadImage(const TiXmlElement& image)
{
    const TiXmlElement* initFrom = image.FirstChildElement("init_from");
    if (initFrom == nullptr)
        return true;
    std::string path = initFrom->GetText() != nullptr ? initFrom->GetText() : "";
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    const size_t slash = path.rfind('/');
    const std::string file = slash != std::string::npos ? path.substr(slash + 1) : path;
    // Only the file name is used: images are looked for in the texture folder, never in a
    // folder the document names.
    m_images[DaeAttribute(image, "id")]
        = file.empty() ? nullptr : GetImageTexture(m_textureFolder + "/" + file.c_str());
    return true;
}

bool TDaeReader::ReadEffect(const TiXmlElement& effect)
{
    bool ok = ReadImages(effect);
    const TiXmlElement* profile = effect.FirstChildElement("profile_COMMON");
    if (profile == nullptr)
        return ok;
    ok = ReadImages(*profile) && ok;
    ok = ReadSurfaceParams(*profile) && ok;
    ok = ReadSamplerParams(*profile) && ok;
    return ReadTechnique(*profile, DaeAttribute(effect, "id")) && ok;
}

bool TDaeReader::ReadSurfaceParams(const TiXmlElement& profile)
{
    for (const TiXmlElement* param = profile.FirstChildElement("newparam"); param != nullptr;
         param = param->NextSiblingElement("newparam")) {
        const TiXmlElement* surface = param->FirstChildElement("surface");
        if (surface != nullptr)
            m_images[DaeAttribute(*param, "sid")] = m_images[TString(ChildText(*surface, "init_from"))];
    }
    return true;
}

bool TDaeReader::ReadSamplerParams(const TiXmlElement& profile)
{
    for (const TiXmlElement* param = profile.FirstChildElement("newparam"); param != nullptr;
         param = param->NextSiblingElement("newparam")) {
        const TiXmlElement* sampler2d = param->FirstChildElement("sampler2D");
        if (sampler2d == nullptr)
            continue;
        TSampler& sampler = m_samplers[DaeAttribute(*param, "sid")];
        sampler.texture = m_images[TString(ChildText(*sampler2d, "source"))];
        sampler.filter = FilterFromName(ChildText(*sampler2d, "magfilter"));
        sampler.wrapS = WrapFromName(ChildText(*sampler2d, "wrap_s"));
        sampler.wrapT = WrapFromName(ChildText(*sampler2d, "wrap_t"));
    }
    return true;
}

bool TDaeReader::ReadTechnique(const TiXmlElement& profile, const TString& effectId)
{
    const TiXmlElement* technique = profile.FirstChildElement("technique");
    const TiXmlElement* shading = technique != nullptr ? ShadingElement(*technique) : nullptr;
    if (shading == nullptr)
        return true;

    const std::shared_ptr<TEffect> made = T3dEffect::Create();
    T3dEffect& effect = static_cast<T3dEffect&>(*made);
    // Exporters disagree on the winding of COLLADA faces: every side is drawn.
    effect.SetCullMode(kCullNone);

    TMaterial material;
    ReadColorParam(material.emissive, shading->FirstChildElement("emission"));
    ReadColorParam(material.ambient, shading->FirstChildElement("ambient"));
    ReadColorParam(material.specular, shading->FirstChildElement("specular"));
    material.power = ReadFloatParam(shading->FirstChildElement("shininess"));
    const TiXmlElement* diffuse = shading->FirstChildElement("diffuse");
    const TiXmlElement* texture = diffuse != nullptr ? diffuse->FirstChildElement("texture") : nullptr;
    if (texture != nullptr) {
        material.diffuse = TColor(1.0f, 1.0f, 1.0f, 1.0f);
        const TSampler& sampler = m_samplers[DaeAttribute(*texture, "texture")];
        effect.SetTexture(sampler.texture);
        effect.SetTextureFilter(sampler.filter);
        effect.SetAddressU(sampler.wrapS);
        effect.SetAddressV(sampler.wrapT);
    } else {
        ReadColorParam(material.diffuse, diffuse);
    }
    if (material != effect.GetMaterial())
        effect.SetMaterial(material);
    m_effects[effectId] = made;
    return true;
}

bool TDaeReader::ReadMaterial(const TiXmlElement& material)
{
    const TiXmlElement* instance = material.FirstChildElement("instance_effect");
    const TString url = instance != nullptr ? DaeReference(*instance, "url") : TString();
    const auto found = m_effects.find(url);
    m_effects[DaeAttribute(material, "id")] = found != m_effects.end() ? found->second : nullptr;
    return true;
}

} // namespace Velt
