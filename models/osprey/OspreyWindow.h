#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Osprey model: 12 outputs in 6 pairs (none bridgeable), 8 inputs, six
// music sources.
class OspreyWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit OspreyWindow(QWidget* parent = nullptr);
    ~OspreyWindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
