#ifndef DEDEDERUD_MIXEDWRITER_H
#define DEDEDERUD_MIXEDWRITER_H

// One writer of the concurrency test. It writes the three stamped domains
// in turns, re-stamping every time, and reads back what it wrote between
// its writes. tst_concurrency runs several of them at once, as threads of
// its own process and, through tst_crashwriter's "mixed" mode, as child
// processes, all on one settings directory. Every writer has keys of its
// own, so whatever another writer does, each of its reads has exactly one
// right answer.

#include "storedomains.h"

#include <datasavecontrol.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace MixedWriter
{
using Records = QMap<QString, QMap<QString, QVariant>>;

// The group of all three domains.
inline QString group()
{
    return QStringLiteral("mixed");
}

// Save number i of writer w: a general setting and a dash-cam option under
// this key, and a plug-in record of this name.
inline QString keyOf(int writer, int i)
{
    return QStringLiteral("w%1.key%2").arg(writer).arg(i);
}

// The value of save number i: it names the writer too, so that a value
// that lands under another writer's key shows.
inline QString valueOf(int writer, int i)
{
    return QStringLiteral("w%1:%2").arg(writer).arg(i);
}

// The general setting, and the plug-in record, that every save of a writer
// overwrites with the number of the save: an overwrite undone by another
// writer's older view of the file shows here.
inline QString lastKeyOf(int writer)
{
    return QStringLiteral("w%1.last").arg(writer);
}

inline Records pluginRecords(int writer, int i)
{
    return {
        {keyOf(writer, i), {{QStringLiteral("ModuleOnOff"), i % 2 == 0}, {QStringLiteral("Seq"), valueOf(writer, i)}}},
        {lastKeyOf(writer), {{QStringLiteral("ActivityOnOff"), true}, {QStringLiteral("Seq"), i}}},
    };
}

// Runs `saves` saves of writer `writer` and returns what went wrong (at
// most a few lines, empty when nothing did). Every call of the store here
// has returned before the next one starts, so every read must see it.
inline QStringList run(int writer, int saves)
{
    QStringList problems;
    const auto expect = [&problems](bool ok, const QString &what) {
        if (!ok && problems.size() < 10)
            problems.append(what);
    };
    const QString g = group();
    for (int i = 0; i < saves && problems.isEmpty(); ++i) {
        const QString key = keyOf(writer, i);
        const QString value = valueOf(writer, i);
        DataSaveControl::saveSettingData(key, value, g, true);
        DataSaveControl::saveDVRData(g, key, value, true);
        DataSaveControl::savePluginsInfo(g, pluginRecords(writer, i), true);
        DataSaveControl::saveSettingData(lastKeyOf(writer), i, g, true);

        const QString read = DataSaveControl::readSettingData(key, QVariant(), g).toString();
        expect(read == value, QStringLiteral("general setting %1 reads \"%2\"").arg(key, read));
        const QString last = DataSaveControl::readSettingData(lastKeyOf(writer), QVariant(), g).toString();
        expect(last == QString::number(i),
               QStringLiteral("general setting %1 reads \"%2\" after save %3").arg(lastKeyOf(writer), last).arg(i));
        // An older option of the writer's as well as the newest one.
        for (const int j : {i, i / 2}) {
            const QString option = DataSaveControl::readDVRData(g, keyOf(writer, j)).toString();
            expect(option == valueOf(writer, j),
                   QStringLiteral("dash-cam option %1 reads \"%2\"").arg(keyOf(writer, j), option));
        }

        // Every record of the writer so far, in one read.
        Records records;
        DataSaveControl::readPluginsInfo(g, records);
        for (int j = 0; j <= i; ++j) {
            const QString seq = records.value(keyOf(writer, j)).value(QStringLiteral("Seq")).toString();
            expect(seq == valueOf(writer, j),
                   QStringLiteral("plug-in record %1 has Seq \"%2\" after save %3").arg(keyOf(writer, j), seq).arg(i));
        }
        const QString lastSeq = records.value(lastKeyOf(writer)).value(QStringLiteral("Seq")).toString();
        expect(lastSeq == QString::number(i),
               QStringLiteral("plug-in record %1 has Seq \"%2\" after save %3").arg(lastKeyOf(writer), lastSeq).arg(i));

        // Every write re-stamps under the exclusive directory lock and the
        // check takes the shared one: it can never see a stale stamp.
        for (const StoreDomains::Domain &domain : StoreDomains::stamped())
            expect(DataSaveControl::checkConfigData(domain.prefix),
                   QStringLiteral("checkConfigData(%1) false after save %2").arg(domain.prefix).arg(i));
    }
    for (QString &problem : problems)
        problem.prepend(QStringLiteral("writer %1: ").arg(writer));
    return problems;
}
} // namespace MixedWriter

#endif
