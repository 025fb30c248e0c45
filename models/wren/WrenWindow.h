#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Wren model: 6 outputs in 3 pairs (2 bridgeable), 4 inputs.
class WrenWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit WrenWindow(QWidget* parent = nullptr);
    ~WrenWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
