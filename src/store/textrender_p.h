#ifndef DEDEDERUD_STORE_TEXTRENDER_P_H
#define DEDEDERUD_STORE_TEXTRENDER_P_H

#include "domains_p.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QSettings;

namespace Store
{
// A domain's new text, as a settings object wrote it for a change.
struct RenderedText {
    QByteArray text;
    // Whether there is anything to write: a change that leaves an empty
    // text empty has nothing.
    bool changed = true;
};

// Renders the new text of `domain`, whose current file `current` in
// `directory` holds `content` (an empty name: the domain has none yet;
// `target` is the path the new file takes, which failures name). `change`
// is made by a settings object on a copy of `content` in this process's
// private directory in memory, or in the temporary directory, or, where
// both refuse it, beside the domain's file under its hidden temporary
// prefix; the copy and what its settings object made go with it. The copy
// the settings object wrote is taken only when it ends with a mark the
// render adds and takes off, as the settings object does not tell every
// failure of its own write; under Qt 6 its values are brought to Qt 5's
// form. Values Qt cannot parse are dropped; the original is kept beside it
// as "<file>.unreadable[.N]". A stamped domain's copy keeps its path from
// render to render and, where `content` is what the last render gave,
// is made again with the bytes and time its settings object left, so that
// Qt takes its cached entries without a parse (a stamped domain's change
// sets and removes, and reads no value). Nothing on failure, which is
// recorded as the thread's write status.
std::optional<RenderedText> renderDomainText(const Domain &domain, const QString &directory, const QString &current,
                                             const QString &target, const QByteArray &content,
                                             const std::function<void(QSettings &)> &change);
} // namespace Store

#endif
