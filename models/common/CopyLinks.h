#pragma once

// The copy connections between the EQ tables (and between the crossover editors) of tied outputs:
// table a's whole-table signal into table b's load slot. Held as handles so that one step can set
// exactly the pairs the ties need, none twice.

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVector>

class CopyLinks
{
public:
    // signal and slot are normalised signatures such as "eqAllParam(int,void*)".
    CopyLinks(const char* signal, const char* slot);

    void setObjects(const QVector<QObject*>& objects);
    // Makes exactly the pairs (from, to) of wanted; every other pair is disconnected.
    void reconcile(const QSet<QPair<int, int>>& wanted);
    void connectPair(int from, int to);
    void disconnectPair(int from, int to);
    void clear();

    bool has(int from, int to) const { return m_links.contains(qMakePair(from, to)); }
    QSet<QPair<int, int>> pairs() const;

private:
    QByteArray m_signal;
    QByteArray m_slot;
    QVector<QObject*> m_objects;
    QHash<QPair<int, int>, QMetaObject::Connection> m_links;
};
