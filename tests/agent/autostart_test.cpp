// The XDG autostart entry that starts the agent at logon.

#include "autostart.h"
#include "singleinstance.h"
#include "testutil.h"
#include "xdgenvironment.h"

#include <QDir>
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
    const QString entry = xdg.autostartFolder() + agentInstanceName(QStringLiteral("/opt/Plovet Radio/PLV Scheduler"))
                          + QStringLiteral(".desktop");
    EXPECT_EQ(autostart.entryPath(), entry);
    // Before set(), no entry exists, and remove() returns false because there is nothing to
    // remove.
    EXPECT_FALSE(autostart.isSet());
    EXPECT_FALSE(autostart.remove());

    ASSERT_TRUE(autostart.set());
    const QStringList lines = QString::fromUtf8(test::readFile(entry)).split(QLatin1Char('\n'));
    // value(0) gives an empty string for an empty file, so the check fails instead of reading out
    // of range.
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=Plovet - Scheduler")));
    // The blank in the path makes the Exec value quoted, as in the second case of the test above.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/opt/Plovet Radio/PLV Scheduler\"")));

    // Writing again replaces it.
    ASSERT_TRUE(autostart.set());
    EXPECT_TRUE(autostart.isSet());
    EXPECT_TRUE(autostart.remove());
    EXPECT_FALSE(QFile::exists(entry));
}

// Two copies of Plovet of one user (an installed one and one unpacked in the
// home folder) each keep their own agent: their own lock and their own entry.
TEST(Autostart, EachProgramFolderHasItsOwnEntryAndLock)
{
    test::XdgEnvironment xdg;
    const QString installed = QStringLiteral("/usr/bin/PLV Scheduler");
    const QString unpacked = QStringLiteral("/home/u/Plovet/PLV Scheduler");
    // The name is equal for a path spelled with .. and differs between folders, so /usr/bin/../bin
    // counts as /usr/bin.
    EXPECT_EQ(agentInstanceName(installed), agentInstanceName(QStringLiteral("/usr/bin/../bin/PLV Scheduler")));
    EXPECT_NE(agentInstanceName(installed), agentInstanceName(unpacked));
    EXPECT_TRUE(agentInstanceName(installed).startsWith(QStringLiteral("plovet-scheduler-")));

    Autostart first(installed);
    Autostart second(unpacked);
    ASSERT_TRUE(first.set());
    ASSERT_TRUE(second.set());
    EXPECT_NE(first.entryPath(), second.entryPath());
    EXPECT_TRUE(test::readFile(first.entryPath()).contains("Exec=\"/usr/bin/PLV Scheduler\"\n"));
    EXPECT_TRUE(first.remove());
    EXPECT_TRUE(second.isSet()) << "removing one folder's entry leaves the other's";

    // Locks are keyed by instance name: a second lock of the same name fails while the first is
    // held, and another folder's name does not block it.
    SingleInstance firstLock(agentInstanceName(installed));
    SingleInstance secondLock(agentInstanceName(unpacked));
    SingleInstance firstAgain(agentInstanceName(installed));
    EXPECT_TRUE(firstLock.tryAcquire());
    EXPECT_TRUE(secondLock.tryAcquire()) << "the other folder's agent runs too";
    EXPECT_FALSE(firstAgain.tryAcquire()) << "one agent per folder";
}

// The one entry earlier versions wrote is taken over by the folder whose
// program it starts, and left to the folder it belongs to otherwise.
TEST(Autostart, TheEarlierSharedEntryIsTakenOverByItsOwnFolder)
{
    test::XdgEnvironment xdg;
    const QString ours = QStringLiteral("/opt/Plovet/PLV Scheduler");
    Autostart autostart(ours);
    ASSERT_TRUE(QDir().mkpath(xdg.autostartFolder()));
    // The shared entry has one fixed name, plovet-scheduler.desktop, whatever the folder, and sits
    // beside the per-folder entries.
    const QString shared = autostart.sharedEntryPath();
    EXPECT_EQ(shared, xdg.autostartFolder() + QStringLiteral("plovet-scheduler.desktop"));

    ASSERT_TRUE(test::writeFile(shared, autostartEntryText(QStringLiteral("/elsewhere/PLV Scheduler"))));
    // A shared entry that starts another folder's program is not counted as this folder's, and
    // set() leaves it in place.
    EXPECT_FALSE(autostart.isSet()) << "another folder's entry";
    ASSERT_TRUE(autostart.set());
    EXPECT_TRUE(QFile::exists(shared)) << "another folder's entry stays";

    ASSERT_TRUE(autostart.remove());
    ASSERT_TRUE(test::writeFile(shared, autostartEntryText(ours)));
    // A shared entry that starts this folder's program counts as set; set() then deletes it and
    // writes the folder's own entry, so only one entry starts this agent at logon.
    EXPECT_TRUE(autostart.isSet());
    ASSERT_TRUE(autostart.set());
    EXPECT_FALSE(QFile::exists(shared)) << "no second start at logon";
    EXPECT_TRUE(QFile::exists(autostart.entryPath()));

    ASSERT_TRUE(test::writeFile(shared, autostartEntryText(ours)));
    // remove() deletes a shared entry of this folder's program as well as the folder's own entry.
    EXPECT_TRUE(autostart.remove());
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_FALSE(autostart.isSet());
}

} // namespace
