// The "Online Stations" tab: the web view comes from a plugin loaded at the
// first choice of the tab; without it the tab says why and offers the
// browser.

#include "shelltestsupport.h"
#include "stationbrowser.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace plovet;
using namespace plovet::test;

namespace {

bool webEngineLoaded()
{
    return readFile(QStringLiteral("/proc/self/maps")).contains("WebEngine");
}

QString builtPluginFolder()
{
    const QString folder = qEnvironmentVariable("PLOVET_PROGRAM_DIR");
    return QFile::exists(folder + "/" + StationBrowser::pluginFileName()) ? folder : QString();
}

} // namespace

TEST_F(WindowTest, TheWebEngineIsNotLoadedUntilTheOnlineTabIsChosen)
{
    makeWindow();
    window->show();
    window->ChangeViewMode("Stations");
    auto *tabs = child<QTabWidget>("StationTabs");
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(webEngineLoaded());
    EXPECT_FALSE(window->stationBrowser()->pluginLoaded());
}

TEST(StationBrowserTest, WithoutThePluginTheTabOffersTheBrowser)
{
    QTemporaryDir folder;
    StationBrowser browser(folder.path());
    browser.show();
    EXPECT_EQ(browser.placeholderText(), "Loading Shoutcast Directory...");
    auto *tryAgain = browser.findChild<QPushButton *>("StationBrowserTryAgain");
    auto *open = browser.findChild<QPushButton *>("StationBrowserOpenInBrowser");
    EXPECT_FALSE(tryAgain->isVisible());

    browser.navigate("https://directory.example/list");
    EXPECT_EQ(browser.placeholderText(),
              "The online station directory cannot be shown: this copy of Plovet has no web view.");
    EXPECT_TRUE(tryAgain->isVisible());
    EXPECT_TRUE(open->isVisible());
    QSignalSpy opened(&browser, &StationBrowser::openInBrowserRequested);
    open->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), "https://directory.example/list");

    // A file that is no plugin is reported as such; once a plugin is there,
    // "Try again" would load it.
    QFile junk(folder.filePath(StationBrowser::pluginFileName()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    tryAgain->click();
    EXPECT_TRUE(browser.placeholderText().startsWith(
        "The online station directory cannot be shown: the web view could not be loaded ("))
        << browser.placeholderText().toStdString();
    EXPECT_FALSE(browser.hasWebView());
}

TEST(StationBrowserTest, OnlyWebAddressesGoToTheBrowser)
{
    QTemporaryDir folder;
    StationBrowser browser(folder.path());
    QSignalSpy opened(&browser, &StationBrowser::openInBrowserRequested);
    browser.navigate("file:///etc/passwd");
    browser.openInBrowser();
    EXPECT_TRUE(opened.isEmpty());
}

// The real plugin and web engine; run as its own test (stations_web_view)
// because the engine, once loaded, stays in the process.
TEST(StationBrowserWebEngine, AnUnreachablePageShowsTheNotice)
{
    if (qEnvironmentVariableIsEmpty("PLOVET_TEST_WEB_ENGINE"))
        GTEST_SKIP() << "runs as stations_web_view";
    const QString folder = builtPluginFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "built without the web view plugin";
    EXPECT_FALSE(webEngineLoaded());
    StationBrowser browser(folder);
    browser.resize(500, 400);
    browser.show();
    browser.navigate("http://127.0.0.1:9/");
    ASSERT_TRUE(browser.pluginLoaded()) << browser.placeholderText().toStdString();
    EXPECT_TRUE(browser.hasWebView());
    EXPECT_TRUE(webEngineLoaded());
    ASSERT_TRUE(waitUntil([&] { return !browser.placeholderText().isEmpty(); }, 60000));
    EXPECT_EQ(browser.placeholderText(),
              "The online station directory cannot be reached. Check the connection to the internet.");
    EXPECT_TRUE(browser.findChild<QPushButton *>("StationBrowserOpenInBrowser")->isVisible());
}
