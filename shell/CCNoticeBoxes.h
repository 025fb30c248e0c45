#pragma once

#include "shell/CCPopupFrameless.h"

#include <QColor>
#include <QPoint>

class QLabel;
class QPushButton;

// Common shape of the small notice and question popups: a dark body below the title bar, one text
// label centred at a fixed height and OK (and Cancel) buttons at fixed places.
class CCNoticePopup : public CCPopupFrameless
{
    Q_OBJECT
public:
    QLabel* textLabel() const { return m_textLabel; }
    QPushButton* okButton() const { return m_okBtn; }
    // nullptr in the popups that only have OK.
    QPushButton* cancelButton() const { return m_cancelBtn; }
    QColor outlineColor() const { return m_shape.outline; }

    // Sizes and places of one member of the family.
    struct Shape
    {
        int width;
        int extraHeight; // popup height = title bar height + extraHeight
        int labelY;
        QPoint okPos; // y relative to the title bar's height
        QPoint cancelPos;
        bool withCancel;
        int fontPx;
        QColor outline;
    };

protected:
    CCNoticePopup(QWidget* parent, const QString& text, const Shape& shape);

    void paintEvent(QPaintEvent* event) override;
    // Draws the body and centres the text label at y.
    void paintBody(int labelY);

    QLabel* m_textLabel;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn = nullptr;

private:
    Shape m_shape;
};

// Asks before two output channels are bridged. exec() returns 1 for OK.
class CCBridgeBox : public CCNoticePopup
{
    Q_OBJECT
public:
    explicit CCBridgeBox(QString text, QWidget* parent = nullptr);
};

// Asks before one channel's EQ and crossover are copied to another. exec() returns 1 for OK.
class CCLinkBox : public CCNoticePopup
{
    Q_OBJECT
public:
    explicit CCLinkBox(QString text, QWidget* parent = nullptr);
};

// Presets deleted.
class CCDelectFinishBox : public CCNoticePopup
{
    Q_OBJECT
public:
    explicit CCDelectFinishBox(QWidget* parent = nullptr);
};

// Data saved.
class CCSaveFinishBox : public CCNoticePopup
{
    Q_OBJECT
public:
    explicit CCSaveFinishBox(QWidget* parent = nullptr);
};

// Factory reset running. It stays until the installer closes it or the window is told the reset
// has ended (resetEnded).
class CCFactoryGoingBox : public CCNoticePopup
{
    Q_OBJECT
public:
    explicit CCFactoryGoingBox(QWidget* parent = nullptr);

    // Closes every open notice of a running factory reset, as if OK were pressed.
    static void resetEnded();
};

// A device waits in its boot loader: advises fetching the latest firmware first and links the
// maker's download page. exec() returns 1 when the user goes on with the upgrade.
class CCUpgradeSuggestionBox : public CCNoticePopup
{
    Q_OBJECT
public:
    explicit CCUpgradeSuggestionBox(QWidget* parent = nullptr);

    QLabel* linkLabel() const { return m_linkLabel; }

    // Settings key of the download site's base address (scheme and host); a value that is not an
    // http(s) address with a host falls back to the default, which is empty: then no link is shown.
    static QString downloadHostKey();
    static QString defaultDownloadHost();
    // The download page, built from the setting; empty when no site is configured.
    static QUrl downloadPageUrl();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_linkLabel;
};
