#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// One row of the preset lists: lock toggle, "n:", the preset name and a lock indicator.
class CCListItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CCListItemWidget(QWidget* parent = nullptr);

    int lockState() const;
    // Sets the lock toggle; with notify false the change it causes is not reported.
    void setLockState(int state, bool notify);
    void setLockCheckable(bool on);
    void setLockBoxVisible(bool on);
    void setLockIconVisible(bool on);
    void setIndex(const QString& text);
    void setName(const QString& name);
    QString name() const;
    int id() const { return m_id; }

    QCheckBox* lockBox() const { return m_lockBox; }
    QCheckBox* lockIndicator() const { return m_lockIndicator; }
    QLabel* numberLabel() const { return m_numberLabel; }

signals:
    void checkedChanged(int id, bool checked);

public slots:
    void onCheckedChanged(int state);

private:
    QCheckBox* m_lockBox;
    QLabel* m_numberLabel;
    QLabel* m_nameLabel;
    QCheckBox* m_lockIndicator;
    int m_id = 1;
    bool m_report = true;
};
