/*
 * Shows either a notice page or a plugin-made web view in one stacked layout. navigate() stores
 * the address and loads the plugin through loadPlugin() on first use. It then asks the plugin
 * whether the engine can run, creates the view once and loads the address into it. Any failure,
 * including one the plugin reports later through the callback given to createView(), switches back
 * to the notice with "Try again" and "Open in browser" shown, both acting on the last address
 * given to navigate().
 */
#include "stationbrowser.h"

#include "stationbrowserplugin.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPluginLoader>
#include <QPushButton>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace plovet {

StationBrowser::StationBrowser(const QString &pluginFolder, QWidget *parent)
    : QWidget(parent), m_pluginFolder(pluginFolder)
{
    setObjectName(QStringLiteral("StationBrowser"));
    m_notice = new QWidget(this);
    m_text = new QLabel(m_notice);
    m_text->setObjectName(QStringLiteral("StationBrowserNotice"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setMargin(12);
    m_text->setTextFormat(Qt::PlainText);
    m_tryAgain = new QPushButton(tr("&Try again"), m_notice);
    m_tryAgain->setObjectName(QStringLiteral("StationBrowserTryAgain"));
    m_openInBrowser = new QPushButton(tr("Open in &browser"), m_notice);
    m_openInBrowser->setObjectName(QStringLiteral("StationBrowserOpenInBrowser"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_tryAgain);
    buttons->addWidget(m_openInBrowser);
    buttons->addStretch();
    auto *noticeLayout = new QVBoxLayout(m_notice);
    noticeLayout->addStretch();
    noticeLayout->addWidget(m_text);
    noticeLayout->addLayout(buttons);
    noticeLayout->addStretch();

    // The notice is the stack's first page, so it stays current until a view is added and chosen.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_notice);
    connect(m_tryAgain, &QPushButton::clicked, this, &StationBrowser::tryAgain);
    connect(m_openInBrowser, &QPushButton::clicked, this, &StationBrowser::openInBrowser);
    // What the tab shows until the directory is first loaded.
    showNotice(tr("Loading Shoutcast Directory..."), false);
}

QString StationBrowser::pluginFileName()
{
    return QStringLiteral("plovet-webview.so");
}

QString StationBrowser::placeholderText() const
{
    // Empty while the web view is current, even though m_text still holds the last notice.
    return m_stack->currentWidget() == m_notice ? m_text->text() : QString();
}

void StationBrowser::showNotice(const QString &text, bool offerChoices)
{
    m_text->setText(text);
    m_tryAgain->setVisible(offerChoices);
    m_openInBrowser->setVisible(offerChoices);
    m_stack->setCurrentWidget(m_notice);
}

QString StationBrowser::loadPlugin()
{
    // Once loaded, the plugin is kept and later calls skip the file check and the loader.
    if (m_plugin)
        return QString();
    const QString path = m_pluginFolder + QLatin1Char('/') + pluginFileName();
    // Checking the file first gives a build without the plugin its own sentence rather than a
    // loader error.
    if (!QFileInfo::exists(path))
        return tr("The online station directory cannot be shown: this copy of Plovet has no web view.");
    QPluginLoader loader(path);
    // The web engine cannot be unloaded; the plugin stays for the program's life.
    auto *plugin = qobject_cast<StationBrowserPlugin *>(loader.instance());
    // Null both when instance() fails and when the root object lacks this interface; the loader's
    // error string fills the %1.
    if (!plugin)
        return tr("The online station directory cannot be shown: the web view could not be loaded "
                  "(%1).").arg(loader.errorString());
    m_plugin = plugin;
    return QString();
}

void StationBrowser::navigate(const QString &address)
{
    // Stored before anything can fail, so both notice buttons use this address even when no view
    // could be made.
    m_lastAddress = address;
    QString reason = loadPlugin();
    if (reason.isEmpty())
        reason = m_plugin->unavailableReason();
    if (!reason.isEmpty()) {
        showNotice(reason, true);
        return;
    }
    if (!m_view) {
        // Made only once; later page failures reported through the callback flip the stack back to
        // the notice with both choices shown.
        m_view = m_plugin->createView(this, [this](const QString &problem) { showNotice(problem, true); });
        m_stack->addWidget(m_view);
    }
    m_stack->setCurrentWidget(m_view);
    m_plugin->load(m_view, QUrl::fromUserInput(address));
}

void StationBrowser::tryAgain()
{
    navigate(m_lastAddress);
}

void StationBrowser::openInBrowser()
{
    const QUrl url = QUrl::fromUserInput(m_lastAddress);
    const QString scheme = url.scheme().toLower();
    // Only http and https reach the signal; an empty, unparsable or other-scheme address makes the
    // button do nothing.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        emit openInBrowserRequested(url.toString());
}

} // namespace plovet
