/*
 * Lays out a modal message popup, runs it and turns its outcome into an answer code.
 * showMessageBox puts a box on the stack, setMessage builds the widgets and sizes the text label,
 * and exec blocks until the dialog ends. From showEvent to hideEvent the box filters the whole
 * application's events, so it can raise itself over a window shown later. Path-like parts of the
 * text get invisible characters that steer the label's line breaks.
 */
#include "shell/CCMessageBox.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
enum ButtonWord { Ok = 0x400, No = 0x10000, Cancel = 0x400000, OkCancel = 0x400400, YesCancel = 0x404000 };

QSpacerItem* expandingSpacer()
{
    return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Both characters have no width: the first forbids a line break where it stands, the second
// permits one.
constexpr QChar kWordJoiner(0x2060);
constexpr QChar kBreakChance(0x200B);

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Qt's line breaker may end a line after a path's first separator ("/ tmp/…") or at its hyphens. A path
// that fits on a line is kept whole; a longer one may end a line after a separator only, so the greedy
// wrap ends it where the line is full.
QString keepPathsWhole(const QString& text, const QFontMetrics& fm, int lineWidth)
{
    // A run needs at least one character after its first separator and ends at white space or
    // full-width punctuation, so a sentence mark behind a path stays outside it.
    static const QRegularExpression path(
        QStringLiteral("(?:[A-Za-z]:)?[/\\\\][^\\s\\x{3001}\\x{3002}\\x{FF08}\\x{FF09}\\x{FF0C}\\x{FF1A}\\x{FF1B}]+"));
    QString out;
    int done = 0;
    for (QRegularExpressionMatchIterator it = path.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString run = m.captured();
        const bool fits = fm.horizontalAdvance(run) <= lineWidth;
        out += text.mid(done, m.capturedStart() - done);
        for (int i = 0; i < run.size(); ++i) {
            out += run[i];
            // Nothing goes after the last character, so the text behind the path breaks as usual,
            // nor into a surrogate pair, which would split one character in two.
            if (i + 1 == run.size() || run[i + 1].isLowSurrogate())
                continue;
            // In a "/tmp/a" too long for the line, the first separator (i = 0) gets a joiner, the
            // second (i = 4) a break chance, and the letters joiners.
            out += !fits && i > 0 && isSeparator(run[i]) ? kBreakChance : kWordJoiner;
        }
        done = m.capturedEnd();
    }
    return out + text.mid(done);
}
} // namespace

CCMessageBox::CCMessageBox(QWidget* parent)
    : CCPopupFrameless(parent)
{
    setObjectName(QStringLiteral("CCMessageBox"));
    resize(480, 279);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    setStyleSheet(QStringLiteral("#CCMessageBox{background-color:rgb(34,34,34);border:1px solid rgb(108, 108, 108);}"
                                 "QPushButton{width:188;height:30;color:rgb(255,255,255);border-radius:5;"
                                 "background-color:rgba(255,255,255,10%);font:14px \"Microsoft YaHei\";}"
                                 "QPushButton:pressed{color:rgb(255,255,255);background-color:rgba(255,255,255,40%);}"
                                 "QLabel{color:#999999;font:16px \"Microsoft YaHei\";}"));
}

void CCMessageBox::setMessage(const QString& title, const QString& text, int buttons, int icon)
{
    setTitle(title, true);

    auto* mainLayout = new QVBoxLayout(this);
    // The layout spans the whole popup, so its top margin keeps the widgets off the title bar.
    mainLayout->setContentsMargins(0, titleBarHeight(), 0, 0);

    auto* contentLayout = new QVBoxLayout;
    // The text keeps the buttons' margin from the box's edges.
    contentLayout->setContentsMargins(32, 0, 32, 0);
    auto* iconRow = new QHBoxLayout;
    iconRow->setContentsMargins(0, 16, 0, 5);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setFixedSize(64, 64);
    m_iconLabel->setScaledContents(true);
    if (icon == WarningIcon)
        m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/popup_msg_warning.png")));
    else if (icon == SuccessIcon)
        m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/popup_msg_ok.png")));
    else
        m_iconLabel->hide();
    iconRow->addItem(expandingSpacer());
    iconRow->addWidget(m_iconLabel);
    iconRow->addItem(expandingSpacer());
    contentLayout->addLayout(iconRow);

    m_message = text;
    m_textLabel = new QLabel(this);
    m_textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_textLabel->setWordWrap(true);
    contentLayout->addWidget(m_textLabel, 1);
    mainLayout->addLayout(contentLayout);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(32, 24, 32, 24);
    buttonRow->setSpacing(16);
    m_okBtn = new QPushButton(tr("确定"), this);
    m_cancelBtn = new QPushButton(tr("取消"), this);
    for (QPushButton* button : {m_okBtn, m_cancelBtn}) {
        button->setMinimumWidth(200);
        button->setFixedHeight(40);
    }
    buttonRow->addItem(expandingSpacer());
    buttonRow->addWidget(m_okBtn);
    buttonRow->addWidget(m_cancelBtn);
    buttonRow->addItem(expandingSpacer());
    mainLayout->addLayout(buttonRow);

    // At least one button remains whatever the word: No and Cancel leave the reject button, the
    // two pairs leave both, and other values leave OK.
    switch (buttons) {
    case No:
    case Cancel:
        m_okBtn->hide();
        break;
    case OkCancel:
    case YesCancel:
        break;
    default:
        m_cancelBtn->hide();
        break;
    }

    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // A text longer than the room (a folder's path, a long translation) makes the box taller
    // instead of being cut at its foot.
    m_textLabel->ensurePolished();
    // The label is polished by now, so its metrics are those of the style sheet's font. With the
    // constructor's width of 480 a line has 480 - 32 - 32 = 416 pixels.
    const QMargins margins = contentLayout->contentsMargins();
    const int lineWidth = width() - margins.left() - margins.right();
    m_textLabel->setText(keepPathsWhole(text, m_textLabel->fontMetrics(), lineWidth));
    m_textLabel->setMinimumHeight(m_textLabel->heightForWidth(lineWidth));
}

int CCMessageBox::showMessageBox(QWidget* parent, const QString& title, const QString& text, int buttons, int icon)
{
    CCMessageBox box(parent);
    box.setMessage(title, text, buttons, icon);
    const int result = box.exec();
    qDebug() << "CCMessageBox::showMessageBox"
             << " result: " << result;
    // exec gives 1 after accept and 0 after reject, which Escape also causes. Both answers are
    // non-zero, so a caller has to compare with the constant instead of testing for truth.
    return result ? Confirmed : Declined;
}

int CCMessageBox::showWarning(QWidget* parent, const QString& title, const QString& text, int buttons, int icon)
{
    return showMessageBox(parent, title, text, buttons, icon);
}

void CCMessageBox::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    CCPopupFrameless::showEvent(event);
}

void CCMessageBox::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    CCPopupFrameless::hideEvent(event);
}

bool CCMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    // The widget test must come before the cast below, as the filter on qApp also sees events of
    // objects that are not widgets.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        const Qt::WindowType type = shown->windowType();
        // Windows only: a tool tip or a drop-down list stays above everything.
        if ((type == Qt::Window || type == Qt::Dialog) && isModal() && QApplication::activeModalWidget() == this
            && !isAncestorOf(shown)) {
            qDebug() << "CCMessageBox stays above" << shown->metaObject()->className();
            // The other window is only just being shown, so raising waits for the next turn of the
            // event loop. With this as the context, the call is dropped if the box is gone by
            // then.
            QTimer::singleShot(0, this, [this] {
                raise();
                activateWindow();
            });
        }
    }
    return CCPopupFrameless::eventFilter(watched, event);
}

// Only the captions looked up here can be translated again; title and message came in as finished
// strings. The null tests cover an event that arrives before setMessage has made the buttons.
void CCMessageBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (m_okBtn)
            m_okBtn->setText(tr("确定"));
        if (m_cancelBtn)
            m_cancelBtn->setText(tr("取消"));
        return;
    }
    CCPopupFrameless::changeEvent(event);
}
