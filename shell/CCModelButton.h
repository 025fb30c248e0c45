#pragma once

#include <QString>
#include <QWidget>

// One model's toggle button on the selection panel.
class CCModelButton : public QWidget
{
    Q_OBJECT
public:
    explicit CCModelButton(QWidget* parent = nullptr);

    bool isChecked() const { return m_checked; }
    // Changes the state without emitting checkChange (the panel unchecks the others).
    void setChecked(bool checked);
    QString text() const { return m_text; }
    void setText(const QString& text);

signals:
    void checkChange(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checked = false;
    QString m_text = QStringLiteral("Wren");
};

// The panel's OK button: grows while pressed, grey and deaf to the mouse once disabled.
class CCModelButtonOK : public QWidget
{
    Q_OBJECT
public:
    explicit CCModelButtonOK(QWidget* parent = nullptr);

    bool isChecked() const { return m_checked; }
    bool isPressed() const { return m_pressed; }
    bool isDisabledLook() const { return m_disabled; }
    void setDisabledLook(bool disabled);

signals:
    void checkChange(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_checked = false;
    bool m_pressed = false;
    bool m_disabled = false;
};
