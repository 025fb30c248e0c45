#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Smew model, second hardware revision: 14 outputs in 7 pairs (5
// bridgeable), 14 inputs, a fifth music source (coaxial). It also serves a Smew chosen by hand.
class Smewv2Window : public ModelWindow
{
    Q_OBJECT
public:
    explicit Smewv2Window(QWidget* parent = nullptr);
    ~Smewv2Window() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
