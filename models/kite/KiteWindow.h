#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Kite model: 10 outputs in 5 pairs (4 bridgeable), 8 inputs.
class KiteWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit KiteWindow(QWidget* parent = nullptr);
    ~KiteWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
