#pragma once

#include "controls/SourceNameLists.h"
#include "shell/CCPopupFrameless.h"

#include <QList>

class QCheckBox;
class QPushButton;

// The popup in which a channel strip's input sources are chosen: one check box per source of the
// model, grouped by kind. Bit i of the source mask is the i-th box in display order.
class CCSourceInputSelectBox : public CCPopupFrameless
{
    Q_OBJECT
public:
    CCSourceInputSelectBox(
        int srcFlags, const QString& chnName, const SourceNameLists* lists, bool hlMode, QWidget* parent = nullptr);

    int srcFlags() const { return m_srcFlags; }
    SourceNameLists selectedLists() const { return m_selected; }
    void setSrcFlags(int flags);

    const QList<QCheckBox*>& checkBoxes() const { return m_checkBoxes; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }

public slots:
    void onCheckChanged(bool flg);

private:
    void updateSelectedList(int type, bool checked, const QString& name);

    QList<QCheckBox*> m_checkBoxes;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
    int m_srcFlags = 0;
    SourceNameLists m_selected;
};
