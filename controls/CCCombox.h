#pragma once

#include <QComboBox>

// A combo box whose closed face shows the current item centred, like a push-button label. A text
// too wide for the face (its edit field, less a small margin on each side) is drawn whole in a
// smaller size, never cut.
class CCCombox : public QComboBox
{
    Q_OBJECT
public:
    explicit CCCombox(QWidget* parent = nullptr);

    // The popup (its container and a plain QListView, whose items style sheets reach) is made when
    // it first opens: a popup built for every box of a window is a large part of building it. Until
    // then the style, font and palette changes the popup would follow are kept and handed to it
    // when it is made, with the list look kept by DropDownList::keepLook.
    void setListViewOnFirstPopup();
    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool popupMade() const;
    void catchUp() const;

    bool m_listViewPending = false;
    bool m_popupDeferred = false;
    mutable int m_pendingChanges = 0;
};
