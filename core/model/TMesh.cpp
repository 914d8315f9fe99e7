/*
 * Answers type questions for the mesh itself first and only then asks its target; the target is
 * null by default, which is where the recursion ends.
 */
#include "core/model/TMesh.h"

namespace Velt {

VG_DEFINE_CLASS_ID_AND_NAME(TMesh);

TMesh::TMesh(const TString& name) : m_name(name)
{}

bool TMesh::IsKindOf(TClassId classId) const
{
    if (TMesh::IsA(classId))
        return true;
    const std::shared_ptr<TMesh> target = GetTarget();
    return target != nullptr && target->IsKindOf(classId);
}

bool TMesh::IsA(TClassId classId) const
{
    return classId == &TMesh::ClassId || classId == &TAsset::ClassId;
}

std::shared_ptr<TMesh> TMesh::GetTarget() const
{
    return nullptr;
}

void TMesh::WriteToProtobuf(VgProtoBuf::Mesh&)
{}

} // namespace Velt
