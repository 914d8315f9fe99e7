/*
 * Obtains an output device from the installed factory, owns it and publishes a raw pointer to it
 * for GetSoundOutputDevice. The factory is consulted only in the constructor, so SetOutputFactory
 * has to run before that.
 */
#include "core/sound/TSoundManagerData.h"

#include "core/foundation/Log.h"
#include "core/sound/TSoundOutputDevice.h"

#include <atomic>

namespace Velt {

namespace {

std::atomic<TSoundOutputDevice*> g_device{nullptr};

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
TSoundManagerData::TOutputFactory& Factory()
{
    static TSoundManagerData::TOutputFactory factory;
    return factory;
}

} // namespace

TSoundManagerData::TSoundManagerData()
{
    if (Factory()) {
        m_device = Factory()();
    }
    if (m_device == nullptr) {
        LogMessage("Sound output could not be opened: no sound device");
        return;
    }
    g_device.store(m_device.get());
    if (!m_device->SetPrimaryFormat(kChannels, kSamplesPerSecond, kBitsPerSample)) {
        LogMessage("Sound output: the primary format 2 channels, 44100 Hz, 16 bits was refused");
    }
}

TSoundManagerData::~TSoundManagerData()
{
    // Unpublished before it is released, so that the published pointer does not outlast the
    // device.
    if (g_device.load() == m_device.get()) {
        g_device.store(nullptr);
    }
    m_device.reset();
}

void TSoundManagerData::SetOutputFactory(TOutputFactory factory)
{
    Factory() = std::move(factory);
}

TSoundOutputDevice* GetSoundOutputDevice()
{
    return g_device.load();
}

} // namespace Velt
