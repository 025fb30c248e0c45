/*
 * Maps texts to model bits in two separate ways. A detection reply is cut down to its eight model
 * characters and searched for blank-padded tags, while a button caption has to equal a table entry
 * exactly. The three button functions share one lookup, so they agree on which captions exist, and
 * a text that neither table knows yields 0 or false.
 */
#include "shell/ModelTable.h"

#include <QLatin1String>

namespace {

struct Tag
{
    const char* tag;
    uint32_t bit;
};

// Detection order: the first tag found in the text decides.
constexpr Tag detectionOrder[] = {
    {"Stilt ", ModelStilt},
    {"Ruff  ", ModelRuff},
    {"Lark  ", ModelLark},
    {"Egret ", ModelEgret},
    {"Ibis  ", ModelIbis},
    {"Osprey", ModelOsprey},
    {"Wren  ", ModelWren},
    {"Kite  ", ModelKite},
    {"Smew  ", ModelSmew},
    {"SmewV2", ModelSmewV2},
    {"Skua  ", ModelSkua},
    {"Dove  ", ModelDove},
    {"Puffin", ModelPuffin},
};

// The two masks differ only for Smew: choosing that button gives ModelSmewV2 alone, yet it shows
// as checked for, and clears, both revisions.
struct Button
{
    const char* text;
    uint32_t chosen;
    uint32_t shown;
};

constexpr Button buttons[] = {
    {"Wren", ModelWren, ModelWren},
    {"Lark", ModelLark, ModelLark},
    {"Ibis", ModelIbis, ModelIbis},
    {"Kite", ModelKite, ModelKite},
    {"Stilt", ModelStilt, ModelStilt},
    {"Osprey", ModelOsprey, ModelOsprey},
    {"Egret", ModelEgret, ModelEgret},
    {"Ruff", ModelRuff, ModelRuff},
    {"Smew", ModelSmewV2, ModelSmew | ModelSmewV2},
    {"Dove", ModelDove, ModelDove},
    {"Skua", ModelSkua, ModelSkua},
    {"Puffin", ModelPuffin, ModelPuffin},
};

const Button* findButton(const QString& text)
{
    for (const Button& b : buttons)
        if (text == QLatin1String(b.text))
            return &b;
    return nullptr;
}

} // namespace

QString modelTextFromReply(const uint8_t* report)
{
    // The report must hold at least 15 bytes. The explicit length keeps zero bytes in the text
    // instead of ending it there.
    return QString::fromLatin1(reinterpret_cast<const char*>(report) + 7, 8);
}

uint32_t modelBitForText(const QString& text)
{
    for (const Tag& t : detectionOrder) {
        // The padding counts: "Wren  01" matches "Wren  ", but "Wren01" does not.
        if (!text.contains(QLatin1String(t.tag)))
            continue;
        // Both Smew revisions are decided together: a text with either tag is the first
        // revision when it holds "Smew  " at all.
        if (t.bit == ModelSmew || t.bit == ModelSmewV2)
            return text.contains(QLatin1String("Smew  ")) ? ModelSmew : ModelSmewV2;
        return t.bit;
    }
    return 0;
}

uint32_t modelBitForButton(const QString& buttonText)
{
    const Button* b = findButton(buttonText);
    return b ? b->chosen : 0;
}

uint32_t modelBitsClearedByButton(const QString& buttonText)
{
    const Button* b = findButton(buttonText);
    return b ? b->shown : 0;
}

bool buttonMatchesModel(const QString& buttonText, uint32_t model)
{
    const Button* b = findButton(buttonText);
    return b && (model & b->shown);
}
