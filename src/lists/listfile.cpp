/*
 * Reads and writes the pipe-separated list files. Loading goes readRegularFile → parseListFile →
 * splitLines, and each data line is split at "|" and passed through fitToColumns. SaveListFile
 * reverses this: it writes the header, then each fitted row with trailing empty fields trimmed
 * beyond `alwaysWritten`, and hands the whole buffer to saveAtomically. fitsListField lets callers
 * reject texts that would not survive this round trip.
 */
#include "listfile.h"

#include "fileio.h"

namespace plovet {

namespace {

// Splits at CR LF, a lone CR or a lone LF; the last line needs no line end.
QList<QByteArrayView> splitLines(const QByteArray &content)
{
    // The views point into `content`'s buffer, so the caller must keep `content` alive while using
    // them.
    QList<QByteArrayView> lines;
    const char *data = content.constData();
    const qsizetype size = content.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        lines.append(QByteArrayView(data + start, i - start));
        // "a\r\nb" gives "a" and "b". "a\r\rb" gives "a", "" and "b", because a lone CR ends a
        // line of its own.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line break still forms a line; a trailing break adds no empty line.
    if (start < size)
        lines.append(QByteArrayView(data + start, size - start));
    return lines;
}

// With columnCount 3, {"a"} becomes {"a","",""} and {"a","b","c","d"} becomes {"a","b","c"}.
QStringList fitToColumns(QStringList fields, int columnCount)
{
    if (fields.size() > columnCount)
        fields.resize(columnCount);
    while (fields.size() < columnCount)
        fields.append(QString());
    return fields;
}

} // namespace

ParsedListFile parseListFile(const QByteArray &content, int columnCount)
{
    ParsedListFile result;
    if (content.isEmpty()) {
        result.empty = true;
        return result;
    }
    const QList<QByteArrayView> lines = splitLines(content);
    // An exact byte comparison: a byte-order mark or trailing space on the first line makes the
    // header fail.
    if (lines.isEmpty() || lines.first() != QByteArrayView(ListFileHeader))
        return result;
    result.headerOk = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only truly empty lines are skipped; a line of spaces becomes a row.
        if (lines[i].isEmpty())
            continue;
        result.rows.append(
            fitToColumns(QString::fromUtf8(lines[i]).split(QLatin1Char('|')), columnCount));
    }
    return result;
}

bool LoadListFile(ListRows &rows, int columnCount, const QString &path)
{
    const FileRead file = readRegularFile(path, MaxListFileSize);
    if (!file.ok())
        return false;
    ParsedListFile parsed = parseListFile(file.bytes, columnCount);
    // A zero-byte file counts as success but leaves `rows` untouched.
    if (parsed.empty)
        return true;
    if (!parsed.headerOk)
        return false;
    rows = std::move(parsed.rows);
    return true;
}

bool SaveListFile(const ListRows &rows, int columnCount, const QString &path, int alwaysWritten)
{
    QByteArray content(ListFileHeader);
    content.append('\n');
    for (const QStringList &row : rows) {
        QStringList fields = fitToColumns(row, columnCount);
        // With columnCount 4 and alwaysWritten 2, {"a","b","",""} is written "a|b", and
        // {"a","","",""} is written "a|".
        while (alwaysWritten >= 0 && fields.size() > alwaysWritten && fields.last().isEmpty())
            fields.removeLast();
        content.append(fields.join(QLatin1Char('|')).toUtf8());
        content.append('\n');
    }
    // An empty result from saveAtomically counts as success.
    return saveAtomically(path, content).isEmpty();
}

bool fitsListField(const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('|') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace plovet
