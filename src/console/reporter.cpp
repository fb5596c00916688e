/*
 * Turns events and status lines into output in one of four forms, cleaning every text with
 * CleanOutsideText first. In Terminal form the shown status line is kept in m_status: an event
 * erases it, prints its own line and writes the status again, and finish() ends it with a line
 * feed. Lines and Quiet can put a syslog priority before each line, while Json writes the event's
 * fields plus time, station and event as one compact object per line. The column helpers count
 * terminal cells so that the status line is cut to fit instead of wrapping.
 */
#include "reporter.h"

#include "outsidetext.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plovet {

namespace {

void writeLine(std::FILE *file, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    // Flushed at once, so that a line reaches a pipe or file without waiting for the buffer and
    // keeps its order with the other stream.
    std::fflush(file);
}

// Whatever is printed holds no control characters of its own: a station's
// name cannot set the terminal's title, clear the screen or reverse a line.
QString printable(const QString &text)
{
    return CleanOutsideText(text, NoLengthCap);
}

// Keys are cleaned as well as values, recursively; numbers, booleans and null pass through as they
// are.
QJsonValue printable(const QJsonValue &value)
{
    if (value.isString())
        return printable(value.toString());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(printable(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object;
        const QJsonObject source = value.toObject();
        for (auto it = source.begin(); it != source.end(); ++it)
            object.insert(printable(it.key()), printable(it.value()));
        return object;
    }
    return value;
}

int columnsOf(char32_t c)
{
    // Non-spacing and enclosing marks and the zero width space take no column.
    if (QChar::category(c) == QChar::Mark_NonSpacing || QChar::category(c) == QChar::Mark_Enclosing
        || c == 0x200B)
        return 0;
    // The wide and full-width ranges of Unicode's East Asian Width.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
                      || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
                      || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
                      || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
                      || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    // Everything else, including a code point no category covers, takes one column.
    return wide ? 2 : 1;
}

bool isFailure(const QString &kind)
{
    // Only "error" is a failure; a warning goes to the standard output.
    return kind == QLatin1String("error");
}

// The syslog priority of an event: 3 (error), 4 (warning) or 6 (info).
QString priorityPrefix(const QString &kind)
{
    if (isFailure(kind))
        return QStringLiteral("<3>");
    // Retries and reconnections are warnings too.
    if (kind == QLatin1String("warning") || kind == QLatin1String("retry") || kind == QLatin1String("reconnect"))
        return QStringLiteral("<4>");
    return QStringLiteral("<6>");
}

} // namespace

// Counted per code point, so a surrogate pair counts once: "日本" takes 4 columns.
int TerminalColumns(const QString &text)
{
    int columns = 0;
    for (const char32_t c : text.toUcs4())
        columns += columnsOf(c);
    return columns;
}

QString FitToColumns(const QString &text, int columns)
{
    if (TerminalColumns(text) <= columns)
        return text;
    QString fitted;
    int used = 0;
    // Characters are kept while one column stays free for the "…". Example: "日本語" (6 columns)
    // fitted to 4 keeps 日 (2 ≤ 3), stops at 本 (4 > 3) and gives "日…", 3 columns. With a limit of 1
    // only "…" is left.
    for (const char32_t c : text.toUcs4()) {
        if (used + columnsOf(c) > columns - 1) // room for the "…"
            break;
        used += columnsOf(c);
        fitted += QString::fromUcs4(&c, 1);
    }
    return fitted + QChar(0x2026);
}

Reporter::Reporter(Form form, std::FILE *out, std::FILE *err) : m_form(form), m_out(out), m_err(err) {}

Reporter::~Reporter()
{
    finish();
}

bool Reporter::writesToJournal()
{
    const QByteArray stream = qgetenv("JOURNAL_STREAM");
    const qsizetype colon = stream.indexOf(':');
    // The value is "device:inode" in decimal; no colon, or nothing before it, means no journal.
    if (colon <= 0)
        return false;
    bool deviceOk = false, inodeOk = false;
    const qulonglong device = stream.left(colon).toULongLong(&deviceOk);
    const qulonglong inode = stream.mid(colon + 1).toULongLong(&inodeOk);
    if (!deviceOk || !inodeOk)
        return false;
    // Either stream being the journal's is enough.
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && qulonglong(status.st_dev) == device && qulonglong(status.st_ino) == inode)
            return true;
    }
    return false;
}

Reporter::Form Reporter::automaticForm()
{
    return ::isatty(STDOUT_FILENO) ? Form::Terminal : Form::Lines;
}

void Reporter::event(const QString &stationText, const QString &kind, const QString &eventText,
                     const QJsonObject &fields)
{
    const QString station = printable(stationText);
    const QString text = printable(eventText);
    const QString prefix = station.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(station);
    const QString line = prefix + printable(kind) + QStringLiteral(": ") + text;
    switch (m_form) {
    case Form::Json: {
        // time, station and event are inserted after the fields, so they overwrite fields with
        // those names.
        QJsonObject object = printable(QJsonValue(fields)).toObject();
        object.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        if (!station.isEmpty())
            object.insert(QStringLiteral("station"), station);
        object.insert(QStringLiteral("event"), kind);
        writeLine(m_out, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        // A failure also goes to the error output as plain text, where a person reading it sees
        // it.
        if (isFailure(kind))
            writeLine(m_err, QStringLiteral("plovet-record: ") + line);
        break;
    }
    case Form::Terminal: {
        // Kept before clearStatus() empties it, so the same status is written again below the
        // event.
        const QString status = m_status;
        clearStatus();
        writeLine(isFailure(kind) ? m_err : m_out, line);
        this->status(status);
        break;
    }
    case Form::Lines:
        writeLine(isFailure(kind) ? m_err : m_out, (m_priorities ? priorityPrefix(kind) : QString()) + line);
        break;
    case Form::Quiet:
        // Quiet prints nothing but failures.
        if (isFailure(kind))
            writeLine(m_err, (m_priorities ? priorityPrefix(kind) : QString()) + QStringLiteral("plovet-record: ") + line);
        break;
    }
}

int Reporter::terminalWidth() const
{
    winsize size{};
    // Asked each time, so a resized terminal is followed; 80 when the output is no terminal or
    // reports no width.
    if (::ioctl(fileno(m_out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void Reporter::status(const QString &line)
{
    // An empty line leaves the old status as it was.
    if (m_form != Form::Terminal || line.isEmpty())
        return;
    // A line longer than the terminal would wrap and could no longer be
    // rewritten in place.
    // Counted in columns: a wide name counts twice what its characters do.
    const QString shown = FitToColumns(printable(line), std::max(1, terminalWidth() - 1));
    m_status = shown;
    // A carriage return and an erase to the end of the line, and no line feed, so the next status
    // overwrites this one.
    const QByteArray bytes = "\r\033[K" + shown.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    std::fflush(m_out);
}

void Reporter::clearStatus()
{
    if (m_status.isEmpty())
        return;
    std::fputs("\r\033[K", m_out);
    // Out before a line on the error output, or the two are glued together.
    std::fflush(m_out);
    m_status.clear();
}

void Reporter::finish()
{
    // m_status is cleared, so the call from the destructor after an explicit finish() prints
    // nothing more.
    if (m_form != Form::Terminal || m_status.isEmpty())
        return;
    std::fputs("\n", m_out);
    std::fflush(m_out);
    m_status.clear();
}

} // namespace plovet
