#pragma once
// The "Online Stations" tab: a web view of the station directory. The view
// (and its helper processes) is created only when the tab is first chosen;
// where it cannot run, the tab says so instead.

#include <QWidget>

class QLabel;
class QStackedLayout;

namespace plovet {

class StationBrowser : public QWidget {
    Q_OBJECT
public:
    explicit StationBrowser(QWidget *parent = nullptr);

    // Loads the address, creating the web view on first use.
    void navigate(const QString &address);

    // The text shown in place of a page (the placeholder or why no page can
    // be shown); empty while the web view is shown.
    QString placeholderText() const;
    bool hasWebView() const { return m_view != nullptr; }

    // Why no web view can run here, or empty when it can.
    static QString unavailableReason();

private:
    void showText(const QString &text);

    QLabel *m_text;
    QWidget *m_view = nullptr;
    QStackedLayout *m_stack;
    QString m_lastAddress;
};

} // namespace plovet
