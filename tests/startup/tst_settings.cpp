// Settings the program cannot save are told to the installer, once a session.
#include "tst_startup.h"

#include "shell/CCMessageBox.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Root writes a read-only file all the same: for as long as this lives, the calling thread checks
// file permissions as their owner does.
class OwnerPermissions
{
public:
    OwnerPermissions()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~OwnerPermissions()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    OwnerPermissions(const OwnerPermissions&) = delete;
    OwnerPermissions& operator=(const OwnerPermissions&) = delete;

private:
    __user_cap_header_struct m_header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] {};
    bool m_dropped = false;
};

// Answers every message box that opens, keeping its text.
class BoxAnswerer
{
public:
    BoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->message();
                box->reject();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

} // namespace

void TestStartup::unsavedSettingsToldOnce()
{
    QString file;
    {
        QSettings store(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
        store.setValue(QStringLiteral("Language"), QStringLiteral("2"));
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);
        file = store.fileName();
    }
    const auto contents = [&file] {
        QFile onDisk(file);
        return onDisk.open(QIODevice::ReadOnly) ? onDisk.readAll() : QByteArray();
    };
    const QByteArray saved = contents();
    QVERIFY(saved.contains("Language=2"));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    BoxAnswerer answers;
    const OwnerPermissions asOwner;
    QVERIFY(!SettingsStore::write(QStringLiteral("Language"), QStringLiteral("3")));
    QVERIFY(!SettingsStore::write(QStringLiteral("fireWarePath"), QStringLiteral("/images")));
    QVERIFY(!SettingsStore::write(QStringLiteral("Language"), QStringLiteral("4")));
    QTRY_COMPARE(answers.texts.size(), 1);
    // Whatever else was asked for has come by now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY2(answers.texts.first().contains(file), qPrintable(answers.texts.first()));
    QCOMPARE(contents(), saved);

    // Once it saves again, a write says nothing more.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(SettingsStore::write(QStringLiteral("Language"), QStringLiteral("2")));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(answers.texts.size(), 1);
}
