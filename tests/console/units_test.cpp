// The service examples in docs/ as systemd reads them, pointed at the
// plovet-record just built.

#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ServiceExamples, SystemdAcceptsTheUnits)
{
    const QString analyze = QStandardPaths::findExecutable("systemd-analyze");
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record");
    const QDir docs(QStringLiteral(PLOVET_SOURCE_DIR "/docs"));

    // The manual page where `man` looks, for the units' Documentation=.
    ASSERT_TRUE(QDir(dir.path()).mkpath("man/man1"));
    ASSERT_TRUE(QFile::copy(docs.filePath("plovet-record.1"), dir.filePath("man/man1/plovet-record.1")));
    const QStringList units = {"plovet-record.service", "plovet-record-show.service", "plovet-record-show.timer"};
    QStringList paths;
    for (const QString &unit : units) {
        QByteArray text = plovet::test::readFile(docs.filePath("systemd/" + unit));
        ASSERT_FALSE(text.isEmpty()) << unit.toStdString();
        text.replace("/usr/local/bin/plovet-record", program.toUtf8());
        QFile copy(dir.filePath(unit));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        paths << copy.fileName();
    }
    ASSERT_TRUE(QDir(dir.path()).mkpath("runtime"));
    QFile::setPermissions(dir.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess verify;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("MANPATH", dir.filePath("man"));
    verify.setProcessEnvironment(env);
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.start(analyze, QStringList{"verify", "--user"} + paths);
    ASSERT_TRUE(verify.waitForFinished(60000));
    const QByteArray output = verify.readAll();
    EXPECT_EQ(verify.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

} // namespace
