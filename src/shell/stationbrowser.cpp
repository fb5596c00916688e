#include "stationbrowser.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QStackedLayout>
#include <QUrl>

#ifdef PLOVET_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include <unistd.h>

namespace plovet {

StationBrowser::StationBrowser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StationBrowser"));
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setMargin(12);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_text);
    // What the tab shows until the directory is first loaded.
    showText(QStringLiteral("Loading Shoutcast Directory..."));
}

QString StationBrowser::placeholderText() const
{
    return m_stack->currentWidget() == m_text ? m_text->text() : QString();
}

void StationBrowser::showText(const QString &text)
{
    m_text->setText(text);
    m_stack->setCurrentWidget(m_text);
}

QString StationBrowser::unavailableReason()
{
#ifndef PLOVET_HAVE_WEBENGINE
    return QStringLiteral("The online station directory cannot be shown: this copy of Plovet was built "
                          "without a web view.");
#else
    // Chromium refuses to start as root with its sandbox on, and a missing
    // helper process would end the whole program: look before creating.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        && !flags.contains("--no-sandbox")) {
        return QStringLiteral("The online station directory cannot be shown: the web view does not run "
                              "for the root user.");
    }
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)
                 + QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(helper).isExecutable())
        return QStringLiteral("The online station directory cannot be shown: the web view's helper "
                              "program is not installed.");
    return QString();
#endif
}

void StationBrowser::navigate(const QString &address)
{
    m_lastAddress = address;
    const QString reason = unavailableReason();
    if (!reason.isEmpty()) {
        showText(reason);
        return;
    }
#ifdef PLOVET_HAVE_WEBENGINE
    auto *view = static_cast<QWebEngineView *>(m_view);
    if (!view) {
        view = new QWebEngineView(this);
        view->setObjectName(QStringLiteral("StationBrowserView"));
        m_view = view;
        m_stack->addWidget(view);
        connect(view->page(), &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        showText(QStringLiteral("The online station directory stopped working. "
                                                "Choose the tab again to reload it."));
                });
    }
    m_stack->setCurrentWidget(view);
    view->load(QUrl::fromUserInput(address));
#endif
}

} // namespace plovet
