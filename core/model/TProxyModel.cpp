/*
 * Hands out models that live inside container files and are asked for by a name such as
 * "file<model>". GetContainerModel splits the name, opens the container and returns either the
 * container's own model or a placeholder that remembers the container. The placeholder's drawing
 * and query methods go through Resolve first, then forward to the model found or fall back to an
 * empty answer.
 */
#include "core/model/TProxyModel.h"

#include "core/foundation/Log.h"
#include "core/foundation/TVgLinkList.h"
#include "core/model/ContainerFiles.h"
#include "core/model/ContainerItemResolution.h"
#include "core/model/TContainerFile.h"

#include <string>

namespace Velt {

VG_DEFINE_CLASS_ID_AND_NAME(TProxyModel);

namespace {

// The text strictly between the last "<" and the last ">"; false when either is missing
// or the ">" comes first. before receives the text before the "<".
bool SplitContainedName(const TString& name, std::string& before, std::string& inner)
{
    const std::string text = name.c_str();
    const size_t open = text.rfind('<');
    const size_t close = text.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    before = text.substr(0, open);
    // For "pack<door>x" open is 4 and close is 9, so before is "pack" and inner the 4 characters
    // from index 5, "door". For "pack<>" inner is empty and the split still succeeds.
    inner = text.substr(open + 1, close - open - 1);
    return true;
}

} // namespace

TProxyModel::TProxyModel(const std::shared_ptr<TContainerFile>& container, const TString& name)
    : TModel(name), m_container(container)
{}

bool TProxyModel::IsKindOf(TClassId classId) const
{
    return classId == &TProxyModel::ClassId || TModel::IsKindOf(classId);
}

bool TProxyModel::IsA(TClassId classId) const
{
    return TProxyModel::IsKindOf(classId);
}

bool TProxyModel::Process()
{
    LogMessage("TProxyModel::Process : TProxyModels should never try to load.");
    return false;
}

std::shared_ptr<TModel> TProxyModel::Resolve() const
{
    // GetTarget is const, yet resolving changes the placeholder. The cast gives the helper a
    // writable object, and m_target is mutable for the same reason.
    auto& self = const_cast<TProxyModel&>(*this);
    return ResolveContainerItem(self, m_container.get(), GetName(), m_target, &TContainerFile::FindModel);
}

std::shared_ptr<TModel> TProxyModel::GetTarget() const
{
    return Resolve();
}

const TMat4& TProxyModel::GetTransform()
{
    // Static because the method returns a reference, which must outlive the call.
    static const TMat4 identity;
    const std::shared_ptr<TModel> target = Resolve();
    return target != nullptr ? target->GetTransform() : identity;
}

void TProxyModel::Draw(TMeshDataList& parts, TAnimationList& animations, const TMat4& world)
{
    if (const std::shared_ptr<TModel> target = Resolve())
        target->Draw(parts, animations, world);
}

const TModel::TMeshDataList& TProxyModel::GetMeshData()
{
    // Allocated once and never deleted, so references to the empty list stay valid even while
    // other statics are destroyed at exit.
    static const TVgLinkList<TModelMeshData>* const empty = new TVgLinkList<TModelMeshData>();
    const std::shared_ptr<TModel> target = Resolve();
    return target != nullptr ? target->GetMeshData() : *empty;
}

const TModel::TModelMeshData* TProxyModel::FindMeshData(const TString& meshName)
{
    const std::shared_ptr<TModel> target = Resolve();
    return target != nullptr ? target->FindMeshData(meshName) : nullptr;
}

void TProxyModel::WriteToProtobuf(VgProtoBuf::Model& message)
{
    if (const std::shared_ptr<TModel> target = Resolve())
        target->WriteToProtobuf(message);
}

std::shared_ptr<TModel> GetContainerModel(const TString& name, bool wait)
{
    std::string file;
    std::string inner;
    if (!SplitContainedName(name, file, inner))
        return nullptr;
    const std::shared_ptr<TContainerFile> container = OpenContainerFile(TString(file.c_str()), wait);
    if (container == nullptr)
        return nullptr;
    if (container->GetLoadState() == TAsset::kLoaded)
        return container->FindModel(TString(inner.c_str()));
    // A caller that asked to wait expects a final answer, so it gets null here and not a
    // placeholder.
    if (wait)
        return nullptr;
    // The placeholder takes the full name, because Resolve passes GetName() to the look-up later.
    return std::make_shared<TProxyModel>(container, name);
}

} // namespace Velt
