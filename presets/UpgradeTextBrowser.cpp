/*
 * Sizes a text box to its own content: a text change or a resize leads to adjustHeight(), which
 * fixes the height anew.
 */
#include "presets/UpgradeTextBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>

UpgradeTextBrowser::UpgradeTextBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    adjustHeight();
    connect(document(), &QTextDocument::contentsChanged, this, &UpgradeTextBrowser::adjustHeight);
}

void UpgradeTextBrowser::adjustHeight()
{
    const qreal layoutHeight = document()->documentLayout()->documentSize().height();
    // A layout 100 high with a frame of 1 gives 100 + 2 + 10 = 112. The resize this causes calls
    // adjustHeight() again, which ends once the height repeats.
    setFixedHeight(static_cast<int>(layoutHeight + 2 * frameWidth()) + 10);
    updateGeometry();
}

void UpgradeTextBrowser::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    adjustHeight();
}
