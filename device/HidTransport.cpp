/*
 * Picks a fresh transport per call: an installed virtual amplifier takes precedence over hidapi
 * hardware.
 */
#include "device/HidTransport.h"

#include "device/HidApiTransport.h"
#include "device/VirtualAmplifier.h"

std::unique_ptr<HidTransport> HidTransport::create()
{
    if (auto amplifier = VirtualAmplifier::installed())
        return amplifier->newTransport();
    return std::make_unique<HidApiTransport>();
}
