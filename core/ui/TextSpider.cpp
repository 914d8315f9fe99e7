#include "core/ui/TextSpider.h"

#include "core/ui/TTextEdit.h"

namespace Velt {

bool TextSpider::Visit(TWindow* window)
{
    if (!window->IsKindOf(&TTextEdit::ClassId)) {
        // Modal windows above are children of the one below; their fields are their own.
        if (!window->HasFlags(TWindow::kFlagModalRoot)) {
            window->Walk(*this, false);
        }
        return m_found == nullptr;
    }
    TTextEdit* field = static_cast<TTextEdit*>(window);
    if (field != m_joining && field->GetGroup() != nullptr && !field->IsInGroup(m_joining)) {
        m_found = field;
        return false;
    }
    return true;
}

} // namespace Velt
