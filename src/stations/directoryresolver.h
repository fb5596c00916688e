#pragma once
// The DNS questions asked to find the directory's servers, behind an
// interface so that tests answer them without a name server. Every answer
// comes later from the event loop, never inside the call that asks.

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace plovet {

class DirectoryResolver {
public:
    struct Service {
        QString host; // without the trailing dot
        quint16 port = 0;
    };

    virtual ~DirectoryResolver() = default;
    // SRV records of `name`; empty when there are none or the lookup failed.
    virtual void lookupService(const QString &name, std::function<void(const QList<Service> &)> done) = 0;
    // A records of `host`.
    virtual void lookupAddresses(const QString &host, std::function<void(const QList<QHostAddress> &)> done) = 0;
    // The name of an address (PTR record); empty when it has none.
    virtual void lookupName(const QHostAddress &address, std::function<void(const QString &)> done) = 0;
};

// The system's name servers, through QDnsLookup. Lookups still under way
// when the resolver is destroyed report nothing.
class DnsResolver : public QObject, public DirectoryResolver {
    Q_OBJECT
public:
    using QObject::QObject;
    void lookupService(const QString &name, std::function<void(const QList<Service> &)> done) override;
    void lookupAddresses(const QString &host, std::function<void(const QList<QHostAddress> &)> done) override;
    void lookupName(const QHostAddress &address, std::function<void(const QString &)> done) override;
};

} // namespace plovet
