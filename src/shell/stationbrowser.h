#pragma once
// The "Online Stations" tab: a web view of the station directory. The view
// comes from a plugin beside the program ("plovet-webview.so") that is
// loaded only when the tab is first chosen; where the plugin, the web
// engine or the page cannot be had, the tab says why and offers "Try again"
// and "Open in browser".

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace plovet {

class StationBrowserPlugin;

class StationBrowser : public QWidget {
    Q_OBJECT
public:
    // The plugin is looked for in `pluginFolder` (the program's folder).
    explicit StationBrowser(const QString &pluginFolder, QWidget *parent = nullptr);

    static QString pluginFileName(); // "plovet-webview.so"

    // Loads the address, loading the plugin and creating the view first.
    void navigate(const QString &address);

    // The text shown in place of a page (the placeholder or why no page can
    // be shown); empty while the web view is shown.
    QString placeholderText() const;
    bool hasWebView() const { return m_view != nullptr; }
    bool pluginLoaded() const { return m_plugin != nullptr; }

public slots:
    void tryAgain();      // the last address again
    void openInBrowser(); // the last address in the desktop's browser

signals:
    void openInBrowserRequested(const QString &address);

private:
    // Why no view can be shown, or empty once the plugin is loaded.
    QString loadPlugin();
    void showNotice(const QString &text, bool offerChoices);

    QString m_pluginFolder;
    StationBrowserPlugin *m_plugin = nullptr;
    QWidget *m_notice;
    QLabel *m_text;
    QPushButton *m_tryAgain;
    QPushButton *m_openInBrowser;
    QWidget *m_view = nullptr;
    QStackedLayout *m_stack;
    QString m_lastAddress;
};

} // namespace plovet
