#pragma once

#include <QComboBox>

// A combo box whose closed face shows the current item centred, like a push-button label.
class CCCombox : public QComboBox
{
    Q_OBJECT
public:
    explicit CCCombox(QWidget* parent = nullptr);

    // The popup lists the items in a plain QListView (whose items style sheets reach), made when
    // the popup first opens: a popup built for every box of a window is a large part of building it.
    void setListViewOnFirstPopup();
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_listViewPending = false;
};
