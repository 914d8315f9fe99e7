/*
 * Supplies the shared null texture through a function-local static, built once even when threads
 * race.
 */
#include "core/graphics/TNullTexture.h"

namespace Velt {

VG_DEFINE_CLASS(TNullTexture, TTexture);

std::shared_ptr<TTexture> TNullTexture::GetInstance()
{
    static const std::shared_ptr<TTexture> instance = std::make_shared<TNullTexture>();
    return instance;
}

} // namespace Velt
