#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Dove model: 12 outputs in 6 pairs (4 bridgeable), 8 inputs.
class DoveWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit DoveWindow(QWidget* parent = nullptr);
    ~DoveWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
