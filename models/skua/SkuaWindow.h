#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Skua model: 9 outputs in 5 pairs (2 bridgeable, CH9 alone), 4 inputs.
class SkuaWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit SkuaWindow(QWidget* parent = nullptr);
    ~SkuaWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
