/*
 * Lets the user pick one of seven named presets in a modal dialog. The opener first passes in the
 * names through setSceneName, runs the dialog, and on acceptance reads selectedScene and
 * isReadOnly. While it runs, passwords leave through checkPwdValid and changePassword, and the
 * verdict comes back in through passwordValid.
 */
#pragma once

#include "presets/CCSceneDialogBase.h"

class CCListItemWidget;
class CCPwdUnlockInputBox;
class QLabel;
class QListWidgetItem;

// Chooses which stored preset becomes the live tuning; a locked preset needs its password, or opens read-only.
class CCLoaderSingleSceneOnMachine : public CCSceneDialogBase
{
    Q_OBJECT
public:
    explicit CCLoaderSingleSceneOnMachine(QWidget* parent = nullptr);

    void setSceneName(int i, const QString& name);
    int selectedScene() const { return m_selectedScene; }
    bool isReadOnly() const { return m_readOnly; }

    QListWidget* sceneList() const { return m_sceneList; }
    CCListItemWidget* row(int index) const;
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    // The unlock box while it runs, else null.
    CCPwdUnlockInputBox* unlockBox() const { return m_unlockBox; }

signals:
    void checkPwdValid(QString pwd);
    // The answer to checkPwdValid enters here: the opener chains its own passwordValid signal to
    // this one, so it is fired from outside this class as well.
    void passwordValid(bool valid);
    void changePassword(uchar id, uchar enable, QString pwd);

public slots:
    void onBtnOk();
    void onBtnCancle();
    void onSceneSelect(int index);
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forwardUnlockPassword(uchar enable, const QString& pwd);

    QLabel* m_titleLabel;
    QListWidget* m_sceneList;
    CCPwdUnlockInputBox* m_unlockBox = nullptr;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    // Starts at 1, which selectedScene reports until another row is chosen.
    int m_selectedScene = 1;
    QString m_sceneNames[7];
    bool m_readOnly = false;
};
