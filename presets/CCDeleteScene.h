#pragma once

#include "presets/CCSceneDialogBase.h"

class QCheckBox;
class QLabel;
class QListWidgetItem;

// Marks stored presets and deletes them on the device in one request; stays open for further
// deletions, with the rows of the deleted ones unmarked.
class CCDeleteScene : public CCSceneDialogBase
{
    Q_OBJECT
public:
    explicit CCDeleteScene(QWidget* parent = nullptr);

    int deleteMask() const { return m_deleteMask; }

    QListWidget* sceneList() const { return m_sceneList; }
    QCheckBox* checkAllBox() const { return m_checkAll; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* exitButton() const { return m_btnExit; }

signals:
    void changePassword(uchar id, uchar enable, QString pwd);
    void selectedSceneFlgsToDelete(int flgs);

public slots:
    void setSceneName(int i, QString name);
    void onBtnAll();
    void onBtnOk();
    void onBtnExit();
    void onCheckChanged(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_titleLabel;
    QListWidget* m_sceneList;
    QCheckBox* m_checkAll;
    QPushButton* m_btnOk;
    QPushButton* m_btnExit;
    QLabel* m_statusLabel;
    int m_deleteMask = 0;
    QString m_sceneNames[7];
};
