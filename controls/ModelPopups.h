#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

// The sub-woofer setup and input-mixer popups belong to the model interfaces; the scene-and-misc
// panel opens them through this table, so the controls know no model class. Each model library
// registers its factories under its own model bit before its window is built.
struct ModelPopupFactories
{
    using InputVolRelay = std::function<void(int ch, int src, int dB)>;

    // The sub-woofer setup popup on the current mask (bit n: output n + 1), without parent. After its
    // exec() returned 1 the panel reads the chosen mask with subChannels.
    std::function<QDialog*(int subMask)> createSubSetup;
    std::function<int(QDialog*)> subChannels;
    // The input-mixer popup for the music source, without parent, already loaded from the live preset
    // and with its level signal (output channel, input source, dB) connected to the relay.
    std::function<QDialog*(int musicSrc, const InputVolRelay& relay)> createInputVol;
};

namespace ModelPopups {

// Replaces what is registered under one model bit.
void registerModel(uint32_t modelBit, const ModelPopupFactories& factories);
void unregisterModel(uint32_t modelBit);
const ModelPopupFactories* factories(uint32_t modelBit);

// The model whose popup serves a model word, testing the models in their fixed order (the first
// match decides; several models share one sub-woofer popup); 0 when none matches.
uint32_t subSetupModel(uint32_t modelFlags);
uint32_t inputVolModel(uint32_t modelFlags);

// The factories that serve a model word, or null when none is registered.
const ModelPopupFactories* subSetupFactories(uint32_t modelFlags);
const ModelPopupFactories* inputVolFactories(uint32_t modelFlags);

// Output channels of a model word, from the same ordered table; 0 for an unknown model.
int outputChannelCount(uint32_t modelFlags);

} // namespace ModelPopups
