#pragma once

#include "presets/CCSceneDialogBase.h"

#include <QMap>

class CCListItemWidget;
class QLabel;
class QLineEdit;
class QListWidgetItem;

// Chooses the stored preset the live tuning is saved into, names it, and sets or removes the locks of presets
// 1 to 3.
class CCSaveSingleSceneToMachine : public CCSceneDialogBase
{
    Q_OBJECT
public:
    explicit CCSaveSingleSceneToMachine(QWidget* parent = nullptr);
    ~CCSaveSingleSceneToMachine() override;

    void setSceneName(int i, const QString& name);
    int selectedScene() const { return m_selectedScene; }
    // The name shown in the current row, or empty when no row is current.
    QString sceneName() const;

    QListWidget* sceneList() const { return m_sceneList; }
    CCListItemWidget* row(int index) const;
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLabel* tipLabel() const { return m_tipLabel; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

signals:
    void changePassword(uchar id, uchar enable, QString pwd);

public slots:
    void onBtnOk();
    void onBtnCancel();
    void onSceneSelect(int index);
    void onCheckChanged(int id, bool state);
    void onSceneDoubClicked(QListWidgetItem* item);
    void onSceneEditFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreLockBox(CCListItemWidget* row, bool state);

    QLabel* m_titleLabel;
    QLabel* m_tipLabel;
    QLineEdit* m_nameEdit;
    QListWidget* m_sceneList;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    int m_selectedScene = 1;
    QString m_sceneNames[7];
    bool m_editDone = true;
    QMap<int, bool> m_lockSetHere;
};
