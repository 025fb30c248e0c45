#pragma once

#include "models/common/ModelWindow.h"

// The main window of the Smew model, first hardware revision: 14 outputs in 7 pairs (5
// bridgeable), 10 inputs. The detection alone opens it; a Smew chosen by hand gets the second
// revision's window.
class SmewWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit SmewWindow(QWidget* parent = nullptr);
    ~SmewWindow() override;

    // The four music sources of both revisions, translated: high/low level, Aux, optical, Bluetooth.
    static QStringList sourceNames();

protected:
    QStringList musicSourceNames() const override;
    void reloadScene() override;
    void resetScene() override;
};
