/*
 * Finds the popup factories and the output count that belong to a model word. Two ordered tables
 * map the word to an owner model, and a shared registry holds what was registered under each model
 * bit. A lookup picks the row first, then asks the registry for the owner's factories and, failing
 * that, for those of the matched models. Registration has to come before a lookup that is to find
 * a popup.
 */
#include "controls/ModelPopups.h"

#include "device/ModelFlags.h"

#include <QHash>

namespace {

struct SubSetupRow
{
    uint32_t mask; // models this row serves
    uint32_t owner; // the model whose popup they share
    int outputs;
};

// Row order decides for a word with bits of several rows: ModelKite | ModelWren takes the
// ModelKite row and its 10 outputs.
const SubSetupRow kSubSetupRows[] = {
    {ModelLark | ModelIbis | ModelStilt, ModelIbis, 8},
    {ModelKite | ModelEgret, ModelKite, 10},
    {ModelWren, ModelWren, 6},
    {ModelOsprey, ModelOsprey, 12},
    {ModelRuff, ModelRuff, 16},
    {ModelSmew | ModelSmewV2, ModelSmew, 14},
    {ModelDove, ModelDove, 12},
    {ModelSkua, ModelSkua, 9},
    {ModelPuffin, ModelPuffin, 8},
};

struct InputVolRow
{
    uint32_t mask;
    uint32_t owner;
};

// ModelEgret and ModelSmewV2 own their rows here, though the sub-woofer table puts them under
// ModelKite and ModelSmew.
const InputVolRow kInputVolRows[] = {
    {ModelLark | ModelIbis | ModelStilt, ModelIbis},
    {ModelKite, ModelKite},
    {ModelWren, ModelWren},
    {ModelOsprey, ModelOsprey},
    {ModelRuff, ModelRuff},
    {ModelEgret, ModelEgret},
    {ModelSmew, ModelSmew},
    {ModelDove, ModelDove},
    {ModelSkua, ModelSkua},
    {ModelPuffin, ModelPuffin},
    {ModelSmewV2, ModelSmewV2},
};

QHash<uint32_t, ModelPopupFactories>& table()
{
    // Built on first use, so a registration made while other statics are still being initialised
    // finds a live table.
    static QHash<uint32_t, ModelPopupFactories> registered;
    return registered;
}

// The owner's factories when it registered the kind wanted, else those of a matched model of the
// row that did (a model may bring its own popup for a shared row).
template <typename Has> const ModelPopupFactories* serving(uint32_t owner, uint32_t matched, Has has)
{
    const ModelPopupFactories* f = ModelPopups::factories(owner);
    if (f && has(*f))
        return f;
    // Tries the matched bits from the lowest up. Shifting past bit 31 gives 0, and the test for 0
    // ends the loop when matched holds bit 31.
    for (uint32_t bit = 1; bit != 0 && bit <= matched; bit <<= 1) {
        if (!(matched & bit))
            continue;
        f = ModelPopups::factories(bit);
        if (f && has(*f))
            return f;
    }
    return nullptr;
}

const SubSetupRow* subSetupRow(uint32_t modelFlags)
{
    for (const SubSetupRow& row : kSubSetupRows) {
        if (modelFlags & row.mask)
            return &row;
    }
    return nullptr;
}

const InputVolRow* inputVolRow(uint32_t modelFlags)
{
    for (const InputVolRow& row : kInputVolRows) {
        if (modelFlags & row.mask)
            return &row;
    }
    return nullptr;
}

} // namespace

namespace ModelPopups {

void registerModel(uint32_t modelBit, const ModelPopupFactories& factories)
{
    table().insert(modelBit, factories);
}

void unregisterModel(uint32_t modelBit)
{
    table().remove(modelBit);
}

const ModelPopupFactories* factories(uint32_t modelBit)
{
    auto it = table().constFind(modelBit);
    // The pointer leads into the hash, so a later registration or removal can invalidate it; use
    // it at once and do not keep it.
    return it == table().constEnd() ? nullptr : &it.value();
}

uint32_t subSetupModel(uint32_t modelFlags)
{
    const SubSetupRow* row = subSetupRow(modelFlags);
    return row ? row->owner : 0;
}

uint32_t inputVolModel(uint32_t modelFlags)
{
    const InputVolRow* row = inputVolRow(modelFlags);
    return row ? row->owner : 0;
}

const ModelPopupFactories* subSetupFactories(uint32_t modelFlags)
{
    const SubSetupRow* row = subSetupRow(modelFlags);
    if (!row)
        return nullptr;
    // Both functions are required: a popup whose mask cannot be read back counts as not
    // registered, and the search moves on.
    return serving(row->owner, modelFlags & row->mask,
        [](const ModelPopupFactories& f) { return bool(f.createSubSetup) && bool(f.subChannels); });
}

const ModelPopupFactories* inputVolFactories(uint32_t modelFlags)
{
    const InputVolRow* row = inputVolRow(modelFlags);
    if (!row)
        return nullptr;
    return serving(
        row->owner, modelFlags & row->mask, [](const ModelPopupFactories& f) { return bool(f.createInputVol); });
}

int outputChannelCount(uint32_t modelFlags)
{
    // The count comes from the row alone, so it does not depend on any registration.
    const SubSetupRow* row = subSetupRow(modelFlags);
    return row ? row->outputs : 0;
}

} // namespace ModelPopups
