// Song files: their names, their extension, their tags, and the partial
// first song, on real files; the recorder parts against a real ICY server
// on 127.0.0.1.

#include "audioformat.h"
#include "audioframes.h"
#include "recordertest.h"
#include "songfilenamer.h"
#include "songtags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <id3v2frame.h>
#include <id3v2header.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <textidentificationframe.h>

using namespace plovet;
using namespace plovet::test;

namespace {

const QDateTime Clock(QDate(2006, 3, 5), QTime(14, 7));
const QString Stamp = QStringLiteral(" (05-03-2006 @ 14-07)");

// Points HOME and the XDG configuration at a temporary folder, so that the
// default song folder lies there, and puts them back afterwards.
class TemporaryHome {
public:
    TemporaryHome()
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/.config").toUtf8());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString path() const { return dir.path(); }
    QTemporaryDir dir;

private:
    QByteArray m_home, m_config;
    bool m_hadConfig;
};

bool touch(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(content) == content.size();
}

// What TagLib reads back from a file, and the bytes after the tag.
struct ReadBack {
    bool hasTag = false;
    int version = 0;
    bool allUtf8 = true;
    QString artist, title, album, genre, date, woas;
    QByteArray audio;
};

QString frameText(const TagLib::ID3v2::Tag &tag, const char *id)
{
    const auto &frames = tag.frameListMap()[id];
    return frames.isEmpty() ? QString() : QString::fromStdString(frames.front()->toString().to8Bit(true));
}

ReadBack readBack(const QString &path)
{
    ReadBack r;
    const QByteArray bytes = readFile(path);
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    TagLib::ID3v2::Tag *tag = file.hasID3v2Tag() ? file.ID3v2Tag() : nullptr;
    if (!tag) {
        r.audio = bytes;
        return r;
    }
    r.hasTag = true;
    r.version = static_cast<int>(tag->header()->majorVersion());
    for (const TagLib::ID3v2::Frame *frame : tag->frameList())
        if (const auto *text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame *>(frame))
            r.allUtf8 = r.allUtf8 && text->textEncoding() == TagLib::String::UTF8;
    r.artist = frameText(*tag, "TPE1");
    r.title = frameText(*tag, "TIT2");
    r.album = frameText(*tag, "TALB");
    r.genre = frameText(*tag, "TCON");
    r.date = frameText(*tag, "TDRC");
    r.woas = frameText(*tag, "WOAS");
    r.audio = bytes.mid(static_cast<qsizetype>(tag->header()->completeTagSize()));
    return r;
}

} // namespace

// ---------------------------------------------------------------- formats

TEST(AudioFormat, ExtensionFromContentType)
{
    struct Case {
        QString contentType;
        QString extension;
        bool tagged;
    } cases[] = {
        {"audio/mpeg", "mp3", true},
        {"Audio/MPEG; charset=UTF-8", "mp3", true},
        {"audio/aac", "aac", true},
        {"audio/aacp", "aac", true},
        {" AUDIO/AACP ;codecs=mp4a", "aac", true},
        {"audio/ogg", "ogg", false},
        {"application/ogg", "ogg", false},
        {"application/OGG; charset=binary", "ogg", false},
        {"audio/opus", "opus", false},
        {"", "mp3", true},
        {"text/html", "mp3", true},
        {"audio/mpegurl", "mp3", true},
        {"audio/aac-something", "mp3", true},
    };
    for (const Case &c : cases) {
        const AudioFormat format = AudioFormatFromContentType(c.contentType);
        EXPECT_EQ(FileExtension(format), c.extension) << c.contentType.toStdString();
        EXPECT_EQ(TakesId3Tag(format), c.tagged) << c.contentType.toStdString();
    }
}

// ------------------------------------------------------------------ names

class SongFileNamerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.dir.isValid()); }
    QString folder() const { return home.path() + "/Songs"; }
    SongFileNamer namer() const { return SongFileNamer(folder(), [] { return Clock; }); }
    TemporaryHome home;
};

TEST_F(SongFileNamerTest, NamesFromTitles)
{
    struct Case {
        QString title;
        QString extension;
        QString name;
    } cases[] = {
        {"AC/DC - T.N.T.", "mp3", "ACDC - T.N.T..mp3"},
        {"Artist: Song <Live>", "mp3", "Artist Song Live.mp3"},
        {"a\\b*c|d\"e", "aac", "abcde.aac"},
        {"", "mp3", "Unknown title.mp3"},
        {"   ", "ogg", "Unknown title.ogg"},
        {"/<>:", "aac", "Unknown title.aac"},
        // Never a hidden file, never a name that reads as an option.
        {"../../etc/passwd", "mp3", "etcpasswd.mp3"},
        {"-rf --no-preserve-root", "mp3", "rf --no-preserve-root.mp3"},
        {" - .hidden", "mp3", "hidden.mp3"},
        {"..", "opus", "Unknown title.opus"},
        // Hidden characters: a right-to-left override would show "Aexe.jpg".
        {QString("A") + QChar(0x202e) + "gpj.exe", "mp3", "Agpj.exe.mp3"},
        {QString("a") + QChar(0x9b) + "b" + QChar(0x7f) + "c" + QChar(0x1b) + "d", "mp3", "a b c d.mp3"},
        {QString(QChar(0x200b)) + QChar(0x2066), "flac", "Unknown title.flac"},
        {QString("nul") + QChar(0) + "byte", "mp3", "nulbyte.mp3"},
        {"Beyonc\u00e9 - D\u00e9j\u00e0 Vu", "opus", "Beyonc\u00e9 - D\u00e9j\u00e0 Vu.opus"},
    };
    const SongFileNamer n = namer();
    ASSERT_TRUE(n.ensureFolder());
    for (const Case &c : cases) {
        const QString path = n.nextPath(c.title, c.extension);
        EXPECT_EQ(path.toStdString(), (folder() + "/" + c.name).toStdString());
        EXPECT_TRUE(touch(path)) << path.toStdString(); // the file system takes it
    }
}

TEST_F(SongFileNamerTest, RepeatedTitlesNeverReuseAName)
{
    const SongFileNamer n = namer();
    ASSERT_TRUE(n.ensureFolder());
    const QStringList expected = {
        "Song.mp3",
        "Song" + Stamp + ".mp3",
        "Song" + Stamp + " (2).mp3",
        "Song" + Stamp + " (3).mp3",
        "Song" + Stamp + " (4).mp3",
    };
    for (const QString &name : expected) {
        const QString path = n.nextPath("Song", "mp3");
        EXPECT_EQ(path, folder() + "/" + name);
        ASSERT_TRUE(touch(path, name.toUtf8()));
    }
    // Every earlier file still holds what it was given.
    for (const QString &name : expected)
        EXPECT_EQ(readFile(folder() + "/" + name), name.toUtf8());

    // A folder or a dangling link of that name is taken as well.
    ASSERT_TRUE(QDir().mkpath(folder() + "/Dir.mp3"));
    EXPECT_EQ(n.nextPath("Dir", "mp3"), folder() + "/Dir" + Stamp + ".mp3");
    ASSERT_TRUE(QFile::link(home.path() + "/nowhere", folder() + "/Link.mp3"));
    EXPECT_EQ(n.nextPath("Link", "mp3"), folder() + "/Link" + Stamp + ".mp3");
}

TEST_F(SongFileNamerTest, LongTitlesFitTheFileSystemWhateverTheirCharacters)
{
    const QString note = QString::fromUcs4(U"\U0001F3B5");
    const struct Case {
        const char *what;
        QString title;
    } cases[] = {
        {"ASCII", QString(300, QChar(u'a'))},
        {"two-byte", QString(300, QChar(u'\u00e9'))},
        {"three-byte", QString(200, QChar(u'\u65e5'))},
        {"four-byte", note.repeated(100)},
        {"232 bytes", QString(232, QChar(u'b'))}, // plain name fits, dated name would not
        {"mixed", "x" + note.repeated(63) + QString(10, QChar(u'\u00e9'))},
    };
    const SongFileNamer n = namer();
    ASSERT_TRUE(n.ensureFolder());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The plain name, the dated one and numbered ones: all made for real.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QString path = n.nextPath(c.title, "mp3");
            ASSERT_FALSE(path.isEmpty());
            const QString name = QFileInfo(path).fileName();
            const QByteArray utf8 = name.toUtf8();
            const int suffixBytes = attempt == 0 ? 4 : attempt == 1 ? 25 : 29;
            EXPECT_LE(utf8.size(), 255);
            if (c.title.toUtf8().size() + suffixBytes > 255)
                EXPECT_GE(utf8.size(), 252) << "cut more than one character too many";
            else
                EXPECT_EQ(name.left(c.title.size()), c.title) << "a title that fits is not cut";
            EXPECT_EQ(QString::fromUtf8(utf8), name);
            EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
            EXPECT_FALSE(name.back().isHighSurrogate());
            const QString kept = name.left(name.indexOf(attempt == 0 ? ".mp3" : " ("));
            EXPECT_TRUE(c.title.startsWith(kept)) << "the title is cut, nothing else";
            if (attempt > 0)
                EXPECT_TRUE(name.contains(Stamp));
            if (attempt > 1)
                EXPECT_TRUE(name.endsWith(QStringLiteral(" (%1).mp3").arg(attempt)));
            ASSERT_TRUE(touch(path)) << "the file system refused " << utf8.size() << " bytes";
        }
    }
    EXPECT_EQ(QFileInfo(n.nextPath(QString(200, QChar(u'c')), "mp3")).fileName(), QString(200, QChar(u'c')) + ".mp3");
}

TEST_F(SongFileNamerTest, EmptyAndRelativeLocationsMeanTheMusicFolder)
{
    const QString music = home.path() + "/Music/Plovet";
    struct Case {
        QString location;
        QString folder;
    } cases[] = {
        {"", music},
        {"   ", music},
        {"Songs", music},
        {"./Songs", music},
        {"../Songs", music},
        {"~", home.path()},
        {"~/Radio/Jazz", home.path() + "/Radio/Jazz"},
        {home.path() + "/elsewhere/", home.path() + "/elsewhere"},
        {"/srv/music", "/srv/music"},
    };
    EXPECT_EQ(DefaultSongFolder(), music);
    for (const Case &c : cases)
        EXPECT_EQ(SongFolderFor(c.location), c.folder) << c.location.toStdString();

    // The default folder is made, with every level, when the first song comes.
    EXPECT_FALSE(QFileInfo::exists(music));
    const SongFileNamer n("", [] { return Clock; });
    ASSERT_TRUE(n.ensureFolder());
    EXPECT_TRUE(QFileInfo(music).isDir());
    EXPECT_EQ(n.nextPath("Song", "mp3"), music + "/Song.mp3");

    // The music folder is the one the desktop's user folders name.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.config"));
    QFile dirs(home.path() + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    dirs.close();
    EXPECT_EQ(DefaultSongFolder(), home.path() + "/Musik/Plovet");
    EXPECT_EQ(SongFolderFor(""), home.path() + "/Musik/Plovet");
}

TEST_F(SongFileNamerTest, MissingFoldersAreMadeAndAFileIsNoFolder)
{
    const SongFileNamer nested(home.path() + "/a/b/c", [] { return Clock; });
    ASSERT_TRUE(nested.ensureFolder());
    EXPECT_TRUE(QFileInfo(home.path() + "/a/b/c").isDir());

    ASSERT_TRUE(touch(home.path() + "/plain"));
    const SongFileNamer onAFile(home.path() + "/plain", [] { return Clock; });
    EXPECT_FALSE(onAFile.ensureFolder());
    EXPECT_EQ(readFile(home.path() + "/plain"), "x");
}

TEST_F(SongFileNamerTest, FallbackNamesArePlainAscii)
{
    const SongFileNamer n = namer();
    ASSERT_TRUE(n.ensureFolder());
    struct Case {
        QString title;
        QString name;
    } cases[] = {
        {"Caf\u00e9: \u00bfQu\u00e9? - Ni\u00f1o", "Caf Qu - Nio.mp3"},
        {"\u65e5\u672c", "Song.mp3"},
        {"...hidden", "hidden.mp3"},
        {"A & B (Remix)!", "A & B (Remix)!.mp3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(n.fallbackPath(c.title, "mp3"), folder() + "/" + c.name) << c.title.toStdString();
    ASSERT_TRUE(touch(folder() + "/Song.mp3"));
    EXPECT_EQ(n.fallbackPath("\u65e5\u672c", "mp3"), folder() + "/Song" + Stamp + ".mp3");
}

// ------------------------------------------------------------------- tags

TEST(SongTags, ArtistAndTitleSplitAtTheFirstDash)
{
    struct Case {
        QString streamTitle, artist, title;
    } cases[] = {
        {"Artist - Song", "Artist", "Song"},
        {"A - B - C", "A", "B - C"},
        {"Jay-Z - 99 Problems", "Jay-Z", "99 Problems"},
        {"Only a title", "", "Only a title"},
        {"Hyphen-ated", "", "Hyphen-ated"},
        {" - Song", "", "Song"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        QString artist = "stale", title = "stale";
        SplitStreamTitle(c.streamTitle, artist, title);
        EXPECT_EQ(artist, c.artist) << c.streamTitle.toStdString();
        EXPECT_EQ(title, c.title) << c.streamTitle.toStdString();
    }
}

TEST(SongTags, AddressWithoutCredentials)
{
    EXPECT_EQ(AddressForTag("http://user:secret@radio.example:8000/live"), "http://radio.example:8000/live");
    EXPECT_EQ(AddressForTag("http://radio.example/str\u00f6m"), "http://radio.example/str%C3%B6m");
    EXPECT_EQ(AddressForTag(""), "");
}

TEST(SongTags, RoundTripOnARealMp3)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.mp3");
    QProcess make;
    make.start(ffmpeg, {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a",
                        "libmp3lame", "-b:a", "64k", "-id3v2_version", "0", "-write_xing", "0", plain});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    const QByteArray mp3 = readFile(plain);
    ASSERT_GT(mp3.size(), 10000);

    SongTagFields fields;
    fields.artist = "Beyonc\u00e9";
    fields.title = "D\u00e9j\u00e0 Vu \u2014 \u65e5\u672c";
    fields.album = "Radio Caf\u00e9 M\u00fcnchen";
    fields.genre = "Cha\u00e2bi";
    fields.recorded = Clock;
    fields.stationUrl = AddressForTag("http://radio.example:8000/live");
    const QByteArray tag = RenderSongTag(fields);
    ASSERT_TRUE(tag.startsWith("ID3\x04"));

    const QString tagged = dir.filePath("tagged.mp3");
    ASSERT_TRUE(touch(tagged, tag + mp3));
    const ReadBack r = readBack(tagged);
    ASSERT_TRUE(r.hasTag);
    EXPECT_EQ(r.version, 4);
    EXPECT_TRUE(r.allUtf8);
    EXPECT_EQ(r.artist, fields.artist);
    EXPECT_EQ(r.title, fields.title);
    EXPECT_EQ(r.album, fields.album);
    EXPECT_EQ(r.genre, fields.genre);
    EXPECT_EQ(r.date, "2006-03-05T14:07:00");
    EXPECT_EQ(r.woas, "http://radio.example:8000/live");
    EXPECT_TRUE(r.audio == mp3) << "what follows the tag is the audio, byte for byte";

    // A decoder reads past the tag without complaint.
    QProcess decode;
    decode.start(ffmpeg, {"-nostdin", "-v", "error", "-i", tagged, "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForFinished(60000));
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_EQ(decode.readAllStandardError().trimmed(), "");
}

// --------------------------------------------------------- the recorder

namespace {

class SongRecordingTest : public RecorderFixture {
protected:
    static QByteArray header(const QByteArray &contentType)
    {
        QByteArray h = icy::header(8192, "Radio Caf\u00e9", "Chanson");
        h.replace("content-type:audio/mpeg", "Content-Type: " + contentType);
        return h;
    }

    static ServerScript script(const QByteArray &header, const QByteArray &body)
    {
        ServerScript s;
        s.header = header;
        s.body = body;
        return s;
    }
};

constexpr int Interval = 8192;

// Where the song whose title comes in block `block` begins in the audio:
// the block follows interval `block`.
qint64 songStartAfterBlock(int block)
{
    return qint64(block + 1) * Interval;
}

// The recording split in the stream loses and doubles nothing: the buffer
// file (when given) and the song files' audio laid end to end are exactly
// the tail of `audio` they cover, all of it with a buffer file. Each song
// file begins at its title's block or at the first frame within the cut
// search after it.
void expectSplitExactly(const QByteArray &audio, const QByteArray *buffer, const QByteArrayList &songs,
                        const QList<qint64> &titleStarts)
{
    ASSERT_EQ(songs.size(), titleStarts.size());
    QByteArray recorded;
    for (const QByteArray &song : songs)
        recorded += song;
    if (buffer)
        recorded.prepend(*buffer);
    ASSERT_LE(recorded.size(), audio.size());
    const qint64 first = audio.size() - recorded.size();
    if (buffer)
        EXPECT_EQ(first, 0) << "audio before the first song is missing";
    EXPECT_TRUE(recorded == audio.mid(first)) << "the files are not the broadcast";
    qint64 offset = first + (buffer ? buffer->size() : 0);
    for (qsizetype i = 0; i < songs.size(); ++i) {
        EXPECT_GE(offset, titleStarts[i]) << "song " << i;
        EXPECT_LE(offset, titleStarts[i] + MaxFrameCutSearch) << "song " << i;
        offset += songs[i].size();
    }
}

} // namespace

TEST_F(SongRecordingTest, SongFilesAreTaggedNamedAfterTheStreamAndNeverReplaced)
{
    const QString songs = path("Songs"); // missing: made at the first song
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    recorder.setWriteTags(true);

    const QByteArray one = "Beyonc\u00e9 - D\u00e9j\u00e0 Vu", two = "\u00c7a Band - \u00c7a va - Live";
    // Three titles cycling within one clock minute on one connection (an
    // empty one, as during adverts, among them). Each title comes again in
    // the block after it, as stations repeat it; a repeat is no new song.
    const QByteArray cycle[] = {one, two, ""};
    const QByteArray audio = icy::audio(22 * Interval + 17, 30);
    std::map<int, QByteArray> blocks;
    QList<qint64> starts;
    for (int n = 0; n < 7; ++n) {
        const int block = 1 + 3 * n;
        blocks[block] = blocks[block + 1] = icy::titleBlock(cycle[n % 3]);
        starts << songStartAfterBlock(block);
    }
    server.setScript(script(header("audio/aacp; charset=binary"), icy::interleave(audio, Interval, blocks)));
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_EQ(server.connections, 1);

    const QString address = server.address(QStringLiteral("/live"));
    struct Expected {
        QString name;
        QString artist, title;
    } files[] = {
        {"Beyonc\u00e9 - D\u00e9j\u00e0 Vu.aac", "Beyonc\u00e9", "D\u00e9j\u00e0 Vu"},
        {"\u00c7a Band - \u00c7a va - Live.aac", "\u00c7a Band", "\u00c7a va - Live"},
        {"Unknown title.aac", "", ""},
        {"Beyonc\u00e9 - D\u00e9j\u00e0 Vu" + Stamp + ".aac", "Beyonc\u00e9", "D\u00e9j\u00e0 Vu"},
        {"\u00c7a Band - \u00c7a va - Live" + Stamp + ".aac", "\u00c7a Band", "\u00c7a va - Live"},
        {"Unknown title" + Stamp + ".aac", "", ""},
        {"Beyonc\u00e9 - D\u00e9j\u00e0 Vu" + Stamp + " (2).aac", "Beyonc\u00e9", "D\u00e9j\u00e0 Vu"},
    };
    const QByteArray buffer = readFile(recorder.bufferFilePath());
    EXPECT_FALSE(readBack(recorder.bufferFilePath()).hasTag);
    QByteArrayList songAudio;
    for (const Expected &e : files) {
        SCOPED_TRACE(e.name.toStdString());
        const ReadBack r = readBack(songs + "/" + e.name);
        songAudio << r.audio;
        ASSERT_TRUE(r.hasTag);
        EXPECT_EQ(r.version, 4);
        EXPECT_TRUE(r.allUtf8);
        EXPECT_EQ(r.artist, e.artist);
        EXPECT_EQ(r.title, e.title);
        EXPECT_EQ(r.album, "Radio Caf\u00e9");
        EXPECT_EQ(r.genre, "Chanson");
        EXPECT_EQ(r.date, "2006-03-05T14:07:00");
        EXPECT_EQ(r.woas, address);
        EXPECT_FALSE(r.audio.contains("ID3\x04")) << "a tag was written into the audio";
    }
    EXPECT_EQ(QDir(songs).entryList(QDir::Files).size(), 7);
    expectSplitExactly(audio, &buffer, songAudio, starts);
    qint64 total = buffer.size();
    for (const QByteArray &a : songAudio)
        total += a.size();
    EXPECT_EQ(recorder.bytesReceivedSoFar(), total) << "every audio byte counted is in a file, tags aside";
}

TEST_F(SongRecordingTest, OggStreamsGetTheirExtensionAndNoTag)
{
    const QString songs = path("Songs");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    recorder.setWriteTags(true);
    const QByteArray audio = icy::audio(6 * Interval, 40);
    server.setScript(script(header("application/ogg"),
                            icy::interleave(audio, Interval,
                                            {{0, icy::titleBlock("Artist - Song")},
                                             {2, icy::titleBlock("Artist - Other")}})));
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(QDir(songs).entryList(QDir::Files),
              QStringList({"Artist - Other.ogg", "Artist - Song.ogg"}));
    // No tag anywhere: the files, read whole, are the stream's bytes alone.
    const QByteArray buffer = readFile(recorder.bufferFilePath());
    const QByteArrayList files = {readFile(songs + "/Artist - Song.ogg"), readFile(songs + "/Artist - Other.ogg")};
    for (const QByteArray &f : files)
        EXPECT_FALSE(f.startsWith("ID3"));
    expectSplitExactly(audio, &buffer, files, {songStartAfterBlock(0), songStartAfterBlock(2)});
}

TEST_F(SongRecordingTest, ASingleFileGetsTheStationAndTheDate)
{
    const QByteArray audio = icy::audio(5 * 8192 + 17, 50);
    server.setScript(script(header("audio/mpeg"),
                            icy::interleave(audio, 8192, {{1, icy::titleBlock("Artist - Song")}})));
    const QString output = path("show.mp3");

    recorder.setWriteTags(true);
    ASSERT_TRUE(recordUntilEnd(output));
    ReadBack r = readBack(output);
    ASSERT_TRUE(r.hasTag);
    EXPECT_EQ(r.album, "Radio Caf\u00e9");
    EXPECT_EQ(r.genre, "Chanson");
    EXPECT_EQ(r.date, "2006-03-05T14:07:00");
    EXPECT_EQ(r.woas, server.address(QStringLiteral("/live")));
    EXPECT_EQ(r.title, "");
    EXPECT_EQ(r.artist, "");
    EXPECT_TRUE(r.audio == audio);
    EXPECT_EQ(recorder.totalAudioBytes(), audio.size());

    // With tags off the file is the audio alone.
    recorder.setWriteTags(false);
    dialogs.answers.push_back(Answer::Yes); // overwrite
    ASSERT_TRUE(recordUntilEnd(output));
    EXPECT_TRUE(readFile(output) == audio);
}

TEST_F(SongRecordingTest, SkippingThePartialFirstSongKeepsOnlyWholeSongs)
{
    const QString songs = path("Songs");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    recorder.setSkipPartialFirstSong(true);
    const QByteArray h = header("audio/mpeg");
    // The title at the start names a song already playing: it stays in the
    // buffer file until the next title. Repeated titles start nothing.
    const QByteArray audio = icy::audio(10 * Interval + 5, 60);
    server.setScript(script(h, icy::interleave(audio, Interval,
                                               {{0, icy::titleBlock("Joined - Late")},
                                                {2, icy::titleBlock("Joined - Late")},
                                                {4, icy::titleBlock("A - One")},
                                                {5, icy::titleBlock("A - One")},
                                                {7, icy::titleBlock("B - Two")}})));
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(QDir(songs).entryList(QDir::Files), QStringList({"A - One.mp3", "B - Two.mp3"}));
    EXPECT_FALSE(QFileInfo::exists(recorder.bufferFilePath())) << "the partial song goes at the stop";
    // The whole songs are the broadcast from the first title change on.
    expectSplitExactly(audio, nullptr, {readFile(songs + "/A - One.mp3"), readFile(songs + "/B - Two.mp3")},
                       {songStartAfterBlock(4), songStartAfterBlock(7)});

    // A station without titles: the buffer file is the whole recording and stays.
    const QByteArray plain = icy::audio(3 * Interval, 63);
    server.setScript(script(h, icy::interleave(plain, Interval)));
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_TRUE(readFile(recorder.bufferFilePath()) == plain);

    // Only a title at the start: no song file follows, so the buffer file
    // is the recording and stays.
    const QByteArray late = icy::audio(3 * Interval, 64);
    server.setScript(script(h, icy::interleave(late, Interval, {{0, icy::titleBlock("Joined - Late")}})));
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_TRUE(readFile(recorder.bufferFilePath()) == late);
    EXPECT_EQ(QDir(songs).entryList(QDir::Files).size(), 2);
}

TEST_F(SongRecordingTest, WithoutSkippingTheFirstTitleStartsASongFile)
{
    const QString songs = path("Songs");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    const QByteArray audio = icy::audio(5 * Interval, 70);
    server.setScript(script(header("audio/mpeg"),
                            icy::interleave(audio, Interval,
                                            {{1, icy::titleBlock("Joined - Late")},
                                             {2, icy::titleBlock("Joined - Late")}})));
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(QDir(songs).entryList(QDir::Files), QStringList({"Joined - Late.mp3"}));
    // The buffer file holds the audio before the title, the song file the
    // rest, and nothing is lost or doubled between them.
    const QByteArray buffer = readFile(recorder.bufferFilePath());
    expectSplitExactly(audio, &buffer, {readFile(songs + "/Joined - Late.mp3")}, {songStartAfterBlock(1)});
}

TEST_F(SongRecordingTest, ASongFileThatCannotBeMadeEndsTheRecordingWithAMessage)
{
    // The location is a file: no folder, no song file, no fallback.
    const QString notAFolder = path("not-a-folder");
    ASSERT_TRUE(touch(notAFolder));
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(notAFolder);
    const QByteArray a0 = icy::audio(3 * 8192, 80);
    ServerScript s = script(header("audio/mpeg"), icy::interleave(a0, 8192, {{1, icy::titleBlock("A - B")}}));
    s.endless = true; // the server would stream on for ever
    s.endlessMetaInterval = 8192;
    s.pauseMs = 20;
    server.setScript(s);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    ASSERT_EQ(stopped.count(), 1) << "one ending, one message";
    EXPECT_EQ(stopped[0][0].value<Recorder::StopReason>(), Recorder::StopReason::OpenFailed);
    EXPECT_FALSE(recorder.isRunning());
    EXPECT_EQ(recorder.socketState(), 0);
    EXPECT_EQ(readFile(recorder.bufferFilePath()).left(2 * 8192), a0.left(2 * 8192));
    EXPECT_EQ(readFile(notAFolder), "x");
    server.stopStreaming();
}
