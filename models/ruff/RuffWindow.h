#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Ruff model: 16 outputs in 8 pairs (6 bridgeable), 12 inputs.
class RuffWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit RuffWindow(QWidget* parent = nullptr);
    ~RuffWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
    void changeEvent(QEvent* event) override;
};
