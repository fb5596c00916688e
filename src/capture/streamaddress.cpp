#include "streamaddress.h"

namespace plovet {

void ParseAddress(const QString &text, StreamAddress &address)
{
    QString s = text;
    s.remove(QStringLiteral("http://"), Qt::CaseInsensitive);
    if (!s.contains(QLatin1Char('/')))
        s.append(QLatin1Char('/'));

    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        // No port given: the host runs up to the first "/", port 80.
        const qsizetype slash = s.indexOf(QLatin1Char('/'));
        address.host = s.left(slash);
        address.port = 80;
        address.path = s.mid(slash);
        return;
    }

    // Zero-based positions; `end` is the first "/" after the colon or, when
    // there is none, the last character (which the port then leaves out).
    qsizetype end = s.indexOf(QLatin1Char('/'), colon);
    if (end < 0)
        end = s.size() - 1;

    address.host = s.left(colon);

    bool ok = false;
    const int port = s.mid(colon + 1, end - colon - 1).trimmed().toInt(&ok);
    if (ok && port >= 0 && port <= 65535)
        address.port = static_cast<quint16>(port);

    address.path = QStringLiteral("/");
    if (end != s.size() - 1)
        address.path = s.mid(end);
}

} // namespace plovet
