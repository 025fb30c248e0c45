#pragma once

#include "shell/CCPopupFrameless.h"

class QCheckBox;
class QPushButton;

// Asks whether to reset the EQ of the selected channel (flags 1) or of all channels (flags 2).
// The two boxes exclude each other; unchecking the checked one leaves flags 0.
class CCResetEq : public CCPopupFrameless
{
    Q_OBJECT
public:
    explicit CCResetEq(QWidget* parent = nullptr);

    int resetFlags() const { return m_resetFlags; }

    QCheckBox* currentChannelBox() const { return m_currentChnBox; }
    QCheckBox* allChannelsBox() const { return m_allChnBox; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }

private slots:
    void onOk();
    void onCance();
    void onCurrentChn();
    void onAllChn();

private:
    QCheckBox* m_currentChnBox;
    QCheckBox* m_allChnBox;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
    int m_resetFlags = 1;
};
