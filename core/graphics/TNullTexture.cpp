#include "core/graphics/TNullTexture.h"

namespace Velt {

void TNullTexture::ClassId()
{
}

std::shared_ptr<TTexture> TNullTexture::GetInstance()
{
    static const std::shared_ptr<TTexture> instance = std::make_shared<TNullTexture>();
    return instance;
}

const char* TNullTexture::GetClassName() const
{
    return "TNullTexture";
}

bool TNullTexture::IsKindOf(void (*classId)()) const
{
    return classId == &TNullTexture::ClassId || TTexture::IsKindOf(classId);
}

} // namespace Velt
