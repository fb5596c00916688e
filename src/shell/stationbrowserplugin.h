#pragma once
// What the web view plugin offers Plovet. The plugin is a small shared
// library, the only part of Plovet that links the web engine; Plovet loads
// it when the "Online Stations" tab is first chosen, so that a Plovet that
// never opens the tab never loads the engine.
//
// The interface has no signals and no Plovet symbols, so the plugin needs
// nothing from the program but this header.

#include <QtPlugin>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace plovet {

class StationBrowserPlugin {
public:
    virtual ~StationBrowserPlugin() = default;

    // Why the web engine cannot run in this process, or empty when it can.
    virtual QString unavailableReason() const = 0;
    // A web view in `parent`. `failed` is called with a sentence for the
    // user when a page cannot be shown (no connection, the engine stopped).
    virtual QWidget *createView(QWidget *parent, std::function<void(const QString &)> failed) = 0;
    // Loads the address into a view made by createView().
    virtual void load(QWidget *view, const QUrl &address) = 0;
};

} // namespace plovet

#define PlovetStationBrowserPlugin_iid "org.plovet.StationBrowserPlugin/1"
Q_DECLARE_INTERFACE(plovet::StationBrowserPlugin, PlovetStationBrowserPlugin_iid)
