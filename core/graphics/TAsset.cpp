/*
 * Answers the asset's class-identity queries by comparing function addresses, and supplies a
 * default load that reports failure.
 */
#include "core/graphics/TAsset.h"

namespace Velt {

void TAsset::ClassId()
{
}

const char* TAsset::GetClassName() const
{
    return "TAsset";
}

bool TAsset::IsKindOf(void (*classId)()) const
{
    return classId == &TAsset::ClassId;
}

bool TAsset::IsA(void (*classId)()) const
{
    return classId == &TAsset::ClassId;
}

bool TAsset::Process()
{
    return false;
}

} // namespace Velt
