#include "reporter.h"

#include "outsidetext.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/ioctl.h>
#include <unistd.h>

namespace plovet {

namespace {

void writeLine(std::FILE *file, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    std::fflush(file);
}

// Whatever is printed holds no control characters of its own: a station's
// name cannot set the terminal's title, clear the screen or reverse a line.
QString printable(const QString &text)
{
    return CleanOutsideText(text, NoLengthCap);
}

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

bool isFailure(const QString &kind)
{
    return kind == QLatin1String("error");
}

} // namespace

Reporter::Reporter(Form form, std::FILE *out, std::FILE *err) : m_form(form), m_out(out), m_err(err) {}

Reporter::~Reporter()
{
    finish();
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
        QJsonObject object = printable(QJsonValue(fields)).toObject();
        object.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        if (!station.isEmpty())
            object.insert(QStringLiteral("station"), station);
        object.insert(QStringLiteral("event"), kind);
        writeLine(m_out, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        if (isFailure(kind))
            writeLine(m_err, QStringLiteral("plovet-record: ") + line);
        break;
    }
    case Form::Terminal: {
        const QString status = m_status;
        clearStatus();
        writeLine(isFailure(kind) ? m_err : m_out, line);
        this->status(status);
        break;
    }
    case Form::Lines:
        writeLine(isFailure(kind) ? m_err : m_out, line);
        break;
    case Form::Quiet:
        if (isFailure(kind))
            writeLine(m_err, QStringLiteral("plovet-record: ") + line);
        break;
    }
}

int Reporter::terminalWidth() const
{
    winsize size{};
    if (::ioctl(fileno(m_out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void Reporter::status(const QString &line)
{
    if (m_form != Form::Terminal || line.isEmpty())
        return;
    // A line longer than the terminal would wrap and could no longer be
    // rewritten in place.
    QString shown = printable(line);
    const int width = terminalWidth() - 1;
    if (shown.size() > width)
        shown = shown.left(std::max(0, width - 1)) + QChar(0x2026);
    m_status = shown;
    const QByteArray bytes = "\r\033[K" + shown.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    std::fflush(m_out);
}

void Reporter::clearStatus()
{
    if (m_status.isEmpty())
        return;
    std::fputs("\r\033[K", m_out);
    m_status.clear();
}

void Reporter::finish()
{
    if (m_form != Form::Terminal || m_status.isEmpty())
        return;
    std::fputs("\n", m_out);
    std::fflush(m_out);
    m_status.clear();
}

} // namespace plovet
