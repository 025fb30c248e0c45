/*
 * Declares a popup with two parallel sets of widgets, one for software and one for firmware, where
 * an isFirmware argument picks the set: true for firmware, false for software. A caller fills and
 * shows a section through the setters and learns of the user's choice through startUpdate().
 */
#pragma once

#include "shell/CCPopupFrameless.h"

#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class UpgradeTextBrowser;

// The popup that offers the software and firmware the update service announced, with their release notes.
class UpgradeDetailPanel : public CCPopupFrameless
{
    Q_OBJECT
public:
    explicit UpgradeDetailPanel(QWidget* parent = nullptr);

    // Works on one section at a time, so offering both updates takes two calls, one per value of
    // isFirmware.
    void setUpgradeVisible(bool isFirmware, bool visible);
    void setUpgradeVersion(bool isFirmware, const QString& fileName);
    void setUpgradeInfo(bool isFirmware, const QStringList& info);

    bool softwareShown() const { return m_swShown; }
    bool firmwareShown() const { return m_fwShown; }
    // The label stays owned by the panel; callers may read or change it but must not delete it.
    QLabel* versionLabel(bool isFirmware) const { return isFirmware ? labelFwVersion : labelSwVersion; }
    UpgradeTextBrowser* textBrowser(bool isFirmware) const { return isFirmware ? fwTextBrowser : swTextBrowser; }
    QWidget* section(bool isFirmware) const;
    QLabel* warningLabel() const { return m_warningLabel; }
    QPushButton* updateButton() const { return btnUpdateAll; }
    QPushButton* cancelButton() const { return btnCancel; }
    QScrollArea* scrollArea() const { return m_scrollArea; }

signals:
    // 0 software only, 1 firmware only, 2 both.
    void startUpdate(int mode);

public slots:
    void onBtnCancelClicked();
    void onBtnUpdateClicked();

protected:
    // Qt delivers a language change through this handler, as an event of type LanguageChange.
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    QString updateButtonText() const;

    QLabel* m_titleLabel = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QLabel* labelSw = nullptr;
    QFrame* swWidget = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* labelSwVersion = nullptr;
    UpgradeTextBrowser* swTextBrowser = nullptr;
    QLabel* labelFw = nullptr;
    QFrame* fwWidget = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* labelFwVersion = nullptr;
    UpgradeTextBrowser* fwTextBrowser = nullptr;
    QLabel* m_warningLabel = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnUpdateAll = nullptr;
    // Kept apart from the widgets, since QWidget::isVisible() gives false while the popup itself
    // is hidden.
    bool m_swShown = false;
    bool m_fwShown = false;
};
