#pragma once

#include "shell/CCPopupFrameless.h"

class QLabel;
class QPushButton;

// The application's modal message popup: title, optional icon, wrapped text, OK and/or Cancel.
class CCMessageBox : public CCPopupFrameless
{
    Q_OBJECT
public:
    // Button words are QMessageBox::StandardButton values; icon 1 is a warning, 2 a success note.
    enum Icon { NoIcon = 0, WarningIcon = 1, SuccessIcon = 2 };
    static constexpr int Confirmed = 0x4000; // QMessageBox::Yes
    static constexpr int Declined = 0x10000; // QMessageBox::No

    explicit CCMessageBox(QWidget* parent = nullptr);

    // Lays the box out; called once, before exec().
    void setMessage(const QString& title, const QString& text, int buttons, int icon);

    // Build, run and destroy a box; answer Confirmed when it was accepted, Declined otherwise.
    static int showMessageBox(QWidget* parent, const QString& title, const QString& text, int buttons, int icon);
    static int showWarning(QWidget* parent, const QString& title, const QString& text, int buttons, int icon);

    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }
    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* textLabel() const { return m_textLabel; }
    // The text as given; the label holds it with a path's break chances set.
    QString message() const { return m_message; }

protected:
    void changeEvent(QEvent* event) override;
    // While the box blocks the program, a window that opens later (the model window after the model
    // picker) is put under it, or the box would hide behind the window it leaves dead.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_message;
};
