// The service units in docs/systemd as systemd reads them, pointed at the
// plovet-record just built: the user units and the system unit template pass
// `systemd-analyze verify`, and the template's sandbox scores as the
// packaged service should in `systemd-analyze security`.

#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ServiceUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        analyze = QStandardPaths::findExecutable("systemd-analyze");
        if (analyze.isEmpty())
            GTEST_SKIP() << "systemd-analyze is not installed";
        ASSERT_TRUE(dir.isValid());
        // The manual page where `man` looks, for the units' Documentation=.
        ASSERT_TRUE(QDir(dir.path()).mkpath("man/man1"));
        ASSERT_TRUE(QFile::copy(docs.filePath("plovet-record.1"), dir.filePath("man/man1/plovet-record.1")));
        ASSERT_TRUE(QDir(dir.path()).mkpath("runtime"));
        QFile::setPermissions(dir.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A copy of the unit that starts the plovet-record of this build.
    QString copyOf(const QString &unit)
    {
        const QString program = QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record");
        QByteArray text = plovet::test::readFile(docs.filePath("systemd/" + unit));
        EXPECT_FALSE(text.isEmpty()) << unit.toStdString();
        EXPECT_TRUE(text.contains("ExecStart=/usr/bin/plovet-record ")) << unit.toStdString();
        text.replace("/usr/bin/plovet-record", program.toUtf8());
        QFile copy(dir.filePath(unit));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        return copy.fileName();
    }

    QByteArray run(const QStringList &arguments, int *exitCode)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        env.insert("MANPATH", dir.filePath("man"));
        env.insert("SYSTEMD_COLORS", "0");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(analyze, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        *exitCode = process.exitCode();
        return process.readAll();
    }

    // The "Overall exposure level" of `systemd-analyze security`, 0.0 (safe) to 10.0.
    double exposure(const QStringList &arguments)
    {
        int exitCode = -1;
        const QByteArray output = run(QStringList{"security", "--offline=yes"} + arguments, &exitCode);
        const auto match = QRegularExpression("Overall exposure level for \\S+: (\\d+\\.\\d)")
                               .match(QString::fromUtf8(output));
        EXPECT_TRUE(match.hasMatch()) << output.toStdString();
        std::printf("systemd-analyze security %s: %s\n", qPrintable(arguments.join(' ')),
                    qPrintable(match.captured(1)));
        return match.hasMatch() ? match.captured(1).toDouble() : 10.0;
    }

    QString analyze;
    QTemporaryDir dir;
    const QDir docs{QStringLiteral(PLOVET_SOURCE_DIR "/docs")};
};

TEST_F(ServiceUnits, SystemdAcceptsTheUserUnits)
{
    const QStringList paths = {copyOf("plovet-record.service"), copyOf("plovet-record-show.service"),
                               dir.filePath("plovet-record-show.timer")};
    ASSERT_TRUE(QFile::copy(docs.filePath("systemd/plovet-record-show.timer"), paths.last()));
    int exitCode = -1;
    const QByteArray output = run(QStringList{"verify", "--user"} + paths, &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

// An instance of the template, as `systemctl enable plovet-record@radio` makes it.
TEST_F(ServiceUnits, SystemdAcceptsTheSystemTemplate)
{
    copyOf("plovet-record@.service");
    int exitCode = -1;
    const QByteArray output = run({"verify", dir.filePath("plovet-record@radio.service")}, &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

// systemd rates a service from 0 (locked down) to 10 (unsafe); up to 4.0 it
// counts as "OK". The system template runs under a dynamic user in a sandbox
// that leaves it the network and its state folder.
TEST_F(ServiceUnits, TheSystemTemplateIsLockedDown)
{
    copyOf("plovet-record@.service");
    EXPECT_LE(exposure({dir.filePath("plovet-record@radio.service")}), 4.0);
    // The user units for the record: a user manager's units cannot drop what the user may do.
    exposure({"--user", copyOf("plovet-record.service")});
    exposure({"--user", copyOf("plovet-record-show.service")});
}

} // namespace
