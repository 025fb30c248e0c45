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
    // The firmware query asks with both values in upper case, and compares them so.
    void rewriteUpgradeIdentity(QString& did, QString& ver) const override;
    void reloadScene() override;
    void resetScene() override;
};
