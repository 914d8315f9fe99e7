#include "core/foundation/TVgTLS.h"

#include <pthread.h>

namespace Velt {

struct TVgTLS::TRecord {
    pthread_key_t key;
    bool created = false;
};

TVgTLS::TVgTLS()
    : record(std::make_unique<TRecord>())
{
    record->created = pthread_key_create(&record->key, nullptr) == 0;
}

TVgTLS::~TVgTLS()
{
    if (record->created)
        pthread_key_delete(record->key);
}

void TVgTLS::SetValue(void* value)
{
    if (record->created)
        pthread_setspecific(record->key, value);
}

void* TVgTLS::GetValue() const
{
    if (!record->created)
        return nullptr;
    return pthread_getspecific(record->key);
}

} // namespace Velt
