#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Puffin model: 8 outputs in 4 pairs (2 bridgeable), 6 inputs, the base
// curve editor of the 8-output family.
class PuffinWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit PuffinWindow(QWidget* parent = nullptr);
    ~PuffinWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
