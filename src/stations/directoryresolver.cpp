/*
 * Answers the resolver's three questions with QDnsLookup objects parented to the resolver. Each
 * call creates a lookup and starts it. The finished handler collects the records, schedules the
 * lookup's deletion and passes the result to the callback. A failed lookup gives an empty result
 * rather than an error. The handlers use the resolver as their context, so a resolver destroyed
 * first takes its lookups and callbacks with it.
 */
#include "directoryresolver.h"

#include <QDnsLookup>

namespace plovet {

namespace {

QString withoutTrailingDot(QString name)
{
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

} // namespace

void DnsResolver::lookupService(const QString &name, std::function<void(const QList<Service> &)> done)
{
    auto *lookup = new QDnsLookup(QDnsLookup::SRV, name, this);
    connect(lookup, &QDnsLookup::finished, this, [lookup, done = std::move(done)] {
        QList<Service> services;
        if (lookup->error() == QDnsLookup::NoError) {
            for (const QDnsServiceRecord &record : lookup->serviceRecords())
                services.append({withoutTrailingDot(record.target()), record.port()});
        }
        lookup->deleteLater();
        done(services);
    });
    lookup->lookup();
}

void DnsResolver::lookupAddresses(const QString &host, std::function<void(const QList<QHostAddress> &)> done)
{
    auto *lookup = new QDnsLookup(QDnsLookup::A, host, this);
    connect(lookup, &QDnsLookup::finished, this, [lookup, done = std::move(done)] {
        QList<QHostAddress> addresses;
        if (lookup->error() == QDnsLookup::NoError) {
            for (const QDnsHostAddressRecord &record : lookup->hostAddressRecords())
                addresses.append(record.value());
        }
        lookup->deleteLater();
        done(addresses);
    });
    lookup->lookup();
}

void DnsResolver::lookupName(const QHostAddress &address, std::function<void(const QString &)> done)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    if (!ok) {
        // Only an IPv4 address gets a reverse name here. Any other address gets an empty name,
        // queued so that it still arrives after this call has returned.
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(QString()); }, Qt::QueuedConnection);
        return;
    }
    const QString reversed = QStringLiteral("%1.%2.%3.%4.in-addr.arpa")
                                 .arg(v4 & 0xff)
                                 .arg((v4 >> 8) & 0xff)
                                 .arg((v4 >> 16) & 0xff)
                                 .arg(v4 >> 24);
    auto *lookup = new QDnsLookup(QDnsLookup::PTR, reversed, this);
    connect(lookup, &QDnsLookup::finished, this, [lookup, done = std::move(done)] {
        QString name;
        if (lookup->error() == QDnsLookup::NoError && !lookup->pointerRecords().isEmpty())
            name = withoutTrailingDot(lookup->pointerRecords().first().value());
        lookup->deleteLater();
        done(name);
    });
    lookup->lookup();
}

} // namespace plovet
