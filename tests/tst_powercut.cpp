// What a power cut can leave behind. A writer (tst_storeworker with
// tst_fsrecorder preloaded) runs a sequence of saves and a reset on an
// empty persistent root; the recording says after which call each
// directory changed, when each file's data and each directory were
// flushed, and when each save returned. From it, every state a power cut
// may leave is built, under two models:
//
// - ordered: as ext4's journal in its ordered mode: directory changes
//   reach the disk in their order, up to any point after the last directory
//   flush; a file's data is there as last flushed (a file never flushed may
//   be empty) or as last written.
// - weak: any subset of each directory's changes since its last flush is
//   kept, in their order; file data as above.
//
// Each distinct state is written to fresh roots and read there by a fresh
// process: every value of a save that returned WriteOk must read back (or
// the value of the save under way at the cut), and a true stamp check must
// mean the content of a completed save.
#include "domainops.h"
#include "workerclient.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <memory>
#include <optional>

namespace
{
// --- The writer's script and what it should leave ----------------------

struct Operation {
    QString domain; // empty: the reset
    QString key;
    QString value;
    bool restamp;
};

const QList<Operation> &script()
{
    static const QList<Operation> operations = {
        {QStringLiteral("SETUPMENU"), QStringLiteral("a"), QStringLiteral("1"), true}, // creates the directory
        {QStringLiteral("SETUPMENU"), QStringLiteral("b"), QStringLiteral("2"), false},
        {QStringLiteral("HomeInfo"), QStringLiteral("h"), QStringLiteral("3"), false},
        {QStringLiteral("DVRINFO"), QStringLiteral("d"), QStringLiteral("4"), true},
        {QStringLiteral("PluginsInfo"), QStringLiteral("p"), QStringLiteral("5"), true},
        {QStringLiteral("SETUPMENU"), QStringLiteral("a"), QStringLiteral("6"), true},
        {QString(), QString(), QString(), false},
        {QStringLiteral("SETUPMENU"), QStringLiteral("c"), QStringLiteral("7"), true},
        {QStringLiteral("HomeInfo"), QStringLiteral("h"), QStringLiteral("8"), false},
        {QStringLiteral("DVRINFO"), QStringLiteral("d"), QStringLiteral("9"), false},
    };
    return operations;
}

// domain -> key -> value
using Values = QMap<QString, QMap<QString, QString>>;

// The values after the first `count` operations.
Values valuesAfter(int count)
{
    Values values;
    for (int i = 0; i < count; ++i) {
        const Operation &op = script().at(i);
        if (op.domain.isEmpty()) {
            values.remove(QStringLiteral("SETUPMENU")); // the reset keeps the dash-cam and plug-in files
            values.remove(QStringLiteral("HomeInfo"));
        } else {
            values[op.domain][op.key] = op.value;
        }
    }
    return values;
}

QHash<QString, QString> entriesOf(const QString &domain, const QMap<QString, QString> &values)
{
    QHash<QString, QString> entries;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        entries.insert(DomainOps::entriesOf(domain, value.key(), value.value()));
    return entries;
}

QList<QPair<QString, QString>> everyKey()
{
    QList<QPair<QString, QString>> keys;
    for (const Operation &op : script()) {
        if (!op.domain.isEmpty() && !keys.contains({op.domain, op.key}))
            keys.append({op.domain, op.key});
    }
    return keys;
}

// --- The recording -----------------------------------------------------

struct Entry {
    char type = 'f'; // f, d, l
    QString file;    // f: the file's name in the recording
    QByteArray target;
    bool operator==(const Entry &other) const
    {
        return type == other.type && file == other.file && target == other.target;
    }
};
using Tree = QMap<QByteArray, Entry>; // relative path -> entry

struct Event {
    enum Kind { Mark, TreeChange, Data, Sync, DirSync } kind;
    QByteArray text; // mark text, directory of a dirsync
    Tree tree;
    QString file;
    QByteArray content;
};

QByteArray fromHex(const QByteArray &text)
{
    return text == "-" ? QByteArray() : QByteArray::fromHex(text);
}

QList<Event> parseRecording(const QByteArray &log)
{
    QList<Event> events;
    for (const QByteArray &line : log.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const QByteArray &kind = fields.first();
        if (kind == "mark") {
            events.append({Event::Mark, fromHex(fields.value(1)), {}, {}, {}});
        } else if (kind == "dirsync") {
            events.append({Event::DirSync, fromHex(fields.value(1)), {}, {}, {}});
        } else if (kind == "data" || kind == "sync") {
            events.append({kind == "data" ? Event::Data : Event::Sync,
                           {},
                           {},
                           QString::fromLatin1(fields.value(1)),
                           fromHex(fields.value(2))});
        } else if (kind == "tree") {
            Event event{Event::TreeChange, {}, {}, {}, {}};
            for (int i = 1; i < fields.size(); ++i) {
                const QList<QByteArray> parts = fields.at(i).split(':');
                Entry entry;
                entry.type = parts.value(1).isEmpty() ? 'f' : parts.value(1).at(0);
                entry.file = QString::fromLatin1(parts.value(2));
                entry.target = fromHex(parts.value(3));
                event.tree.insert(fromHex(parts.value(0)), entry);
            }
            events.append(event);
        }
    }
    return events;
}

QByteArray parentOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash);
}

// One directory's part of a tree change: its entries that were added,
// replaced (set) or removed (unset).
struct Change {
    QByteArray directory;
    QMap<QByteArray, std::optional<Entry>> entries;
};

QList<Change> changesBetween(const Tree &before, const Tree &after)
{
    QMap<QByteArray, Change> byDirectory;
    const auto touch = [&](const QByteArray &path, const std::optional<Entry> &entry) {
        Change &change = byDirectory[parentOf(path)];
        change.directory = parentOf(path);
        change.entries.insert(path, entry);
    };
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()) || !(before.value(it.key()) == it.value()))
            touch(it.key(), it.value());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            touch(it.key(), std::nullopt);
    }
    return byDirectory.values();
}

// A tree without the entries whose directory is not in it.
Tree reachable(const Tree &tree)
{
    Tree result;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        bool reached = true;
        for (QByteArray parent = parentOf(it.key()); !parent.isEmpty(); parent = parentOf(parent)) {
            if (tree.value(parent).type != 'd' || !tree.contains(parent)) {
                reached = false;
                break;
            }
        }
        if (reached)
            result.insert(it.key(), it.value());
    }
    return result;
}

// The recording, indexed for the models. A cut at c means that events 0 to
// c - 1 happened.
struct Recording {
    QList<Event> events;
    QList<Tree> trees;            // trees[m]: after m tree changes (trees[0] is empty)
    QList<QList<Change>> changes; // changes[m]: from trees[m] to trees[m + 1]

    explicit Recording(const QList<Event> &all)
        : events(all)
    {
        trees.append(Tree());
        for (const Event &event : events) {
            if (event.kind == Event::TreeChange) {
                changes.append(changesBetween(trees.last(), event.tree));
                trees.append(event.tree);
            }
        }
    }

    int treeChangesBefore(int cut) const
    {
        int count = 0;
        for (int i = 0; i < cut; ++i)
            count += events.at(i).kind == Event::TreeChange;
        return count;
    }

    // The tree changes before the last directory flush before the cut: of
    // any directory (journal), or of `directory` only.
    int flushedBefore(int cut, const std::optional<QByteArray> &directory = std::nullopt) const
    {
        int count = 0;
        int flushed = 0;
        for (int i = 0; i < cut; ++i) {
            const Event &event = events.at(i);
            if (event.kind == Event::TreeChange)
                ++count;
            else if (event.kind == Event::DirSync && (!directory || event.text == *directory))
                flushed = count;
        }
        return flushed;
    }

    // A file's data at the cut: as last flushed, or as last written.
    QHash<QString, QByteArray> contents(int cut, bool flushedOnly) const
    {
        QHash<QString, QByteArray> result;
        for (int i = 0; i < cut; ++i) {
            const Event &event = events.at(i);
            if (event.kind == Event::Sync || (event.kind == Event::Data && !flushedOnly))
                result.insert(event.file, event.content);
        }
        return result;
    }

    // Operations that returned before the cut, and the one under way.
    QPair<int, int> progress(int cut) const
    {
        int begun = 0;
        int ended = 0;
        for (int i = 0; i < cut; ++i) {
            const Event &event = events.at(i);
            if (event.kind == Event::Mark && event.text.startsWith("begin"))
                ++begun;
            else if (event.kind == Event::Mark && event.text.startsWith("end"))
                ++ended;
        }
        return {ended, begun > ended ? ended : -1};
    }
};

// The trees the weak model allows at a cut: per directory, the changes up
// to its last flush, and a subset of the later ones.
QList<Tree> weakTrees(const Recording &recording, int cut, quint32 seed)
{
    const int made = recording.treeChangesBefore(cut);
    struct Unit {
        int index;
        const Change *change;
    };
    QList<Unit> durable;
    QList<Unit> open;
    QHash<QByteArray, int> flushed;
    for (int m = 0; m < made; ++m) {
        for (const Change &change : recording.changes.at(m)) {
            if (!flushed.contains(change.directory))
                flushed.insert(change.directory, recording.flushedBefore(cut, change.directory));
            (m < flushed.value(change.directory) ? durable : open).append({m, &change});
        }
    }
    // Every subset of a few open changes; of many, a bounded choice.
    QList<QVector<bool>> subsets;
    const int n = open.size();
    if (n <= 6) {
        for (int bits = 0; bits < (1 << n); ++bits) {
            QVector<bool> keep(n);
            for (int i = 0; i < n; ++i)
                keep[i] = bits & (1 << i);
            subsets.append(keep);
        }
    } else {
        subsets.append(QVector<bool>(n, false));
        subsets.append(QVector<bool>(n, true));
        for (int i = 0; i < n; ++i) {
            QVector<bool> allBut(n, true);
            allBut[i] = false;
            subsets.append(allBut);
            QVector<bool> only(n, false);
            only[i] = true;
            subsets.append(only);
        }
        QRandomGenerator random(seed);
        for (int k = 0; k < 16; ++k) {
            QVector<bool> keep(n);
            for (int i = 0; i < n; ++i)
                keep[i] = random.bounded(2) == 1;
            subsets.append(keep);
        }
    }
    QList<Tree> trees;
    for (const QVector<bool> &keep : subsets) {
        QList<Unit> applied = durable;
        for (int i = 0; i < n; ++i) {
            if (keep.at(i))
                applied.append(open.at(i));
        }
        std::sort(applied.begin(), applied.end(), [](const Unit &a, const Unit &b) { return a.index < b.index; });
        Tree tree;
        for (const Unit &unit : applied) {
            for (auto entry = unit.change->entries.cbegin(); entry != unit.change->entries.cend(); ++entry) {
                if (*entry)
                    tree.insert(entry.key(), **entry);
                else
                    tree.remove(entry.key());
            }
        }
        trees.append(reachable(tree));
    }
    return trees;
}

// One state a power cut may leave, with what must be read in it.
struct CrashState {
    Tree tree;
    QHash<QString, QByteArray> contents;
    int returned;   // operations that returned before the cut
    int underWay;   // the operation under way, or -1
    QString origin; // for messages

    QByteArray key() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            hash.addData(it.key() + '\0' + it.value().type + '\0' + it.value().target + '\0');
            if (it.value().type == 'f')
                hash.addData(contents.value(it.value().file) + '\0');
        }
        hash.addData(QByteArray::number(returned) + '/' + QByteArray::number(underWay));
        return hash.result();
    }
};

bool materialise(const CrashState &state, const QString &root)
{
    for (auto it = state.tree.cbegin(); it != state.tree.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + QFile::decodeName(it.key());
        bool ok = true;
        if (it.value().type == 'd')
            ok = QDir().mkpath(path);
        else if (it.value().type == 'l')
            ok = QFile::link(QFile::decodeName(it.value().target), path);
        else
            writeFile(path, state.contents.value(it.value().file));
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

class TestPowerCut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyCrashStateKeepsAcknowledgedSaves_data();
    void everyCrashStateKeepsAcknowledgedSaves();

private:
    QList<Event> record();
    QStringList checkState(const CrashState &state, int number);

    std::unique_ptr<TestRoots> m_roots;
};

void TestPowerCut::initTestCase()
{
    if (underEmulator())
        QSKIP("the preloaded recorder runs natively only (DEDEDERUD_TEST_EMULATOR is set)");
}

void TestPowerCut::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestPowerCut::cleanup()
{
    m_roots.reset();
}

QList<Event> TestPowerCut::record()
{
    QStringList steps;
    for (int i = 0; i < script().size(); ++i) {
        const Operation &op = script().at(i);
        steps << QStringLiteral("mark begin %1").arg(i);
        steps << (op.domain.isEmpty()
                      ? QStringLiteral("reset")
                      : QStringLiteral("save %1 %2 %3 %4").arg(op.domain, op.key, op.value).arg(op.restamp ? 1 : 0));
        steps << QStringLiteral("mark end %1").arg(i);
    }
    const QString log = m_roots->base() + QStringLiteral("/recording.log");
    const WorkerReport report =
        runWorker(m_roots->base(), steps, {},
                  {{QStringLiteral("LD_PRELOAD"), QStringLiteral(DEDEDERUD_FSRECORDER)},
                   {QStringLiteral("DEDEDERUD_RECORD_ROOT"), QFileInfo(m_roots->persistentRoot()).canonicalFilePath()},
                   {QStringLiteral("DEDEDERUD_RECORD_LOG"), log}});
    if (!report.finished || report.exitCode != 0)
        qWarning("writer failed: %s", qPrintable(report.text()));
    const QStringList statuses = report.all(QStringLiteral("status"));
    for (const QString &status : statuses) {
        if (!status.startsWith(QLatin1String("0 ")))
            qWarning("a save of the recording failed: %s", qPrintable(status));
    }
    if (statuses.size() != script().size())
        return {};
    return parseRecording(readWholeFile(log));
}

// What is wrong with one state (empty: nothing).
QStringList TestPowerCut::checkState(const CrashState &state, int number)
{
    const QString base = m_roots->base() + QStringLiteral("/state%1").arg(number);
    QDir().mkpath(base + QStringLiteral("/nvm"));
    QDir().mkpath(base + QStringLiteral("/tmp"));
    if (!materialise(state, base + QStringLiteral("/nvm")))
        return {QStringLiteral("could not write the state")};

    QStringList steps;
    const auto keys = everyKey();
    for (const auto &key : keys)
        steps << QStringLiteral("read %1 %2").arg(key.first, key.second);
    for (const QString &domain : DomainOps::names()) {
        if (DomainOps::isStamped(domain))
            steps << QStringLiteral("check %1").arg(domain) << QStringLiteral("dump %1").arg(domain);
    }
    // The dump of each domain is told apart by the file lines before it.
    const WorkerReport report = runWorker(base, steps);
    QDir(base).removeRecursively();
    if (!report.finished || report.exitCode != 0)
        return {QStringLiteral("the reader failed: ") + report.text()};

    const Values acknowledged = valuesAfter(state.returned);
    const std::optional<Values> pending = state.underWay >= 0 ? std::optional<Values>(valuesAfter(state.underWay + 1))
                                                              : std::nullopt;
    QStringList problems;
    for (const auto &key : keys) {
        const QString line = report.lines.value(keys.indexOf(key));
        const QString read = line.startsWith(QLatin1String("value ")) ? line.section(QLatin1Char(' '), 2) : QString();
        const QString wanted = acknowledged.value(key.first).value(key.second);
        const bool allowed = read == wanted || (pending && read == pending->value(key.first).value(key.second));
        if (!allowed)
            problems
                << QStringLiteral("%1 %2 reads \"%3\", acknowledged \"%4\"").arg(key.first, key.second, read, wanted);
    }
    // Each stamped domain's lines: check, then its files and entries.
    int line = keys.size();
    for (const QString &domain : DomainOps::names()) {
        if (!DomainOps::isStamped(domain))
            continue;
        const bool checked = report.lines.value(line++) == QStringLiteral("check %1 1").arg(domain);
        QHash<QString, QString> entries;
        while (line < report.lines.size() && !report.lines.at(line).startsWith(QLatin1String("check "))) {
            const QString &text = report.lines.at(line++);
            if (text.startsWith(QLatin1String("entry ")))
                entries.insert(text.section(QLatin1Char(' '), 1, 1), text.section(QLatin1Char(' '), 2));
        }
        // Complete: what some save left (a lost value is reported above).
        bool complete = pending && entries == entriesOf(domain, pending->value(domain));
        for (int count = 0; count <= state.returned && !complete; ++count)
            complete = entries == entriesOf(domain, valuesAfter(count).value(domain));
        if (checked && !complete)
            problems << QStringLiteral("%1 passes the stamp check with %2 entries that no save left")
                            .arg(domain)
                            .arg(entries.size());
    }
    return problems;
}

void TestPowerCut::everyCrashStateKeepsAcknowledgedSaves_data()
{
    QTest::addColumn<bool>("weak");
    QTest::newRow("ordered metadata (ext4 ordered mode)") << false;
    QTest::newRow("any subset of unflushed directory changes") << true;
}

void TestPowerCut::everyCrashStateKeepsAcknowledgedSaves()
{
    QFETCH(bool, weak);
    const Recording recording(record());
    QVERIFY2(!recording.events.isEmpty(), "the writer's recording failed");
    QVERIFY2(recording.trees.size() > 1, "the recorder saw no directory change");

    // The recorder's last tree is what the writer left.
    const Tree last = recording.trees.last();
    const QString root = m_roots->persistentRoot();
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        QVERIFY2(QFileInfo::exists(root + QLatin1Char('/') + QFile::decodeName(it.key())), it.key().constData());
    const QHash<QString, QByteArray> written = recording.contents(recording.events.size(), false);
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        if (it.value().type == 'f')
            QCOMPARE(written.value(it.value().file),
                     readWholeFile(root + QLatin1Char('/') + QFile::decodeName(it.key())));
    }

    QSet<QByteArray> seen;
    int checked = 0;
    QStringList failures;
    for (int cut = 0; cut <= recording.events.size(); ++cut) {
        const QPair<int, int> progress = recording.progress(cut);
        QList<Tree> trees;
        if (weak) {
            trees = weakTrees(recording, cut, quint32(cut));
        } else {
            for (int m = recording.flushedBefore(cut); m <= recording.treeChangesBefore(cut); ++m)
                trees.append(reachable(recording.trees.at(m)));
        }
        for (const bool flushedOnly : {true, false}) {
            const QHash<QString, QByteArray> contents = recording.contents(cut, flushedOnly);
            for (const Tree &tree : qAsConst(trees)) {
                CrashState state{tree, contents, progress.first, progress.second,
                                 QStringLiteral("cut after event %1 of %2, %3 returned, data %4")
                                     .arg(cut)
                                     .arg(recording.events.size())
                                     .arg(progress.first)
                                     .arg(flushedOnly ? QStringLiteral("as flushed") : QStringLiteral("as written"))};
                const QByteArray key = state.key();
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                const QStringList problems = checkState(state, checked++);
                if (!problems.isEmpty() && failures.size() < 12) {
                    QStringList names;
                    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
                        names << QFile::decodeName(it.key());
                    failures << state.origin + QStringLiteral(" [") + names.join(QLatin1Char(' '))
                                    + QStringLiteral("]: ") + problems.join(QStringLiteral("; "));
                }
            }
        }
    }
    qInfo("%d events, %d directory changes, %d distinct states read", int(recording.events.size()),
          int(recording.trees.size() - 1), checked);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
