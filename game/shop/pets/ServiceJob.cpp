#include "game/shop/pets/ServiceJob.h"

namespace {

struct ServiceEntry {
    const char* labelKey;
    const char* bubbleIcon;
};

const ServiceEntry kServiceTable[] = {
    {"caf_shampoo", "speech/fluff.png"},
    {"caf_wash", "speech/wash.png"},
    {"caf_dry", "speech/dry.png"},
    {"caf_clipping", "speech/clipping.png"},
    {"caf_brushing", "speech/nails.png"},
    {"caf_finishing", "speech/finishing.png"},
    {"caf_burrito", "speech/burrito.png"},
    {"caf_attitude", nullptr},
    {"caf_NUMBER", "speech/depository.png"},
};

const ServiceEntry* FindService(int service)
{
    const int count = int(sizeof(kServiceTable) / sizeof(kServiceTable[0]));
    return service >= 0 && service < count ? &kServiceTable[service] : nullptr;
}

} // namespace

const char* GetServiceLabelKey(int service)
{
    const ServiceEntry* entry = FindService(service);
    return entry != nullptr ? entry->labelKey : nullptr;
}

const char* GetServiceBubbleIcon(int service)
{
    const ServiceEntry* entry = FindService(service);
    return entry != nullptr ? entry->bubbleIcon : nullptr;
}
