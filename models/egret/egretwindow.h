#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Egret model: 10 outputs in 5 pairs (3 bridgeable), 6 inputs. It shares
// the Kite curve editor and sub-woofer popup.
class egretwindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit egretwindow(QWidget* parent = nullptr);
    ~egretwindow() override;

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
