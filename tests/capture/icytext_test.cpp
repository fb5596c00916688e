/*
 * Table-driven tests pin down the ICY text helpers: splitting a typed address into host, port and
 * path, the exact request bytes, reading the recognised response header lines, pulling titles out
 * of a metadata block, the audio-info bitrate key, the character check on metadata, and the rule
 * by which SongTitles reports a change. Each table row carries its input and expected result, and
 * every expectation prints the input so a failing row can be found. describe() flattens a parse
 * into one string so a whole header compares in a single EXPECT_EQ.
 */
#include "icytext.h"
#include "streamaddress.h"

#include <gtest/gtest.h>

using namespace plovet;

TEST(ParseAddress, SplitsHostPortAndPath)
{
    struct Case {
        QString text;
        QString host;
        // Rows expecting 40000 and 65535 show the whole unsigned 16-bit range is accepted.
        quint16 port;
        QString path;
    } cases[] = {
        {"http://10.1.2.3:8000", "10.1.2.3", 8000, "/"},
        {"HTTP://10.1.2.3:8000/", "10.1.2.3", 8000, "/"},
        {"10.1.2.3:8000/live/stream", "10.1.2.3", 8000, "/live/stream"},
        {"hTtP://radio.example: 8080 /a", "radio.example", 8080, "/a"},
        {"radio.example:40000/x", "radio.example", 40000, "/x"},   // ports above 32767 are valid
        {"radio.example:65535", "radio.example", 65535, "/"},
        {"radio.example/live", "radio.example", 80, "/live"},     // no port: 80
        {"10.1.2.3", "10.1.2.3", 80, "/"},
        {" http://127.0.0.1:8000/live ", "127.0.0.1", 8000, "/live"}, // blanks around a pasted address
        {"\thttp://radio.example/x\t", "radio.example", 80, "/x"},
        {"http://radio.example:/path", "radio.example", 80, "/path"},  // empty port: the scheme's
        {"https://radio.example:/path", "radio.example", 443, "/path"},
        {"http://[a/b]", "a/b", 80, "/"},
    };
    for (const Case &c : cases) {
        // A fresh address per row, so nothing a previous row set can leak into this one.
        StreamAddress a;
        // ParseAddress fills the address through the reference; only the fields it writes are
        // checked.
        ParseAddress(c.text, a);
        EXPECT_EQ(a.host, c.host) << c.text.toStdString();
        EXPECT_EQ(a.port, c.port) << c.text.toStdString();
        EXPECT_EQ(a.path, c.path) << c.text.toStdString();
    }
}

// The port is preset so the test can tell that an unreadable port leaves it untouched while host
// and path are still taken.
TEST(ParseAddress, UnreadablePortKeepsThePreviousOne)
{
    // Not digits, one past 16 bits, and negative: the three ways a port can be unreadable.
    for (const char *text : {"host:abc/x", "host:65536/x", "host:-1/x"}) {
        StreamAddress a;
        a.port = 1234;
        ParseAddress(QString::fromLatin1(text), a);
        EXPECT_EQ(a.host, "host") << text;
        EXPECT_EQ(a.port, 1234) << text;
        EXPECT_EQ(a.path, "/x") << text;
    }
}

// Compared byte for byte: six CRLF-ended header lines plus the empty line that ends the request
// make the seven.
TEST(IcyRequest, IsTheSevenLines)
{
    EXPECT_EQ(BuildIcyRequest("/live", "10.1.2.3"),
              QByteArray("GET /live HTTP/1.0\r\nHost: 10.1.2.3\r\nUser-Agent: WinampMPEG/2.7\r\n"
                         "Accept: */*\r\nIcy-MetaData: 1\r\nConnection: Close\r\n\r\n"));
}

static QString describe(const std::vector<IcyLine> &lines)
{
    QStringList out;
    for (const IcyLine &l : lines) {
        // Indexed by kind, so the order must follow IcyLine's enumerators.
        static const char *names[] = {"url", "br", "name", "genre", "metaint"};
        // Numeric kinds print their number and the rest their text, so "icy-br:128" becomes
        // "br=128".
        out << QString::fromLatin1(names[l.kind]) + "="
                   + ((l.kind == IcyLine::BitRate || l.kind == IcyLine::MetaInterval)
                          ? QString::number(l.number)
                          : l.text);
    }
    // An empty parse joins to an empty string, which is what the rejected rows expect.
    return out.join(QLatin1Char('|'));
}

// The first row shows the lines come back in the order the station sent them, with blanks around a
// value trimmed.
TEST(ParseIcyLines, ReadsTheRecognisedLinesInOrder)
{
    struct Case {
        QByteArray text;
        QString expected;
    } cases[] = {
        {"ICY 200 OK\r\nicy-name:Radio One\r\nicy-genre: Jazz \r\nicy-url:10.1.2.3/home\r\n"
         "icy-br:128\r\nicy-metaint:8192\r\n\r\n",
         "name=Radio One|genre=Jazz|url=10.1.2.3/home|br=128|metaint=8192"},
        {"HTTP/1.0 200 OK\r\nicy-metaint:16000\r\nicy-br:320\r\n\r\n", "metaint=16000|br=320"},
        {"ICY 200 OK\r\nIcy-Name:Radio One\r\nICY-METAINT:16000\r\nIcy-Br:64\r\n\r\n",
         "name=Radio One|metaint=16000|br=64"},                      // names in any letter case
        {"ICY 200 OK\r\nicy-br:128,128\r\nicy-br:x\r\n\r\n", ""},    // no number: passed over
        {"ICY 200 OK\r\nicy-br:99999\r\n\r\n", ""},                  // beyond 16 bits
        {"ICY 200 OK\r\n icy-name:X\r\n\r\n", ""},                   // must begin the line
        {"icy-name:Only one line break\r\n", ""},                    // fewer than three pieces
        {"a\r\nicy-name:New Title\r\n", "name=New Title"},
        {"ICY 200 OK\nicy-name:LF only\n\n", ""},
        {"ICY 200 OK\r\nicy-name:Caf\xc3\xa9 M\xc3\xbcnchen\r\n\r\n", "name=Caf\u00e9 M\u00fcnchen"},
        {"ICY 200 OK\r\nicy-name:Caf\xe9\r\n\r\n", "name=Caf\u00e9"},  // Latin-1 when not UTF-8
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(ParseIcyLines(c.text)), c.expected) << c.text.toStdString();
}

// The rows show a quote ends the title only when a ';' or the end of the block follows it, so
// apostrophes inside a title stay, a ';' inside another key's quotes does not split fields,
// trailing NUL padding is ignored, and an unquoted value runs to the ';'.
TEST(StreamTitlesIn, ReadsTitlesAsTheStationSendsThem)
{
    struct Case {
        QByteArray block;
        QStringList titles;
    } cases[] = {
        {QByteArray("StreamTitle='Artist - Title';StreamUrl='';") + QByteArray(3, '\0'), {"Artist - Title"}},
        {"StreamTitle='foo bar'", {"foo bar"}},
        {"StreamTitle='foo bar';", {"foo bar"}},
        {"StreamTitle='foo=bar';", {"foo=bar"}},
        {"StreamTitle='foo\"bar';", {"foo\"bar"}},
        {"a=b;StreamTitle='foo';c=d", {"foo"}},
        {"a='b;c';StreamTitle='foo;bar'", {"foo;bar"}},
        {"StreamTitle='Guns N' Roses - Don't Cry';StreamUrl='';", {"Guns N' Roses - Don't Cry"}},
        {QByteArray("StreamTitle='Rock 'n' Roll';") + QByteArray(5, '\0'), {"Rock 'n' Roll"}},
        {"StreamTitle='fo'o'b'ar';a='b'c'd'", {"fo'o'b'ar"}},
        {"StreamTitle='Artist - Song; Live';StreamUrl='http://x/?a=b';", {"Artist - Song; Live"}},
        {"StreamTitle='';", {""}},
        {"StreamTitle='Tab\there\r\nand  two';", {"Tab here  and  two"}},  // control characters: blanks
        {"StreamTitle=' padded  ';", {"padded"}},
        {"streamtitle='lower';", {"lower"}},
        {"STREAMTITLE='upper';", {"upper"}},
        {" StreamTitle='blank in front';", {}},
        {"StreamUrl='http://x';", {}},
        {"StreamTitle=bare;", {"bare"}},
        {"StreamTitle='Mot\xc3\xb6rhead - Ace';", {"Mot\u00f6rhead - Ace"}},
        {"StreamTitle='Beyonc\xe9';", {"Beyonc\u00e9"}},
    };
    // An empty quoted title yields one empty string, not an empty list.
    for (const Case &c : cases)
        EXPECT_EQ(StreamTitlesIn(c.block), c.titles) << c.block.toStdString();
}

TEST(BitRateFromAudioInfo, ReadsTheBitrateKey)
{
    // Only the bare bitrate key counts; an ice- prefixed one does not.
    EXPECT_EQ(BitRateFromAudioInfo("ice-samplerate=44100;ice-bitrate=128;ice-channels=2"), std::nullopt);
    EXPECT_EQ(BitRateFromAudioInfo("samplerate=44100;bitrate=128;channels=2"), 128);
    // Key letter case is ignored and a blank after the ';' is allowed.
    EXPECT_EQ(BitRateFromAudioInfo("channels=2; Bitrate=96"), 96);
    EXPECT_EQ(BitRateFromAudioInfo("bitrate=fast"), std::nullopt);
}

TEST(HasInvalidCharacters, AcceptsPrintableUpToZ)
{
    EXPECT_FALSE(HasInvalidCharacters(""));
    // CR, LF and NUL padding are accepted along with printable ASCII.
    EXPECT_FALSE(HasInvalidCharacters(QByteArray("StreamTitle='A - B';\r\n") + QByteArray(2, '\0')));
    EXPECT_FALSE(HasInvalidCharacters("z"));
    // Rejected: the three characters above 'z', a tab, DEL and a byte above 0x7f; the code is
    // printed since these may not show.
    for (const char *bad : {"{", "|", "~", "\t", "\x7f", "\xe9"})
        EXPECT_TRUE(HasInvalidCharacters(bad)) << int(static_cast<unsigned char>(bad[0]));
}

// apply() returns true only when the title is neither the current one nor the previous one.
TEST(SongTitles, ChangeRule)
{
    SongTitles t;
    EXPECT_TRUE(t.apply("First"));
    EXPECT_EQ(t.current, "First");
    EXPECT_EQ(t.previous, "First"); // the first title is also the previous one
    EXPECT_FALSE(t.apply("First"));
    // A new title moves the old current one into previous.
    EXPECT_TRUE(t.apply("Second"));
    EXPECT_EQ(t.previous, "First");
    EXPECT_FALSE(t.apply("First")); // back to the previous title: no change
    // After the return to First was ignored, previous is still First until Third moves Second into
    // it.
    EXPECT_TRUE(t.apply("Third"));
    EXPECT_EQ(t.current, "Third");
    EXPECT_EQ(t.previous, "Second");
}
