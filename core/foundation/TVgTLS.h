#pragma once

#include <memory>

namespace Velt {

// One thread-local pointer slot: every thread sees its own value, null until it sets one.
class TVgTLS {
public:
    TVgTLS();
    virtual ~TVgTLS();

    TVgTLS(const TVgTLS&) = delete;
    TVgTLS& operator=(const TVgTLS&) = delete;

    void SetValue(void* value);
    void* GetValue() const;

private:
    struct TRecord;

    std::unique_ptr<TRecord> m_record;
};

} // namespace Velt
