#include "reporter.h"

#include <QDateTime>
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

void Reporter::event(const QString &station, const QString &kind, const QString &text, const QJsonObject &fields)
{
    const QString prefix = station.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(station);
    const QString line = prefix + kind + QStringLiteral(": ") + text;
    switch (m_form) {
    case Form::Json: {
        QJsonObject object = fields;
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
    QString shown = line;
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
    // Out before a line on the error output, or the two are glued together.
    std::fflush(m_out);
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
