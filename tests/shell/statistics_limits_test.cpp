// The statistics tick and the limit tick, fed with prepared figures, and
// the limits ending a real recording.

#include "artwork.h"
#include "fakeicyserver.h"
#include "shelltestsupport.h"
#include "testutil.h"

#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

using namespace plovet;
using namespace plovet::test;

namespace {

class StatisticsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        makeWindow();
    }
    QString tooltip(const char *name) const { return child<QLabel>(name)->toolTip(); }
};

// The cases run in order on one window, so a state that keeps the text is checked against the row
// above it: ResolvingHost and Error follow Connected and stay "Connected", and the closing Closed
// row shows that Idle is still reached afterwards.
TEST_F(StatisticsTest, StatusFromTheSocketState)
{
    struct Case {
        StreamSocket::State state;
        const char *status;
    };
    // Other states leave the text as it was.
    const Case cases[] = {{StreamSocket::Closed, "Status: Idle"},
                          {StreamSocket::Connecting, "Status: Connecting..."},
                          {StreamSocket::PeerClosing, "Status: Connecting..."},
                          {StreamSocket::Connected, "Status: Connected"},
                          {StreamSocket::ResolvingHost, "Status: Connected"},
                          {StreamSocket::Error, "Status: Connected"},
                          {StreamSocket::Closed, "Status: Idle"}};
    for (const Case &c : cases) {
        window->showStatistics({c.state, 0, 0});
        EXPECT_EQ(window->statusText(), c.status) << c.state;
    }
}

TEST_F(StatisticsTest, StoredSizeAndPlayingTime)
{
    struct Case {
        double bytes;
        qint32 bitRate;
        const char *store;
    };
    // At 128 kbps the stream is 16000 bytes a second, so 1048576 bytes is 65.5 s, shown rounded as
    // 0:01:06; at 8 kbps, 1024 bytes is 1.024 s. Sizes switch from KB to MB at 950000 bytes:
    // 949999/1024 gives 927.73 KB, and 950000/1048576 gives 0.91 MB.
    const Case cases[] = {
        {0, 0, "0 KB / 0:00:00 minutes."},
        {949999, 0, "927.73 KB / 0:00:00 minutes."},
        {950000, 0, "0.91 MB / 0:00:00 minutes."},
        {1048576, 128, "1 MB / 0:01:06 minutes."},
        // No bit rate: the time keeps the last one that could be worked out.
        {2097152, 0, "2 MB / 0:01:06 minutes."},
        {16000.0 * 3599, 128, "54.92 MB / 0:59:59 minutes."},
        {16000.0 * 36000, 128, "549.32 MB / 10:00:00 minutes."},
        {1024, 8, "1 KB / 0:00:01 minutes."},
    };
    for (const Case &c : cases) {
        window->showStatistics({StreamSocket::Connected, c.bytes, c.bitRate});
        EXPECT_EQ(text("lbStore"), c.store) << c.bytes;
    }
}

TEST_F(StatisticsTest, BitRateAndQualityClasses)
{
    // No bit rate yet: nothing changes.
    window->showStatistics({StreamSocket::Connected, 1000, 0});
    EXPECT_EQ(text("lbBitrate"), "[Unknown]");
    EXPECT_EQ(tooltip("QualityIndicator"), "Quality Indicator: Unknown");

    struct Case {
        qint32 bitRate;
        const char *tooltip;
        int picture;
    };
    // The bounds are 96 and below for Low, 97 to 160 for Average and 161 to 320 for High. The 24
    // row sets Low just before 321, so the 321 row proves that the indicator stays unchanged
    // rather than falling to some default, while the label still shows 321 Kbps.
    const Case cases[] = {{96, "Quality Indicator: Low", 1},     {97, "Quality Indicator: Average", 2},
                          {160, "Quality Indicator: Average", 2}, {161, "Quality Indicator: High", 3},
                          {320, "Quality Indicator: High", 3},    {24, "Quality Indicator: Low", 1},
                          // Above 320 the indicator keeps what it showed.
                          {321, "Quality Indicator: Low", 1}};
    for (const Case &c : cases) {
        window->showStatistics({StreamSocket::Connected, 1000, c.bitRate});
        EXPECT_EQ(text("lbBitrate"), QStringLiteral("%1 Kbps").arg(c.bitRate));
        EXPECT_EQ(tooltip("QualityIndicator"), c.tooltip) << c.bitRate;
        EXPECT_EQ(child<QLabel>("QualityIndicator")->pixmap().toImage(),
                  artwork::qualityPicture(c.picture).toImage())
            << c.bitRate;
    }
    // A station without a bit rate keeps the last one shown.
    window->showStatistics({StreamSocket::Connected, 1000, 0});
    EXPECT_EQ(text("lbBitrate"), "321 Kbps");
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    // The filter is installed on the widget for the counter's whole life, and it is not removed;
    // the window and its widgets must outlive the counters.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint reach the widget, so counting does not change what is
        // drawn.
        return false;
    }
};

// Lets every update that waits be painted.
void paintWaitingUpdates()
{
    // Fifty milliseconds of event loop let pending update() calls become paint events before the
    // counters are read.
    QTest::qWait(50);
}

TEST_F(StatisticsTest, OnlyTheFiguresThatChangedArePaintedAgain)
{
    // The four named figures are compared only in the GetStream2 view, and they must be on screen
    // to receive paints.
    window->ChangeViewMode(QStringLiteral("GetStream2"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    // The test gives the figures; the window's own clock would show the
    // idle recorder's in between.
    window->findChild<QTimer *>(QStringLiteral("tmrStats"))->stop();
    // 960000 bytes at 128 kbps is one minute of audio. It is shown once before the counters are
    // installed, so only later changes are counted.
    const RecordingFigures second{StreamSocket::Connected, 16000.0 * 60, 128};
    window->showStatistics(second);
    paintWaitingUpdates();

    const char *names[] = {"StatusBarStatus", "lbStore", "lbBitrate", "QualityIndicator"};
    std::map<std::string, std::unique_ptr<PaintCounter>> counters;
    for (const char *name : names)
        counters[name] = std::make_unique<PaintCounter>(child<QWidget>(name));

    // The same figures a second later, as a paused stream gives them.
    window->showStatistics(second);
    paintWaitingUpdates();
    for (const char *name : names)
        EXPECT_EQ(counters[name]->paints, 0) << name;

    // One more second of audio: the stored size and time change, nothing else.
    const QString before = text("lbStore");
    // 61 seconds' worth changes the time text, while the status, bit rate and quality class stay
    // the same as before.
    window->showStatistics({StreamSocket::Connected, 16000.0 * 61, 128});
    paintWaitingUpdates();
    EXPECT_NE(text("lbStore"), before);
    EXPECT_GT(counters["lbStore"]->paints, 0);
    EXPECT_EQ(counters["StatusBarStatus"]->paints, 0);
    EXPECT_EQ(counters["QualityIndicator"]->paints, 0);
}

TEST_F(StatisticsTest, TheClockRestsWhileTheWindowCannotBeSeen)
{
    auto *clock = window->findChild<QTimer *>(QStringLiteral("tmrStats"));
    ASSERT_NE(clock, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The clock follows the exposure once the window has taken it in.
    QCoreApplication::processEvents();
    EXPECT_TRUE(clock->isActive());

    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(clock->isActive());
    // Shown again: the figures catch up at once and the clock goes on.
    window->showStatistics({StreamSocket::Connected, 1000, 0});
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(clock->isActive());
    EXPECT_EQ(text("StatusBarStatus"), "Status: Idle");

    // Hiding stops the clock just as minimizing does.
    window->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(clock->isActive());
}

// The limits end a real recording through Cancel.
class LimitTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.listen());
        ServerScript script;
        // The script serves 2048-byte packets every 20 ms without end, up to 4 MiB of audio, which
        // is far more than any limit used here.
        script.header = icy::header(0);
        script.endless = true;
        script.endlessPacket = 2048;
        script.pauseMs = 20;
        script.endlessAudioLimit = 4 * 1024 * 1024;
        server.setScript(script);
        makeWindow();
        window->setStreamAddress(server.address());
        window->setOutputPath(path("limit.mp3"));
    }

    // Each limit option is chosen the way a click does it: the radio button is checked, the prompt
    // is answered with the queued value, and the mouse-up handler reads that value. An empty
    // message list afterwards means the value was accepted and not rejected with a box.
    void chooseLimit(const char *option, const QString &value)
    {
        dialogs.messages.clear();
        child<QRadioButton>(option)->setChecked(true);
        dialogs.inputs.push_back(value);
        if (qstrcmp(option, "stopAfterXMinutes") == 0)
            window->stopAfterXMinutes_MouseUp();
        else
            window->stopAfterXMB_MouseUp();
        ASSERT_TRUE(dialogs.messages.isEmpty());
    }

    // A limit arms the one-second limit timer as soon as the recording starts; the NeverStop test
    // shows that no timer is armed without a limit.
    void start()
    {
        window->btStart_Click();
        ASSERT_TRUE(window->isRunning());
        ASSERT_TRUE(window->limitTimer()->isActive());
        EXPECT_EQ(window->limitTimer()->interval(), 1000);
    }

    // An ended recording leaves the window in the GetStream view with toolbar button 5 enabled
    // again, as it is when idle.
    void expectEnded()
    {
        EXPECT_FALSE(window->isRunning());
        EXPECT_FALSE(window->limitTimer()->isActive());
        EXPECT_EQ(window->currentViewMode(), "GetStream");
        EXPECT_TRUE(window->toolbarButton(5)->isEnabled());
    }

    FakeIcyServer server;
};

TEST_F(LimitTest, MinutesCountSecondsFromTheStart)
{
    struct Case {
        const char *minutes;
        qint64 lastSecondBefore;
    };
    // Minutes become seconds from the start: 1 gives 60, 0.5 gives 30 and 2.5 gives 150. Every
    // earlier second must leave the recording running.
    const Case cases[] = {{"1", 59}, {"0.5", 29}, {"2.5", 149}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        chooseLimit("stopAfterXMinutes", c.minutes);
        const qint64 startMs = nowMs;
        start();
        for (qint64 second = 1; second <= c.lastSecondBefore; ++second) {
            // The tick reads the time the test sets in nowMs, so each step is exactly one second
            // after startMs.
            nowMs = startMs + second * 1000;
            window->StopRecordingAfter_Timer();
            ASSERT_TRUE(window->isRunning()) << second;
        }
        // After the last tick that keeps running, the count equals the whole seconds since the
        // start, for example 59 for a one-minute limit.
        EXPECT_EQ(window->minutesReceivedSoFar(), c.lastSecondBefore);
        nowMs = startMs + (c.lastSecondBefore + 1) * 1000;
        window->StopRecordingAfter_Timer();
        expectEnded();
        // Moving the time on keeps the next case's start apart from this case's end.
        nowMs += 10000;
    }
}

TEST_F(LimitTest, AMinuteTickThatComesLateCountsTheTimeThatPassed)
{
    chooseLimit("stopAfterXMinutes", "1");
    const qint64 startMs = nowMs;
    start();
    nowMs = startMs + 1000;
    window->StopRecordingAfter_Timer();
    ASSERT_TRUE(window->isRunning());
    // Here only one tick comes between second 1 and second 61, and the limit still ends on the
    // time that has passed, not on the number of ticks.
    nowMs = startMs + 61000; // the event loop was busy for a minute
    window->StopRecordingAfter_Timer();
    expectEnded();
}

TEST_F(LimitTest, MegabytesCountTheWholeRecording)
{
    chooseLimit("stopAfterXMB", "10");
    start();
    // 10 MB is 10485760 bytes. 10480517 bytes is just under 9.995 MB and shows as 9.99, while one
    // byte more reaches 9.995 and rounds to 10.00, which is enough to end.
    window->checkLimits(10480517); // 9.99 MB
    ASSERT_TRUE(window->isRunning());
    window->checkLimits(10480518); // 9.995 MB rounds to 10.00
    expectEnded();
}

TEST_F(LimitTest, TheRealTimerEndsTheRecordingAtTheMegabyteLimit)
{
    chooseLimit("stopAfterXMB", "0.05");
    start();
    // The recorder stops at the limit itself; the window follows.
    ASSERT_TRUE(waitUntil([&] { return window->currentViewMode() == "GetStream"; }, 20000));
    expectEnded();
    const QByteArray file = readAudio(path("limit.mp3"));
    // 0.05 × 1048576 = 52428.8, so the file holds 52429 bytes, and they are the first bytes the
    // server sent.
    EXPECT_EQ(file.size(), 52429); // exactly 0.05 MB
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
}

TEST_F(LimitTest, ALimitWithoutAUsableValueNeverEnds)
{
    // Selected with the keyboard: no prompt, no value.
    child<QRadioButton>("stopAfterXMinutes")->setChecked(true);
    start();
    // A whole hour passes without a value to compare against, and the recording still runs until
    // Stop.
    nowMs += 3600 * 1000;
    window->StopRecordingAfter_Timer();
    EXPECT_TRUE(window->isRunning());
    window->btStop_Click();
    expectEnded();
}

TEST_F(LimitTest, NeverStopArmsNoTimer)
{
    window->btStart_Click();
    ASSERT_TRUE(window->isRunning());
    EXPECT_FALSE(window->limitTimer()->isActive());
    window->btStop_Click();
}

} // namespace
