/*
 * Installs a message handler for a scope that stores each message under a mutex, then hands it to
 * the handler found before. The store is static, so its lines outlive the scope until the next
 * capture clears them.
 */
#pragma once

// The messages written while a scope lives, from any thread; each is passed on to the handler
// that was installed before.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture()
    {
        {
            QMutexLocker lock(&mutex());
            store().clear();
        }
        // Installed after the store is emptied, so no message of this scope is cleared.
        previous() = qInstallMessageHandler(handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous()); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList lines()
    {
        QMutexLocker lock(&mutex());
        return store();
    }
    static int count(const QString& part)
    {
        int n = 0;
        for (const QString& line : lines())
            n += line.contains(part) ? 1 : 0;
        return n;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        {
            QMutexLocker lock(&mutex());
            store() << message;
        }
        // The lock is released by now: a handler that calls lines() would otherwise block on the
        // mutex.
        if (previous())
            previous()(type, context, message);
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& store()
    {
        static QStringList s;
        return s;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
};
