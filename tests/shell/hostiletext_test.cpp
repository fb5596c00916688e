// Text from strangers driven through every place Plovet shows, prints,
// stores or names something after it: what a station says in its header, its
// titles and its status line, what the directory and playlists say, on to
// the window's labels, status bar and tray tooltip, message and input boxes,
// desktop notifications, the console's lines and JSON, ID3 frames, song file
// names and the log. One table of hostile texts for all of them.

#include "desktopnotifications.h"
#include "eventlog.h"
#include "fakeicyserver.h"
#include "fakenotificationservice.h"
#include "icytext.h"
#include "inifile.h"
#include "outsidetext.h"
#include "playlist.h"
#include "privatebus.h"
#include "qtdialogs.h"
#include "reporter.h"
#include "shelltestsupport.h"
#include "songfilenamer.h"
#include "songtags.h"
#include "stationjson.h"
#include "testutil.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <mpegfile.h>
#include <id3v2tag.h>
#include <tstring.h>

using namespace plovet;
using namespace plovet::test;

namespace {

struct Hostile {
    const char *name;
    QByteArray bytes; // as a station (or the directory, or a file) sends them
    QString keeps;    // what of it must still be seen, as text
};

const QByteArray Long64k = QByteArray(64 * 1024, 'n');

const QList<Hostile> &hostileTexts()
{
    static const QList<Hostile> texts = {
        {"a picture of a device", "<img src=\"/dev/zero\"> Unauthorized", "<img src=\"/dev/zero\"> Unauthorized"},
        {"a link to a local file", "<a href=\"file:///etc/passwd\">Click me</a>",
         "<a href=\"file:///etc/passwd\">Click me</a>"},
        {"terminal title, clear screen, colour (OSC and CSI)", "\x1b]0;owned\x07\x1b[2J\x1b[31mred", "]0;owned"},
        {"C1 controls", "a\xc2\x9b" "2J\xc2\x85" "b\xc2\x90", "2J"},
        {"DEL", "Del\x7f" "ete", "Del ete"},
        {"a right-to-left override", "A\xe2\x80\xae" "gpj.exe", "Agpj.exe"},
        {"isolates and zero-width marks", "\xe2\x81\xa6x\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8b" "y", "xy"},
        {"a leading dash", "-rf --no-preserve-root", "-rf --no-preserve-root"},
        {"a leading dot", ".hidden", ".hidden"},
        {"only dots", "...", "..."},
        {"64 KB", Long64k, "nnnnnnnn"},
        {"markup and controls together", "<b>\x1b[5m<img src=/dev/zero>\xc2\x9b\xe2\x80\xae</b>", "<img src=/dev/zero>"},
    };
    return texts;
}

// Bytes a terminal acts on: C0 controls but the line end, DEL, and the C1
// and bidirectional controls in UTF-8.
bool holdsTerminalControls(const QByteArray &bytes)
{
    return !IsCleanText(QString::fromUtf8(bytes).remove(QLatin1Char('\n')));
}

// What a person sees of a text that Qt may take for markup: a label or
// tooltip shows markup rendered, plain text as it is.
QString asShown(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

void expectShownAsText(const QLabel *label, const QString &what)
{
    SCOPED_TRACE(what.toStdString());
    EXPECT_TRUE(label->textFormat() == Qt::PlainText
                || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        << label->objectName().toStdString() << " may render markup: " << label->text().left(200).toStdString();
    EXPECT_TRUE(IsCleanText(label->text())) << label->objectName().toStdString();
    const QString tip = label->toolTip();
    EXPECT_TRUE(IsCleanText(asShown(tip, Qt::AutoText))) << label->objectName().toStdString();
}

// Entering: every reader of outside text hands on clean text of a bounded
// length, and nothing visible is lost.
TEST(HostileText, EveryEntryPointCleansAndCaps)
{
    for (const Hostile &h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        QStringList entered;
        const QByteArray header = "ICY 200 OK\r\nicy-name:" + h.bytes + "\r\nicy-genre:" + h.bytes + "\r\nicy-url:http://x/"
                                  + h.bytes + "\r\nLocation: " + h.bytes + "\r\n\r\n";
        for (const IcyLine &line : ParseIcyLines(header))
            entered << line.text;
        entered << HeaderField(header, "Location");
        entered << StreamTitlesIn("StreamTitle='" + h.bytes + "';StreamUrl='';");
        const auto status = ParseStatusLine("ICY 401 " + h.bytes + "\r\n\r\n");
        ASSERT_TRUE(status);
        entered << status->text;

        QJsonObject station{{"name", QString::fromUtf8(h.bytes)}, {"url", "http://radio.example/live"},
                            {"tags", QString::fromUtf8(h.bytes)}, {"country", QString::fromUtf8(h.bytes)}};
        const auto stations = parseStationList(QJsonDocument(QJsonArray{station}).toJson());
        ASSERT_TRUE(stations && stations->size() == 1);
        entered << stations->first().name << stations->first().tags << stations->first().country;
        entered << playlistEntries("[playlist]\nFile1=http://radio.example/" + h.bytes + "\n", PlaylistKind::Pls);
        entered << playlistEntries("http://radio.example/" + h.bytes + "\n", PlaylistKind::M3u);

        for (const QString &text : entered) {
            EXPECT_TRUE(IsCleanText(text)) << text.left(200).toStdString();
            EXPECT_LE(text.size(), MaxOutsideAddress);
        }
        EXPECT_LE(stations->first().name.size(), MaxOutsideText);
        EXPECT_TRUE(stations->first().name.contains(h.keeps.left(MaxOutsideText))) << stations->first().name.left(200).toStdString();
        EXPECT_TRUE(status->text.contains(h.keeps.left(MaxOutsideText))) << status->text.left(200).toStdString();
    }
}

class HostileWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.listen());
        WriteIniValue("Preferences", "ShowTipsAtStartup", "0", path("Settings.ini"));
    }

    // Every label of the window, its tooltip, the window title and the tray.
    void expectWindowShowsText(const QString &when)
    {
        for (const QLabel *label : window->findChildren<QLabel *>())
            expectShownAsText(label, when);
        EXPECT_TRUE(IsCleanText(window->windowTitle()));
        const QString tray = window->trayIcon()->toolTip();
        // (Its own lines are the program's: "Plovet", "Recording: …", the title.)
        EXPECT_TRUE(IsCleanText(asShown(tray, Qt::AutoText).remove(QLatin1Char('\n')))) << tray.left(200).toStdString();
    }

    FakeIcyServer server;
};

// The window: a station whose name, genre, home page and titles are hostile,
// then one whose refusal is.
TEST_F(HostileWindowTest, LabelsStatusBarTooltipsAndTrayShowTextAsText)
{
    int n = 0;
    for (const Hostile &h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        // A header holds at most 64 KB: the longest text a station can send there.
        const QByteArray said = h.bytes.left(16 * 1024);
        const QString keeps = h.keeps.left(64);
        ServerScript script;
        script.header = icy::header(8192, QString::fromUtf8(said), QString::fromUtf8(said),
                                    "http://radio.example/" + QString::fromUtf8(said), 128);
        script.body = icy::interleave(icy::audio(20000), 8192, {{0, icy::titleBlock(said.left(4000))}});
        script.closeWhenDone = false;
        server.setScript(script);
        makeWindow();
        window->setStreamAddress(server.address("/live"));
        window->setOutputPath(path(QStringLiteral("shown-%1.mp3").arg(++n)));
        window->btStart_Click();
        ASSERT_TRUE(window->isRunning());
        ASSERT_TRUE(waitUntil([&] { return text("lbStream").contains(keeps); }))
            << text("lbStream").left(200).toStdString();
        window->tmrStats_Timer();
        EXPECT_TRUE(text("lbGenre").contains(keeps));
        const QString tip = window->trayIcon()->toolTip();
        EXPECT_TRUE(asShown(tip, Qt::AutoText).contains(keeps)) << tip.left(200).toStdString();
        expectWindowShowsText("recording");
        window->btStop_Click();

        // A refusal's text reaches the status bar of a run nobody watches.
        ServerScript refusal;
        refusal.header = "ICY 401 " + said + "\r\n\r\n";
        server.setScript(refusal);
        makeWindow({"-u", server.address("/live"), "-f", path(QStringLiteral("refused-%1.mp3").arg(n))});
        window->tmrLaunch_Timer();
        ASSERT_TRUE(waitUntil([&] { return !window->isUnattended(); }));
        window->tmrStats_Timer();
        EXPECT_TRUE(window->statusText().contains(keeps)) << window->statusText().left(200).toStdString();
        expectWindowShowsText("refused");
        window.reset();
    }
}

// The real message and input boxes show what they are given as text: no
// picture is loaded, no link can be clicked.
TEST(HostileText, MessageAndInputBoxesShowPlainTextWithoutLinks)
{
    QtDialogs dialogs(QStringLiteral("Plovet"));
    for (const Hostile &h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        const QString name = CleanOutsideText(QString::fromUtf8(h.bytes)).trimmed();
        const QString text = QLatin1Char('"') + name + QStringLiteral("\" has been added to your favorites!");
        QString shown;
        Qt::TextFormat format = Qt::RichText;
        bool linksOpen = true;
        HangGuard guard(60);
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_TRUE(label);
            shown = label->text();
            format = label->textFormat();
            linksOpen = label->openExternalLinks() && format != Qt::PlainText;
            box->accept();
        });
        dialogs.message(text, MessageIcon::Information, MessageButtons::Ok);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_FALSE(linksOpen);
        EXPECT_EQ(shown, text);

        QTimer::singleShot(0, [&] {
            auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(input);
            int prompts = 0;
            for (const QLabel *label : input->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().left(200).toStdString();
                prompts += label->text().startsWith(QStringLiteral("Please, enter a name")) ? 1 : 0;
            }
            EXPECT_EQ(prompts, 1);
            input->reject();
        });
        dialogs.input(QStringLiteral("Please, enter a name for your favorite:\n\n") + name,
                      QStringLiteral("Add To Favorites"), name);
    }
}

// Desktop notifications take markup in their body: the text arrives
// escaped, so the desktop shows it as it is.
TEST(HostileText, NotificationsShowTheTextAsItIs)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address(), true));
    DesktopNotifications notifications("Plovet", QDBusConnection::connectToBus(bus.address(), "hostile"));
    for (const Hostile &h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        const QString reason = CleanOutsideText(QString::fromUtf8(h.bytes)).trimmed();
        service.received.clear();
        notifications.recordingFailed(reason);
        ASSERT_TRUE(waitUntil([&] { return !service.received.isEmpty(); }));
        QTextDocument shown;
        shown.setHtml(service.received.last().body);
        // (Markup shows runs of blanks as one.)
        EXPECT_TRUE(shown.toPlainText().simplified().contains(reason.left(64).simplified()))
            << service.received.last().body.left(200).toStdString();
        EXPECT_TRUE(IsCleanText(shown.toPlainText()));
    }
}

QByteArray readBack(std::FILE *file)
{
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

// The console prints the raw texts as they would come from a caller that
// forgot to clean them: still nothing reaches the terminal but text.
TEST(HostileText, ConsoleLinesAndJsonHoldNoControls)
{
    for (const Hostile &h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        const QString raw = QString::fromUtf8(h.bytes);
        for (const Reporter::Form form : {Reporter::Form::Lines, Reporter::Form::Json, Reporter::Form::Terminal}) {
            std::FILE *out = std::tmpfile();
            std::FILE *err = std::tmpfile();
            ASSERT_TRUE(out && err);
            {
                Reporter reporter(form, out, err);
                reporter.event(raw, QStringLiteral("station"), raw, {{"name", raw}, {"list", QJsonArray{raw}}});
                reporter.status(raw);
                reporter.event(raw, QStringLiteral("error"), raw, {{"reason", raw}});
            }
            const QByteArray printed = readBack(out);
            const QByteArray errors = readBack(err);
            std::fclose(out);
            std::fclose(err);
            QByteArray text = printed;
            if (form == Reporter::Form::Terminal)
                text.replace("\r\x1b[K", ""); // the status line's own rewriting
            EXPECT_FALSE(holdsTerminalControls(text)) << printed.left(300).toStdString();
            EXPECT_FALSE(holdsTerminalControls(errors)) << errors.left(300).toStdString();
            if (form != Reporter::Form::Json)
                EXPECT_TRUE(QString::fromUtf8(printed).contains(h.keeps.left(64))) << printed.left(300).toStdString();
            if (form == Reporter::Form::Json) {
                EXPECT_TRUE(printed.contains("\"station\""));
                for (const QByteArray &line : printed.trimmed().split('\n')) {
                    QJsonParseError error;
                    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
                    ASSERT_EQ(error.error, QJsonParseError::NoError) << line.left(300).toStdString();
                    bool kept = false;
                    for (const QJsonValue &value : doc.object()) {
                        if (value.isString()) {
                            EXPECT_TRUE(IsCleanText(value.toString()));
                            kept = kept || value.toString().contains(h.keeps.left(64));
                        }
                    }
                    EXPECT_TRUE(kept) << line.left(300).toStdString();
                    EXPECT_FALSE(line.contains("\\u00")) << line.left(300).toStdString();
                }
            }
        }
    }
}

// What lands on disk: the tag's frames, the song file's name, the log line.
TEST(HostileText, TagsFileNamesAndTheLogHoldNoControls)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SongFileNamer namer(dir.filePath("songs"), [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4)); });
    ASSERT_TRUE(namer.ensureFolder());
    EventLog log("Plovet", dir.filePath("state/plovet.log"));
    int n = 0;
    for (const Hostile &h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        const QString raw = QString::fromUtf8(h.bytes);

        SongTagFields fields;
        SplitStreamTitle(raw + QStringLiteral(" - ") + raw, fields.artist, fields.title);
        fields.album = raw;
        fields.genre = raw;
        const QString mp3 = dir.filePath(QStringLiteral("tagged-%1.mp3").arg(++n));
        ASSERT_TRUE(writeFile(mp3, RenderSongTag(fields) + icy::audio(4000)));
        TagLib::MPEG::File file(QFile::encodeName(mp3).constData());
        ASSERT_TRUE(file.isValid() && file.ID3v2Tag());
        const TagLib::ID3v2::FrameList frames = file.ID3v2Tag()->frameList();
        EXPECT_EQ(frames.size(), 4u);
        for (const TagLib::ID3v2::Frame *frame : frames) {
            const QString value = QString::fromStdString(frame->toString().to8Bit(true));
            EXPECT_TRUE(IsCleanText(value)) << frame->frameID().data() << ": " << value.left(200).toStdString();
            EXPECT_TRUE(value.contains(h.keeps.left(64).trimmed())) << value.left(200).toStdString();
        }

        for (const QString &title : {raw, CleanOutsideText(raw).trimmed()}) {
            const QString path = namer.nextPath(title, QStringLiteral("mp3"));
            const QString name = QFileInfo(path).fileName();
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(name.startsWith('.') || name.startsWith('-') || name.startsWith(' ')) << name.toStdString();
            EXPECT_TRUE(IsCleanText(name)) << name.left(200).toStdString();
            EXPECT_LE(QFile::encodeName(name).size(), 255);
            EXPECT_TRUE(writeFile(path, "x")) << path.left(300).toStdString();
        }

        QFile::remove(log.path());
        ASSERT_TRUE(log.write(QStringLiteral("title"), raw));
        const QByteArray line = readFile(log.path());
        EXPECT_EQ(line.count('\n'), 1);
        EXPECT_TRUE(line.endsWith('\n'));
        EXPECT_FALSE(holdsTerminalControls(line)) << line.left(300).toStdString();
    }
}

} // namespace
