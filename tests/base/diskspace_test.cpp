// The free-space guard's function: the free space of a path's file system
// and the reason to stop when it is below the minimum.

#include "diskspace.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

TEST(DiskSpace, AFileNotYetCreatedIsAskedAboutThroughItsFolder)
{
    QTemporaryDir dir;
    const qint64 free = FreeBytesAt(dir.filePath("not/yet/made/show.mp3"));
    ASSERT_GT(free, 0);
    // Same file system as the folder (the figure moves a little meanwhile).
    EXPECT_NEAR(double(free), double(QStorageInfo(dir.path()).bytesAvailable()), 64.0 * 1024 * 1024);
    EXPECT_EQ(FreeBytesAt(QString()), -1);
}

TEST(DiskSpace, TheReasonNamesBothFigures)
{
    QTemporaryDir dir;
    const qint64 free = FreeBytesAt(dir.path());
    ASSERT_GT(free, 0);
    EXPECT_TRUE(LowDiskSpaceReason(dir.path(), 1).isEmpty());
    EXPECT_TRUE(LowDiskSpaceReason(dir.path(), 0).isEmpty()); // 0: no guard
    const qint64 tooMuch = free + 1024LL * 1024 * 1024 * 1024; // a terabyte more than there is
    const QString reason = LowDiskSpaceReason(dir.filePath("x.mp3"), tooMuch);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Only %1 MB are free").arg(free / (1024 * 1024))))
        << reason.toStdString();
    EXPECT_TRUE(reason.endsWith(QStringLiteral("less than the %1 MB that must stay free").arg(tooMuch / (1024 * 1024))))
        << reason.toStdString();
}

TEST(DiskSpace, TheProcessWideMinimum)
{
    QTemporaryDir dir;
    SetMinimumFreeBytes(0);
    EXPECT_TRUE(CheckFreeSpace(dir.path()).isEmpty());
    SetMinimumFreeBytes(-5);
    EXPECT_EQ(MinimumFreeBytes(), 0);
    SetMinimumFreeBytes(std::numeric_limits<qint64>::max());
    EXPECT_FALSE(CheckFreeSpace(dir.path()).isEmpty());
    SetMinimumFreeBytes(0);
}

} // namespace
