#pragma once

#include <cstdint>

// One bit per model; exactly one is set once a model window exists.
enum ModelBit : uint32_t {
    ModelWren = 0x1,
    ModelLark = 0x2,
    ModelIbis = 0x4,
    ModelKite = 0x8,
    ModelStilt = 0x10,
    ModelOsprey = 0x20,
    ModelRuff = 0x40,
    ModelEgret = 0x80,
    ModelSmew = 0x100,
    ModelSkua = 0x200,
    ModelDove = 0x400,
    ModelPuffin = 0x800,
    ModelSmewV2 = 0x1000,
};

// The process-wide model word, written once by the window factory before it creates a window.
extern uint32_t ModelFlags;
