// The "Online Stations" web view, built as a plugin so that the web engine
// is loaded only when the tab is used.

#include "stationbrowserplugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace plovet {

// unavailableReason() returns an empty string when a view can be made, and otherwise a translated
// reason to show the user.
class WebViewPlugin : public QObject, public StationBrowserPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PlovetStationBrowserPlugin_iid)
    Q_INTERFACES(plovet::StationBrowserPlugin)
public:
    QString unavailableReason() const override
    {
        // Chromium refuses to start as root with its sandbox on, and a
        // missing helper process would end the whole program: look first.
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // Root alone does not refuse the view. Any non-empty QTWEBENGINE_DISABLE_SANDBOX, or
        // "--no-sandbox" anywhere in the Chromium flags (a plain substring test), lets it start.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
            && !flags.contains("--no-sandbox")) {
            return QCoreApplication::translate("plovet::WebViewPlugin", "The online station directory cannot be shown: the web view does not "
                                  "run for the root user.");
        }
        // A helper path set in the environment is checked instead of the one in Qt's install
        // location.
        QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
        if (helper.isEmpty())
            helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)
                     + QStringLiteral("/QtWebEngineProcess");
        // isExecutable() is false for a missing file too, so both an absent helper and one without
        // execute permission give this reason.
        if (!QFileInfo(helper).isExecutable())
            return QCoreApplication::translate("plovet::WebViewPlugin", "The online station directory cannot be shown: the web view's helper "
                                  "program is not installed.");
        return QString();
    }

    // Each lambda keeps its own copy of `failed`. The view is the connections' context, so they
    // end when the view is destroyed.
    QWidget *createView(QWidget *parent, std::function<void(const QString &)> failed) override
    {
        auto *view = new QWebEngineView(parent);
        view->setObjectName(QStringLiteral("StationBrowserView"));
        // Only a failed load is reported; a successful one says nothing.
        QObject::connect(view, &QWebEngineView::loadFinished, view, [failed](bool ok) {
            if (!ok)
                failed(QCoreApplication::translate("plovet::WebViewPlugin", "The online station directory cannot be reached. Check the "
                                      "connection to the internet."));
        });
        QObject::connect(view->page(), &QWebEnginePage::renderProcessTerminated, view,
                         [failed](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                             // A crash, a kill or an abnormal exit of the render process is
                             // reported, but a normal ending is not. The exit code is ignored.
                             if (status != QWebEnginePage::NormalTerminationStatus)
                                 failed(QCoreApplication::translate("plovet::WebViewPlugin", "The online station directory stopped working."));
                         });
        return view;
    }

    void load(QWidget *view, const QUrl &address) override
    {
        // A widget that is not a web view is ignored without a word.
        if (auto *web = qobject_cast<QWebEngineView *>(view))
            web->load(address);
    }
};

} // namespace plovet

#include "webviewplugin.moc"
