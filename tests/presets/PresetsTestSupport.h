#pragma once

#include "../shell/ShellTestSupport.h"

#include "shell/CCMessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#define PRESETS_TEST(Class) SHELL_TEST(Class)

// Every debug line written while it lives, for checks that secrets never reach the log.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QString text() const { return lines().join(QLatin1Char('\n')); }
    static QStringList& lines();

private:
    QtMessageHandler m_previous;
};

// Answers a modal popup of type T if one comes up while the watch lives; a watch that never fired leaves
// nothing behind, so it also serves to check that a popup did not come.
template <typename T> class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(T*)> fn)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, fn] {
            if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_fired = true;
                fn(modal);
            }
        });
        m_timer.start();
    }
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    bool m_fired = false;
};

// Answers the next message box with OK (or Cancel) and keeps its text.
inline void answerMessageBox(QString* text, bool confirm = true)
{
    whenModal<CCMessageBox>([text, confirm](CCMessageBox* box) {
        if (text)
            *text = box->message();
        QPushButton* button = confirm ? box->okButton() : box->cancelButton();
        if (!button)
            button = box->okButton() ? box->okButton() : box->cancelButton();
        button->click();
    });
}

// Types text into a line edit key by key, so its validator judges every keystroke.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Sets entry id of the lock table.
void setLock(int id, bool enabled, const QString& password);
// Sets the live tuning's preset number, lock flag and password.
void setLivePreset(int number, bool locked, const QString& password);
