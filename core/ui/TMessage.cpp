/*
 * Builds messages around a plain target pointer that the destructor leaves alone.
 */
#include "core/ui/TMessage.h"

namespace Velt {

VG_DEFINE_ROOT_FACTORY_CLASS(TMessage);

TMessage::TMessage(std::uint32_t type, const TString& text, TWindow* target)
    : m_type(type), m_text(text), m_target(target)
{}

TMessage::~TMessage() = default;

} // namespace Velt
