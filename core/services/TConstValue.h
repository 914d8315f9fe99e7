#pragma once

#include "core/services/TGameStateValue.h"

namespace Velt {

// A literal text of a status block; the context is not used.
class TConstValue : public TGameStateValue {
public:
    explicit TConstValue(const TString& text);

    TString GetValue(const TMetricsState& context) const override;

private:
    TString m_text;
};

} // namespace Velt
