#include "iniparser_p.h"

#include <QDataStream>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTextCodec>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
using namespace Store;

// --- Lines ----------------------------------------------------------------------

enum CharTrait : uchar {
    Space = 0x1,   // skipped before a line
    Special = 0x2, // may end a line or change how the rest of it reads
};

constexpr uchar traitsOf(char c)
{
    switch (c) {
    case ' ':
    case '\t':
        return Space;
    case '\n':
    case '\r':
        return Space | Special;
    case '"':
    case ';':
    case '=':
    case '\\':
        return Special;
    default:
        return 0;
    }
}

struct CharTraits {
    uchar of[256] = {};
    constexpr CharTraits()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = traitsOf(static_cast<char>(c));
    }
};
constexpr CharTraits charTraits;

bool has(char c, CharTrait trait)
{
    return charTraits.of[static_cast<uchar>(c)] & trait;
}

// One line as the settings parser cuts it: from its first character that is
// no space up to a line break outside quotes, or up to a ';' after its
// start. A backslash takes the next character (a line break too, two for
// "\r\n" and "\n\r") into the line; a ';' at the start makes the rest of
// that text line a comment, skipped with the spaces after it.
struct Line {
    int start = 0;
    int end = 0;
    int equals = -1; // the first '=' outside quotes, or -1
};

class LineReader
{
public:
    // The lines of data[from, size).
    LineReader(const char *data, int size, int from)
        : m_data(data)
        , m_size(size)
        , m_position(from)
    {
    }

    // False once no line with a character is left.
    bool next(Line &line);

private:
    int afterEscaped(int i) const;
    int afterComment(int i) const;

    const char *m_data;
    int m_size;
    int m_position;
};

bool LineReader::next(Line &line)
{
    int start = m_position;
    while (start < m_size && has(m_data[start], Space))
        ++start;
    bool inQuotes = false;
    bool ended = false;
    line.equals = -1;
    int i = start;
    while (i < m_size && !ended) {
        while (i < m_size && !has(m_data[i], Special))
            ++i;
        if (i == m_size)
            break;
        const char c = m_data[i++];
        switch (c) {
        case '=':
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1)
                ++start;
            else if (!inQuotes)
                ended = true;
            break;
        case '\\':
            i = afterEscaped(i);
            break;
        case '"':
            inQuotes = !inQuotes;
            break;
        default: // ';'
            if (i == start + 1) {
                i = afterComment(i);
                start = i;
            } else if (!inQuotes) {
                ended = true;
            }
        }
    }
    if (ended)
        --i; // the line break or ';' belongs to what follows
    m_position = i;
    line.start = start;
    line.end = i;
    return i > start;
}

int LineReader::afterEscaped(int i) const
{
    if (i >= m_size)
        return i;
    const char escaped = m_data[i++];
    if (i < m_size) {
        const char next = m_data[i];
        if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
            ++i;
    }
    return i;
}

int LineReader::afterComment(int i) const
{
    while (i < m_size && m_data[i] != '\n' && m_data[i] != '\r')
        ++i;
    while (i < m_size && has(m_data[i], Space))
        ++i;
    return i;
}

// --- Names ------------------------------------------------------------------------

// A section or key name: '\' is '/', "%XX" and "%UXXXX" a character by its
// hexadecimal code (as QByteArray::toInt() reads the digits); any other
// byte is its Latin-1 character.
void appendUnescapedName(const char *data, int from, int to, QString &result)
{
    const char *const end = data + to;
    if (std::find_if(data + from, end, [](char c) { return c == '\\' || c == '%'; }) == end) {
        // The common name, in one allocation of its final size.
        QString joined(result.size() + to - from, Qt::Uninitialized);
        QChar *out = std::copy(result.cbegin(), result.cend(), joined.data());
        std::transform(data + from, end, out, [](char c) { return QLatin1Char(c); });
        result = std::move(joined);
        return;
    }
    result.reserve(result.size() + to - from);
    int i = from;
    while (i < to) {
        int plainEnd = i;
        while (plainEnd < to && data[plainEnd] != '\\' && data[plainEnd] != '%')
            ++plainEnd;
        result += QLatin1String(data + i, plainEnd - i);
        i = plainEnd;
        if (i == to)
            break;
        if (data[i] == '\\' || i == to - 1) {
            result += data[i] == '\\' ? QLatin1Char('/') : QLatin1Char('%');
            ++i;
            continue;
        }
        const bool wide = data[i + 1] == 'U';
        const int digits = wide ? 4 : 2;
        const int first = i + (wide ? 2 : 1);
        bool ok = false;
        const int code = first + digits <= to ? QByteArray(data + first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
}

// The section a "[...]" line opens, as the prefix of its keys: up to the
// first ']' of the line (or the whole line without one), trimmed. "General"
// in any case is the keys outside any section, "%General" the section
// "General".
QString sectionPrefix(const QByteArray &text, const Line &line)
{
    const char *data = text.constData();
    const int nameStart = line.start + 1;
    const void *close = std::memchr(data + nameStart, ']', line.end - nameStart);
    const int nameEnd = close ? int(static_cast<const char *>(close) - data) : line.end;
    const QByteArray name = QByteArray(data + nameStart, nameEnd - nameStart).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    QString prefix;
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        prefix = QLatin1String(name.constData() + 1);
    else
        appendUnescapedName(name.constData(), 0, name.size(), prefix);
    prefix += QLatin1Char('/');
    return prefix;
}

// --- Values -------------------------------------------------------------------------

char simpleEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

struct UnescapedValue {
    QString text;
    QStringList items;
    bool isList = false; // a comma outside quotes made it a list of `items`
};

// The text after a line's '=' as the settings parser unescapes it. Spaces
// and tabs before a value and after an unquoted one are dropped, but not
// those an escape or a quote kept, nor those at the end of a text that
// ends within an escape. Quotes toggle; a comma outside them separates
// items; "\x" takes hexadecimal digits and "\0".."\7" octal ones as long
// as they come (the last 16 bits make the character); a backslash before a
// line break continues the value; one before any other character drops
// both.
class ValueReader
{
public:
    ValueReader(const char *data, int from, int to, QTextCodec *codec)
        : m_data(data)
        , m_i(from)
        , m_to(to)
        , m_codec(codec)
    {
    }

    UnescapedValue read();

private:
    // A value without escapes, quotes and commas, read in one allocation;
    // nothing for any other.
    std::optional<QString> plainText();
    void skipSpaces();
    void chopTrailingSpaces();
    bool escape(); // false where the text ends within the escape
    bool appendCode(int base, uint code);
    void quote();
    void separate();
    void appendPlain();
    UnescapedValue finish();

    const char *m_data;
    int m_i;
    int m_to;
    QTextCodec *m_codec;
    UnescapedValue m_value;
    int m_chopLimit = 0; // trailing spaces are dropped from here on
    bool m_inQuotes = false;
    bool m_quoted = false; // the current item had a quote
};

UnescapedValue ValueReader::read()
{
    skipSpaces();
    if (std::optional<QString> plain = plainText()) {
        m_value.text = std::move(*plain);
        return std::move(m_value);
    }
    // As Qt's parser does: an empty value is an empty string, not a null
    // one; the items of a list after the first start null.
    m_value.text.reserve(m_to - m_i);
    while (m_i < m_to) {
        switch (m_data[m_i]) {
        case '\\':
            if (!escape())
                return finish();
            break;
        case '"':
            quote();
            break;
        case ',':
            if (!m_inQuotes)
                separate();
            else
                appendPlain();
            break;
        default:
            appendPlain();
        }
    }
    if (!m_quoted)
        chopTrailingSpaces();
    return finish();
}

std::optional<QString> ValueReader::plainText()
{
    const char *const begin = m_data + m_i;
    const char *end = m_data + m_to;
    if (m_codec || std::find_if(begin, end, [](char c) { return c == '\\' || c == '"' || c == ','; }) != end)
        return std::nullopt;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    QString text(int(end - begin), Qt::Uninitialized); // never null, as above
    std::transform(begin, end, text.data(), [](char c) { return QLatin1Char(c); });
    return text;
}

void ValueReader::skipSpaces()
{
    while (m_i < m_to && (m_data[m_i] == ' ' || m_data[m_i] == '\t'))
        ++m_i;
    m_chopLimit = m_value.text.size();
}

void ValueReader::chopTrailingSpaces()
{
    QString &text = m_value.text;
    int n = text.size();
    while (n > m_chopLimit && (text.at(n - 1) == QLatin1Char(' ') || text.at(n - 1) == QLatin1Char('\t')))
        --n;
    text.truncate(n);
}

bool ValueReader::escape()
{
    if (++m_i >= m_to)
        return false;
    const char c = m_data[m_i++];
    if (const char simple = simpleEscape(c)) {
        m_value.text += QLatin1Char(simple);
    } else if (c == 'x') {
        if (m_i >= m_to)
            return false;
        if (digitValue(m_data[m_i], 16) >= 0 && !appendCode(16, 0))
            return false;
    } else if (c >= '0' && c <= '7') {
        if (!appendCode(8, uint(c - '0')))
            return false;
    } else if (c == '\n' || c == '\r') {
        if (m_i < m_to && (m_data[m_i] == '\n' || m_data[m_i] == '\r') && m_data[m_i] != c)
            ++m_i;
    }
    m_chopLimit = m_value.text.size();
    return true;
}

bool ValueReader::appendCode(int base, uint code)
{
    int digit = -1;
    while (m_i < m_to && (digit = digitValue(m_data[m_i], base)) >= 0) {
        code = code * uint(base) + uint(digit);
        ++m_i;
    }
    m_value.text += QChar(ushort(code));
    return m_i < m_to;
}

void ValueReader::quote()
{
    ++m_i;
    m_quoted = true;
    m_inQuotes = !m_inQuotes;
    if (!m_inQuotes)
        skipSpaces();
}

void ValueReader::separate()
{
    if (!m_quoted)
        chopTrailingSpaces();
    m_value.isList = true;
    m_value.items.append(m_value.text);
    m_value.text.clear();
    m_quoted = false;
    ++m_i;
    skipSpaces();
}

void ValueReader::appendPlain()
{
    int end = m_i + 1;
    while (end < m_to && m_data[end] != '\\' && m_data[end] != '"' && m_data[end] != ',')
        ++end;
    if (m_codec)
        m_value.text += m_codec->toUnicode(m_data + m_i, end - m_i);
    else
        m_value.text += QLatin1String(m_data + m_i, end - m_i);
    m_i = end;
}

UnescapedValue ValueReader::finish()
{
    if (m_value.isList)
        m_value.items.append(m_value.text);
    return std::move(m_value);
}

// The arguments of "@Rect(1 2 3 4)" and its kin: split at each space, an
// item taken at each ')' too.
QStringList splitArguments(const QString &text, int open)
{
    QStringList arguments;
    QString item;
    for (int i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')')) {
            arguments.append(item);
        } else if (c == QLatin1Char(' ')) {
            arguments.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return arguments;
}

QVariant streamedValue(const QString &text, int offset, QDataStream::Version version)
{
    QByteArray bytes = text.midRef(offset).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    return value;
}

std::optional<QVariant> geometryValue(const QString &text)
{
    if (text.startsWith(QLatin1String("@Rect("))) {
        const QStringList a = splitArguments(text, 5);
        if (a.size() == 4)
            return QVariant(QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()));
    } else if (text.startsWith(QLatin1String("@Size("))) {
        const QStringList a = splitArguments(text, 5);
        if (a.size() == 2)
            return QVariant(QSize(a[0].toInt(), a[1].toInt()));
    } else if (text.startsWith(QLatin1String("@Point("))) {
        const QStringList a = splitArguments(text, 6);
        if (a.size() == 2)
            return QVariant(QPoint(a[0].toInt(), a[1].toInt()));
    } else if (text == QLatin1String("@Invalid()")) {
        return QVariant();
    }
    return std::nullopt;
}

// A stored text as the value it stands for: "@ByteArray(...)", "@String(...)",
// "@Variant(...)" and "@DateTime(...)" (QDataStream of Qt 4.0 and Qt 5.6),
// "@Rect(...)", "@Size(...)", "@Point(...)", "@Invalid()"; "@@" for a text
// that begins with '@'. Anything else is the text itself.
QVariant storedValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return QVariant(text);
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QVariant(text.midRef(11, text.size() - 12).toLatin1());
        if (text.startsWith(QLatin1String("@String(")))
            return QVariant(text.mid(8, text.size() - 9));
        if (text.startsWith(QLatin1String("@Variant(")))
            return streamedValue(text, 9, QDataStream::Qt_4_0);
        if (text.startsWith(QLatin1String("@DateTime(")))
            return streamedValue(text, 10, QDataStream::Qt_5_6);
        if (std::optional<QVariant> geometry = geometryValue(text))
            return *geometry;
    }
    if (text.startsWith(QLatin1String("@@")))
        return QVariant(text.mid(1));
    return QVariant(text);
}

// A list: its items as texts, "@@" taken for '@', unless one item begins
// with a single '@'; then every item as the value it stands for.
QVariant storedList(const QStringList &items)
{
    QStringList texts = items;
    for (int i = 0; i < texts.size(); ++i) {
        if (!items.at(i).startsWith(QLatin1Char('@')))
            continue;
        if (items.at(i).size() >= 2 && items.at(i).at(1) == QLatin1Char('@')) {
            texts[i].remove(0, 1);
            continue;
        }
        QVariantList values;
        values.reserve(items.size());
        for (const QString &item : items)
            values.append(storedValue(item));
        return QVariant(values);
    }
    return QVariant(texts);
}

QVariant valueOf(const char *data, int from, int to, QTextCodec *codec)
{
    UnescapedValue value = ValueReader(data, from, to, codec).read();
    return value.isList ? storedList(value.items) : storedValue(value.text);
}

// --- Sections and entries ------------------------------------------------------------

// The "key=value" lines of every section, by the prefix of its keys, in
// the order of the text; a section named twice has the lines of both.
// Those before the first section belong to the keys outside any. Qt cuts
// the text into sections first and then reads each section's text on its
// own, which finds the same lines, but for the first section behind a
// UTF-8 byte-order mark: that text starts at the file's first byte, so
// the mark is part of its first line.
struct Sections {
    QMap<QString, QVector<Line>> lines;
    QTextCodec *codec = nullptr; // UTF-8 after a byte-order mark, else Latin-1
};

Sections sectionsOf(const QByteArray &text)
{
    Sections sections;
    const bool marked = text.startsWith("\xef\xbb\xbf");
    if (marked)
        sections.codec = QTextCodec::codecForName("UTF-8");
    LineReader lines(text.constData(), text.size(), marked ? 3 : 0);
    QVector<Line> *current = &sections.lines[QString()];
    int firstSection = text.size();
    Line line;
    while (lines.next(line)) {
        if (text.at(line.start) == '[') {
            firstSection = qMin(firstSection, line.start);
            current = &sections.lines[sectionPrefix(text, line)];
        } else if (line.equals >= 0 && !(marked && line.start < firstSection)) {
            current->append(line);
        }
    }
    if (marked) {
        QVector<Line> first;
        LineReader markedLines(text.constData(), firstSection, 0);
        while (markedLines.next(line)) {
            if (line.equals >= 0)
                first.append(line);
        }
        QVector<Line> &general = sections.lines[QString()];
        general = first + general;
    }
    return sections;
}

// Adds the lines of a section; a later key replaces an earlier one.
void addEntries(const QString &prefix, const QVector<Line> &lines, const QByteArray &text, QTextCodec *codec,
                Entries &entries)
{
    const char *data = text.constData();
    for (const Line &line : lines) {
        int keyEnd = line.equals;
        while (keyEnd > line.start && (data[keyEnd - 1] == ' ' || data[keyEnd - 1] == '\t'))
            --keyEnd;
        QString key = prefix;
        appendUnescapedName(data, line.start, keyEnd, key);
        // A writer's keys come in ascending order: placed after the last
        // one with one comparison instead of a search.
        entries.insert(entries.constEnd(), key, valueOf(data, line.equals + 1, line.end, codec));
    }
}

// What value() looks a key up by: without leading, trailing and repeated
// slashes.
bool isNormalKey(const QString &key)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/')))
        return false;
    const QChar *const end = key.constData() + key.size();
    return std::adjacent_find(key.constData(), end,
                              [](QChar a, QChar b) { return a == QLatin1Char('/') && b == QLatin1Char('/'); })
        == end;
}

QString normalKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Each stored key with what value() returns for it: for a key that is not
// in normal form, the entry of its normal form (none for an empty key).
Entries asLookedUp(const Entries &stored)
{
    const auto abnormal = [](const QString &key) { return !isNormalKey(key); };
    if (std::none_of(stored.keyBegin(), stored.keyEnd(), abnormal))
        return stored;
    Entries entries;
    for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
        const QString &key = entry.key();
        entries.insert(key, isNormalKey(key) ? entry.value()
                            : key.isEmpty()  ? QVariant()
                                             : stored.value(normalKey(key)));
    }
    return entries;
}

Entries entriesOfText(const QByteArray &text)
{
    const Sections sections = sectionsOf(text);
    Entries stored;
    // In the order of their prefixes, as Qt keeps sections: where two name
    // one key ("[a]" b\c and "[a\b]" c), the later prefix wins.
    for (auto section = sections.lines.cbegin(); section != sections.lines.cend(); ++section)
        addEntries(section.key(), section.value(), text, sections.codec, stored);
    return asLookedUp(stored);
}
} // namespace

namespace Store
{
TextParse parseIni(const QByteArray &text, Entries &entries)
{
    Entries parsed;
    if (!parsedSafely([&] { parsed = entriesOfText(text); }))
        return TextParse::Unparsable;
    entries = std::move(parsed);
    return TextParse::Parsed;
}
} // namespace Store
