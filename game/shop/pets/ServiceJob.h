#pragma once

// The grooming services by number. Stations perform one ("StationJob"), conveyors and
// customers route pets by them, pet records list them as wants and the pets show the next
// one in their bubble; all of them share these numbers. Plain constants and table look-ups;
// any thread.
enum ServiceJob : int {
    kServiceShampoo = 0,
    kServiceWash = 1,
    kServiceDry = 2,
    kServiceClipping = 3,
    kServiceBrushing = 4,
    kServiceFinishing = 5,
    kServiceBurrito = 6,
    kServiceAttitude = 7,
    kServiceNone = 8,
};

// The services that a pet can want: 0 to 7. Only these count for the all-done test.
constexpr int kWantedServiceCount = 8;
// The services that have a bubble icon while wanted: 0 to 6.
constexpr int kIconServiceCount = 7;

// The string-table label of the service, 0 to 8 ("caf_shampoo" .. "caf_attitude", and
// "caf_NUMBER" for none); null for any other number.
const char* GetServiceLabelKey(int service);

// The bubble icon shown while the service is wanted, for 0 to 6; for 8 the icon of a pet
// whose wants are all done ("speech/depository.png"); null for 7 and any other number.
const char* GetServiceBubbleIcon(int service);
