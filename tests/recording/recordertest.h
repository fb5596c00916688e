#pragma once
// What the recorder's tests share: a Recorder writing into a temporary
// folder, with scripted dialogs, a clock that stands at 5 March 2006, 14:07,
// and a station on 127.0.0.1.

#include "fakeicyserver.h"
#include "recorder.h"
#include "scripteddialogs.h"
#include "testutil.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plovet::test {

class RecorderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        recorder.setClock([] { return QDateTime(QDate(2006, 3, 5), QTime(14, 7)); });
        // The songs of these tests last a fraction of a second: each gets
        // its file (the faults tests keep the default minimum).
        recorder.setMinimumSongSeconds(0);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Records from the server until the recording ends by itself.
    bool recordUntilEnd(const QString &output)
    {
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        recorder.setOutputPath(output);
        recorder.resetForNewRecording();
        if (!recorder.StartGettingStream())
            return false;
        return waitUntil([&] { return !recorder.isRunning(); }, 60000);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FakeIcyServer server;
    Recorder recorder{dir.path(), dialogs};
};

} // namespace plovet::test
