/*
 * Reads a profile (INI) file into memory as a list of lines, answers lookups by scanning those
 * lines, and writes the whole list back on save(). Lookups go from findSection to findKey, which
 * searches only up to sectionEnd, and each line is parsed again by splitKeyLine on every lookup.
 * Edits change only the line list until save() is called. A path cleared by the constructor keeps
 * save() from writing at all. ReadIniValue and WriteIniValue each build a fresh IniFile, so every
 * call reads the whole file again.
 */
#include "inifile.h"

#include "fileio.h"

namespace plovet {

namespace {

// A settings file this large was not written by the program; it is read as
// empty, so memory stays bounded.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Takes an already trimmed line; a leading ';' or '#' marks a comment.
bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The name of a "[Section]" line, or a null string for any other line.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    // A line such as "[Section" with no ']' counts as an ordinary line, not a header.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    return t.mid(1, close - 1).trimmed();
}

bool isSectionLine(const QString &line)
{
    return !sectionName(line).isNull();
}

// Splits "key=value"; false for lines that set no key.
bool splitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    // Headers and comments never count as keys, even when they contain '='.
    if (t.isEmpty() || isComment(t) || isSectionLine(t))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // An eq of 0 ("=value") or -1 (no '=') sets no key.
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    // Quotes keep blanks at the ends of a value; they are not part of it.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    *value = v;
    // A key made only of blanks before the '=' is rejected here as well.
    return !key->isEmpty();
}

QString valueForFile(QString value)
{
    // "\r\n" is replaced first so that a Windows break becomes one blank; "a\r\nb" is written as
    // "a b", not "a  b".
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Quoting is needed when the value has blanks at either end, or is itself wrapped in quotes:
    // "\"x\"" is written with a second pair of quotes, and reading strips only the outer pair,
    // which gives the quotes back.
    const bool needsQuotes = value != value.trimmed()
        || (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')));
    return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path)
{
    const FileRead file = readRegularFile(path, MaxFileSize);
    // A missing file keeps m_path, so save() creates it.
    if (file.status == FileRead::Status::Missing)
        return;
    if (!file.ok()) {
        // Too large, no access, or not a file at all (a pipe, a folder):
        // read as empty and never rewritten, so nothing in it is lost.
        m_path.clear();
        return;
    }
    const QString text = QString::fromUtf8(file.bytes);
    m_lines = text.split(QLatin1Char('\n'));
    // The file's final '\n' would leave an empty last element after split: "a\nb\n" gives
    // ["a","b",""], trimmed to two lines.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QString &line : m_lines) {
        // CRLF files lose their '\r' here, and save() writes '\n' alone, so the file is written
        // back with LF endings.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i]);
        // With duplicate headers, only the first section of that name is ever found or changed.
        if (!name.isNull() && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // A section runs up to the next header, or to the end of the file.
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key) const
{
    const qsizetype end = sectionEnd(header);
    QString k, v;
    // The search starts after the header and stops at the section's end, so a key of the same name
    // in another section is never matched; the first match wins.
    for (qsizetype i = header + 1; i < end; ++i) {
        if (splitKeyLine(m_lines[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return defaultValue;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return defaultValue;
    QString k, v;
    splitKeyLine(m_lines[line], &k, &v);
    // The stored value is cut to MaxValueLength (999) characters on read only; the line itself
    // stays whole.
    return v.left(MaxValueLength);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + QLatin1Char('=') + valueForFile(value);
    qsizetype header = findSection(section);
    if (header < 0) {
        // A new section is separated from the text above by one blank line, unless the file is
        // empty or already ends with a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        return;
    }
    const qsizetype existing = findKey(header, key);
    if (existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    // After the section's last non-blank line, so blank separators stay.
    qsizetype insertAt = sectionEnd(header);
    // Example: header at 0, "a=1" at 1, a blank at 2 and "[B]" at 3; sectionEnd is 3, the loop
    // steps back to 2, and the new key goes in before the blank. The loop never moves above
    // header+1.
    while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

bool IniFile::save() const
{
    // Set empty by the constructor for a file that could not be read, which is then never
    // overwritten.
    if (m_path.isEmpty())
        return false;
    QByteArray bytes;
    for (const QString &line : m_lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    // Success is an empty result from saveAtomically.
    return saveAtomically(m_path, bytes).isEmpty();
}

QString ReadIniValue(const QString &section, const QString &key, const QString &defaultValue,
                     const QString &fileName)
{
    return IniFile(fileName).value(section, key, defaultValue);
}

bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &fileName)
{
    IniFile file(fileName);
    file.setValue(section, key, value);
    return file.save();
}

} // namespace plovet
