/*
 * Creates the main window for a selected model word. Window makers are stored by model bit;
 * createModelWindow reduces the word to a single bit, calls its maker or falls back to a titled
 * CCFrameless, and centres the result. With stype 1 the window shows at once, otherwise it stays
 * hidden until its loadingSceneProgess signal reports 100. Makers have to be registered before
 * that call, or the fallback is used.
 */
#include "shell/ModelWindowFactory.h"

#include "device/ModelFlags.h"
#include "shell/CCFrameless.h"
#include "shell/ModelSelectionPanel.h"
#include "shell/ModelTable.h"

#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QTime>
#include <QTimer>

namespace {

struct FactoryRow
{
    uint32_t bit;
    const char* name;
};

// The order in which the bits are tested; the first set bit decides.
constexpr FactoryRow factoryOrder[] = {
    {ModelWren, "Wren"},
    {ModelLark, "Lark"},
    {ModelIbis, "Ibis"},
    {ModelKite, "Kite"},
    {ModelStilt, "Stilt"},
    {ModelOsprey, "Osprey"},
    {ModelRuff, "Ruff"},
    {ModelEgret, "Egret"},
    {ModelSmew, "Smew"},
    {ModelSmewV2, "Smew"},
    {ModelDove, "Dove"},
    {ModelSkua, "Skua"},
    {ModelPuffin, "Puffin"},
};

// The table is built on the first call, so a static initialiser in another source file can
// register a maker whatever order the files are initialised in.
QHash<uint32_t, ModelWindowMaker>& makers()
{
    static QHash<uint32_t, ModelWindowMaker> table;
    return table;
}

} // namespace

bool registerModelWindow(uint32_t bit, ModelWindowMaker maker)
{
    makers().insert(bit, maker);
    return true;
}

ModelWindowMaker registeredModelWindow(uint32_t bit)
{
    return makers().value(bit, nullptr);
}

uint32_t factoryModelBit(uint32_t model)
{
    // A word with several bits still gives one: ModelLark | ModelKite yields ModelLark, whose row
    // comes first.
    for (const FactoryRow& row : factoryOrder)
        if (model & row.bit)
            return row.bit;
    return 0;
}

QString modelWindowName(uint32_t bit)
{
    // Compares for equality, unlike factoryModelBit, so a word of combined bits has to be reduced
    // to one bit first; no match gives a null QString.
    for (const FactoryRow& row : factoryOrder)
        if (row.bit == bit)
            return QString::fromLatin1(row.name);
    return QString();
}

QPoint centredWindowPosition(QSize window, int screenWidth, int screenHeight)
{
    // A 1000-wide window on a 1920-wide screen starts at x = 460; one wider than the screen gets a
    // negative x and overhangs on both sides.
    return QPoint((screenWidth - window.width()) / 2, (screenHeight - window.height()) / 2);
}

CCFrameless* createModelWindow(ModelSelectionPanel* panel, int screenWidth, int screenHeight, Select model, int stype)
{
    // The window constructors (and the protocol object they build) read the model word.
    ModelFlags = model;
    qDebug() << "model selected,wait" << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    qDebug() << "model Window Start" << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));

    const uint32_t bit = factoryModelBit(model);
    CCFrameless* window = nullptr;
    bool placeholder = false;
    if (bit) {
        if (ModelWindowMaker maker = registeredModelWindow(bit)) {
            window = maker();
        } else {
            // This model's window is not built yet: the bare main-window base stands in.
            window = new CCFrameless(nullptr);
            window->setWindowTitle(modelWindowName(bit));
            placeholder = true;
        }
    }

    qDebug() << "model selected,wait" << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    if (stype == 1) {
        qDebug() << "model select close";
        if (panel)
            panel->close();
    }
    if (!window)
        return nullptr;

    window->move(centredWindowPosition(window->size(), screenWidth, screenHeight));
    window->setModelName(modelWindowName(bit));
    // The panel may be deleted while loading goes on, hence the QPointer. The window is the
    // context object, so the connection ends with it and the raw pointer in the lambda is not used
    // after that.
    QObject::connect(
        window, &CCFrameless::loadingSceneProgess, window,
        [panel = QPointer<ModelSelectionPanel>(panel), window](int value) {
            if (panel)
                panel->setProgress(value);
            if (value < 100)
                return;
            if (panel)
                panel->close();
            window->show();
            qDebug() << "createModelWindow shown:" << modelWindowName(factoryModelBit(ModelFlags));
            window->fetchNewUpgrade(QStringLiteral("fw"));
        },
        Qt::DirectConnection);
    if (stype == 1) {
        window->show();
        qDebug() << "createModelWindow shown:" << modelWindowName(bit);
        window->fetchNewUpgrade(QStringLiteral("fw"));
    } else {
        window->hide();
        // The stand-in reads nothing from the device, so its loading is complete at once.
        if (placeholder)
            QTimer::singleShot(0, window, [window] { emit window->loadingSceneProgess(100); });
    }
    return window;
}
