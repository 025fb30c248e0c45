/*
 * Keeps a set of directed signal-to-slot connections between numbered objects, with the signal and
 * slot looked up by signature at run time. setObjects supplies the list, and reconcile then brings
 * the live connections in line with a wanted set.
 */
#include "models/common/CopyLinks.h"

#include <QDebug>
#include <QMetaMethod>

CopyLinks::CopyLinks(const char* signal, const char* slot)
    : m_signal(signal)
    , m_slot(slot)
{ }

void CopyLinks::setObjects(const QVector<QObject*>& objects)
{
    // Keys are indexes into the old list, so its connections must go before the list is replaced.
    clear();
    m_objects = objects;
}

void CopyLinks::connectPair(int from, int to)
{
    // The pair is ordered: (0, 1) and (1, 0) are two separate links.
    const auto key = qMakePair(from, to);
    if (m_links.contains(key) || from == to || from < 0 || to < 0 || from >= m_objects.size() || to >= m_objects.size())
        return;
    QObject* sender = m_objects[from];
    QObject* receiver = m_objects[to];
    if (!sender || !receiver)
        return;
    // indexOfSignal needs the normalised signature, without the prefix the SIGNAL macro adds.
    const int si = sender->metaObject()->indexOfSignal(m_signal.constData());
    const int ri = receiver->metaObject()->indexOfMethod(m_slot.constData());
    if (si < 0 || ri < 0) {
        qDebug() << "CopyLinks::connectPair" << m_signal << m_slot << "missing";
        return;
    }
    const QMetaObject::Connection c = QObject::connect(
        sender, sender->metaObject()->method(si), receiver, receiver->metaObject()->method(ri), Qt::DirectConnection);
    if (c)
        m_links.insert(key, c);
}

void CopyLinks::disconnectPair(int from, int to)
{
    const auto it = m_links.find(qMakePair(from, to));
    if (it == m_links.end())
        return;
    QObject::disconnect(it.value());
    m_links.erase(it);
}

void CopyLinks::reconcile(const QSet<QPair<int, int>>& wanted)
{
    // Works on a copy of the keys because disconnectPair erases from m_links.
    const QList<QPair<int, int>> present = m_links.keys();
    for (const auto& key : present) {
        if (!wanted.contains(key))
            disconnectPair(key.first, key.second);
    }
    for (const auto& key : wanted)
        connectPair(key.first, key.second);
}

void CopyLinks::clear()
{
    for (const auto& c : qAsConst(m_links))
        QObject::disconnect(c);
    m_links.clear();
}

QSet<QPair<int, int>> CopyLinks::pairs() const
{
    QSet<QPair<int, int>> s;
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
        s.insert(it.key());
    return s;
}
