#pragma once

#include "models/common/ModelWindow.h"
#include "models/ibis/IbisProfile.h"

// The main window of the Ibis, Lark and Stilt models: 8 outputs in 4 pairs, 6 inputs. The mode
// chooses the profile, which names the pairs that can be bridged; nothing else differs.
class IbisWindow : public ModelWindow
{
    Q_OBJECT
public:
    explicit IbisWindow(int mode, QWidget* parent = nullptr);
    ~IbisWindow() override;

    IbisMode mode() const { return m_mode; }

protected:
    QStringList musicSourceNames() const override;
    // The update service knows the Lark as "Larkplus" and the Stilt in upper case.
    void rewriteUpgradeIdentity(QString& did, QString& ver) const override;
    void reloadScene() override;
    void resetScene() override;

private:
    IbisMode m_mode;
};
