/*
 * Turns a mistyped word into a hint with similar candidates. closeMatches() rates each distinct
 * candidate through distance(), which counts edits when more than letter case and outer blanks
 * differ. didYouMean() quotes the best of them for an error message.
 */
#include "suggest.h"

#include "settingvalue.h"

#include <QVector>

#include <algorithm>

namespace
{
// Edits (insertion, deletion, substitution, swap of neighbours) from a to b.
int editDistance(const QString &a, const QString &b)
{
    // d[i][j] is the cost of turning the first i characters of a into the first j of b.
    QVector<QVector<int>> d(a.size() + 1, QVector<int>(b.size() + 1));
    for (int i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (int j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        for (int j = 1; j <= b.size(); ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Neighbours in swapped order count as one edit, so "ab" to "ba" costs 1 instead of 2.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// How far a candidate is from the word; negative: not close at all.
int distance(const QString &word, const QString &candidate)
{
    if (candidate.trimmed().compare(word.trimmed(), Qt::CaseInsensitive) == 0)
        return 0;
    const int edits = editDistance(word.toLower(), candidate.toLower());
    // Words of up to 7 characters allow one edit, from 8 two, from 12 three.
    const int allowed = std::max(1, std::min(3, int(word.size()) / 4));
    return edits <= allowed ? edits : -1;
}
} // namespace

namespace Suggest
{
QStringList closeMatches(const QString &word, const QStringList &candidates, int limit)
{
    QStringList unique = candidates; // a key both stored and with a default is one candidate
    unique.removeDuplicates();
    QVector<QPair<int, QString>> close;
    for (const QString &candidate : qAsConst(unique)) {
        // The word itself is no suggestion.
        const int d = candidate == word ? -1 : distance(word, candidate);
        if (d >= 0)
            close.append({d, candidate});
    }
    // Pairs sort by distance first, then by text.
    std::sort(close.begin(), close.end());
    QStringList result;
    for (int i = 0; i < close.size() && i < limit; ++i)
        result.append(close.at(i).second);
    return result;
}

QString didYouMean(const QString &word, const QStringList &candidates)
{
    QStringList matches = closeMatches(word, candidates);
    if (matches.isEmpty())
        return QString();
    for (QString &match : matches)
        match = SettingValue::shellWord(match);
    return QStringLiteral(" (did you mean %1?)").arg(matches.join(QLatin1String(", ")));
}
} // namespace Suggest
