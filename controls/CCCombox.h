#pragma once

#include <QComboBox>

// A combo box whose closed face shows the current item centred, like a push-button label.
class CCCombox : public QComboBox
{
    Q_OBJECT
public:
    explicit CCCombox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
