/*
 * Joins a shared model to the state of one placed instance. The constructor copies the parts and
 * the transform out of the model and clones the effects; from then on drawing and bone queries
 * pass this instance's own lists and transform back to the model, which keeps no record of them.
 */
#include "core/model/TModelInstanceImpl.h"

#include "core/graphics/effects/TEffect.h"
#include "core/model/TMesh.h"
#include "core/model/TModelImpl.h"

namespace Velt {

namespace {

// A clone of every pass of the chain, linked in the same order.
std::shared_ptr<TEffect> CloneEffectChain(const std::shared_ptr<TEffect>& first)
{
    if (first == nullptr)
        return nullptr;
    std::shared_ptr<TEffect> head = first->Clone();
    std::shared_ptr<TEffect> previous = head;
    // Walks the original chain while building the copy behind it. With three passes, head is the
    // clone of the first, and the loop runs twice, linking the second clone to head and the third
    // to the second.
    for (std::shared_ptr<TEffect> pass = first->GetNextPass(); pass != nullptr; pass = pass->GetNextPass()) {
        std::shared_ptr<TEffect> clone = pass->Clone();
        previous->SetNextPass(clone);
        previous = clone;
    }
    // Ends the copied chain whatever link the last clone came with, so that it cannot run on into
    // the shared passes.
    previous->SetNextPass(nullptr);
    return head;
}

} // namespace

TModelInstanceImpl::TModelInstanceImpl(const std::shared_ptr<TModel>& model) : m_model(model)
{
    if (m_model == nullptr)
        return;
    m_parts.Append(m_model->GetMeshData());
    // The appended parts still point at the model's effects; replacing them here keeps later
    // changes out of the shared model.
    for (auto it = m_parts.Begin(); it != m_parts.End(); ++it)
        it->effect = CloneEffectChain(it->effect);
    m_transform = m_model->GetTransform();
}

const TString& TModelInstanceImpl::GetName()
{
    return m_model->GetName();
}

void TModelInstanceImpl::GetBoneTransform(TMat4& result, const TString& name)
{
    if (m_model == nullptr) {
        result.SetIdentity();
        return;
    }
    m_model->GetBoneTransform(result, name, m_animations);
}

void TModelInstanceImpl::Draw()
{
    if (m_model != nullptr)
        m_model->Draw(m_parts, m_animations, m_transform);
}

bool TModelInstanceImpl::AddMeshData(const TModel::TModelMeshData& part)
{
    // Names have to be unique among added parts because finding and removing go by mesh name and
    // stop at the first match.
    if (part.mesh == nullptr || FindMeshData(part.mesh->GetName()) != nullptr)
        return false;
    // Stored as given: the part's effect stays shared with the caller, unlike the chains cloned in
    // the constructor.
    return m_parts.PushBack(part);
}

bool TModelInstanceImpl::RemoveMeshData(const TString& meshName)
{
    for (auto it = m_parts.Begin(); it != m_parts.End(); ++it) {
        // Returns straight from the erase, so the iterator to the removed part is not used again.
        if (it->mesh != nullptr && it->mesh->GetName() == meshName)
            return m_parts.Erase(it);
    }
    return false;
}

TModel::TModelMeshData* TModelInstanceImpl::FindMeshData(const TString& meshName)
{
    return FindMeshDataIn(m_parts, meshName);
}

std::shared_ptr<TModelInstance> CreateModelInstance(const std::shared_ptr<TModel>& model)
{
    return std::make_shared<TModelInstanceImpl>(model);
}

} // namespace Velt
