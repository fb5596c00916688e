// The XDG autostart entry that starts the agent at logon.

#include "autostart.h"
#include "testutil.h"
#include "xdgenvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

TEST(Autostart, ExecArgumentIsQuotedAsDesktopEntriesRequire)
{
    struct Case {
        QString path;
        QString exec;
    } cases[] = {
        {"/usr/lib/plovet/scheduler", "/usr/lib/plovet/scheduler"},
        {"/opt/Plovet/PLV Scheduler", "\"/opt/Plovet/PLV Scheduler\""},
        {"/home/u/My $HOME/PLV Scheduler", "\"/home/u/My \\\\$HOME/PLV Scheduler\""},
        {"/a\"b/x", "\"/a\\\\\"b/x\""},
        {"/a\\b/x", "\"/a\\\\\\\\b/x\""},
        {"/a`b/x", "\"/a\\\\`b/x\""},
        {"/100%/x", "/100%%/x"},
        {"/it's/x", "\"/it's/x\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(desktopExecArgument(c.path), c.exec) << c.path.toStdString();
}

TEST(Autostart, EntryIsWrittenAndRemovedInTheUsersConfigFolder)
{
    test::XdgEnvironment xdg;
    Autostart autostart(QStringLiteral("/opt/Plovet Radio/PLV Scheduler"));
    EXPECT_EQ(autostart.entryPath(), xdg.autostartEntry());
    EXPECT_FALSE(autostart.isSet());
    EXPECT_FALSE(autostart.remove());

    ASSERT_TRUE(autostart.set());
    const QStringList lines =
        QString::fromUtf8(test::readFile(xdg.autostartEntry())).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=Plovet - Scheduler")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/opt/Plovet Radio/PLV Scheduler\"")));

    // Writing again replaces it.
    ASSERT_TRUE(autostart.set());
    EXPECT_TRUE(autostart.isSet());
    EXPECT_TRUE(autostart.remove());
    EXPECT_FALSE(QFile::exists(xdg.autostartEntry()));
}

} // namespace
