#include "streamaddress.h"

namespace plovet {

void ParseAddress(const QString &text, StreamAddress &address)
{
    // Blanks around a pasted address are no part of it.
    QString s = text.trimmed();
    const QString secureScheme = QStringLiteral("https://");
    const bool secure = s.trimmed().startsWith(secureScheme, Qt::CaseInsensitive);
    if (secure)
        s = s.trimmed().mid(secureScheme.size());
    s.remove(QStringLiteral("http://"), Qt::CaseInsensitive);
    if (!s.contains(QLatin1Char('/')))
        s.append(QLatin1Char('/'));
    address.secure = secure;

    // An IPv6 literal: the colons inside the brackets are not the port's.
    qsizetype hostEnd = 0;
    QString bracketHost;
    if (s.startsWith(QLatin1Char('['))) {
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        if (close > 0) {
            bracketHost = s.mid(1, close - 1);
            hostEnd = close + 1;
        }
    }

    const qsizetype colon = s.indexOf(QLatin1Char(':'), hostEnd);
    if (colon < 0 || (hostEnd > 0 && colon != hostEnd)) {
        // No port given: the host runs up to the first "/".
        const qsizetype slash = s.indexOf(QLatin1Char('/'), hostEnd);
        address.host = hostEnd > 0 ? bracketHost : s.left(slash);
        address.port = secure ? 443 : 80;
        address.path = slash < 0 ? QStringLiteral("/") : s.mid(slash);
        return;
    }

    // Zero-based positions; `end` is the first "/" after the colon or, when
    // there is none, the last character (which the port then leaves out).
    qsizetype end = s.indexOf(QLatin1Char('/'), colon);
    if (end < 0)
        end = s.size() - 1;

    address.host = hostEnd > 0 ? bracketHost : s.left(colon);

    bool ok = false;
    const QString portText = s.mid(colon + 1, end - colon - 1).trimmed();
    const int port = portText.toInt(&ok);
    if (portText.isEmpty())
        address.port = secure ? 443 : 80; // "host:/path": the scheme's port
    else if (ok && port >= 0 && port <= 65535)
        address.port = static_cast<quint16>(port);

    address.path = QStringLiteral("/");
    if (end != s.size() - 1)
        address.path = s.mid(end);
}

} // namespace plovet
