#ifndef DEDEDERUDCTL_SUGGEST_H
#define DEDEDERUDCTL_SUGGEST_H

#include <QString>
#include <QStringList>

namespace Suggest
{
// The candidates close to @p word, best first: equal but for letter case
// or blanks at the ends, or a few edits away.
QStringList closeMatches(const QString &word, const QStringList &candidates, int limit = 3);

// " (did you mean a, b?)" for the close matches, or an empty string;
// each candidate shown as one shell word.
QString didYouMean(const QString &word, const QStringList &candidates);
}

#endif
