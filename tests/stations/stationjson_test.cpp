// Reading the directory's answers and building its search form.

#include "fakedirectoryserver.h"
#include "stationjson.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::stationObject;

// The form lists the fields set on the query first, then the fixed order, reverse, hidebroken and
// limit pairs, then the offset. An empty query gives only the fixed pairs plus offset 0. The name
// is trimmed (" jazz " becomes "jazz") and the country code is upper-cased ("de" becomes "DE").
TEST(StationQueryForm, CarriesTheDocumentedParameters)
{
    // Each case pairs a query with its whole expected parameter list; QList equality compares
    // element by element, so the order of the pairs is checked too.
    struct Case {
        StationQuery query;
        QList<QPair<QString, QString>> expected;
    };
    StationQuery everything;
    everything.name = " jazz ";
    everything.tag = "smooth";
    everything.countryCode = "de";
    everything.codec = "MP3";
    everything.bitrateMin = 128;
    everything.offset = 200;
    // These four pairs come between the optional fields and the offset in every form, whatever the
    // query holds.
    const QList<QPair<QString, QString>> fixed{
        {"order", "votes"}, {"reverse", "true"}, {"hidebroken", "true"}, {"limit", "100"}};
    const Case cases[] = {
        {StationQuery{}, fixed + QList<QPair<QString, QString>>{{"offset", "0"}}},
        {everything, QList<QPair<QString, QString>>{{"name", "jazz"}, {"tag", "smooth"}, {"countrycode", "DE"},
                                                     {"codec", "MP3"}, {"bitrateMin", "128"}}
                         + fixed + QList<QPair<QString, QString>>{{"offset", "200"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.query.parameters(), c.expected);
    // Texts that would break the form arrive whole, read as the server reads
    // a form.
    StationQuery odd;
    // The ampersand, the equals sign, the plus and the spaces would split or change a raw form.
    // decodeHtmlForm reads the body back the way a server reads a form, so the first pair must
    // give this text unchanged.
    odd.name = "R&B = soul+funk";
    EXPECT_EQ(test::decodeHtmlForm(odd.formBody()).value(0), (QPair<QString, QString>{"name", "R&B = soul+funk"}));
}

TEST(StationJson, AnswersThatAreNoStationListGiveNoResult)
{
    // Empty text, text that is not JSON, and truncated JSON fail, and so does JSON that is not an
    // array: an object, a string, null and a number.
    const char *bad[] = {"", "not json", "{\"name\":\"x\"}", "[1,2", "\"text\"", "null", "42"};
    for (const char *text : bad)
        EXPECT_FALSE(parseStationList(QByteArray(text)).has_value()) << text;
    // An empty array is a readable list with no stations, which is not the same as having no
    // result.
    const auto empty = parseStationList("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(StationJson, ReadsFieldsAndCopesWithWrongTypes)
{
    // Of the ten array elements only good, wrongTypes, unresolved and negative remain, in that
    // order. The number, the string, the null, the station failing its last check, the one with
    // file addresses and the empty object are all dropped.
    QJsonObject good = stationObject("Jazz One", "uuid-1", "AAC", 96, 42, "FR", "jazz,blues");
    QJsonObject wrongTypes = stationObject("Typed", "uuid-2");
    // A number sent as text is read as a number ("320" gives 320). Votes of the wrong type give 0,
    // tags sent as a number give "", and a null country gives "".
    wrongTypes["bitrate"] = "320";     // a number as text
    wrongTypes["votes"] = QJsonArray{}; // nonsense
    wrongTypes["tags"] = 7;
    wrongTypes["country"] = QJsonValue::Null;
    QJsonObject broken = stationObject("Broken", "uuid-3");
    broken["lastcheckok"] = 0;
    QJsonObject localFile = stationObject("Local", "uuid-4");
    localFile["url"] = "file:///etc/passwd";
    localFile["url_resolved"] = "file:///etc/passwd";
    QJsonObject unresolved = stationObject("", "uuid-5");
    unresolved.remove("url_resolved");
    // Negative bitrate and votes are read as 0.
    QJsonObject negative = stationObject("Negative", "uuid-6", "MP3", -5, -1);
    const QJsonArray array{good, 17, "text", QJsonValue::Null, wrongTypes, broken, localFile, unresolved,
                           QJsonObject{}, negative};

    const auto stations = parseStationList(test::json(array));
    ASSERT_TRUE(stations.has_value());
    ASSERT_EQ(stations->size(), 4);
    const Station &a = stations->at(0);
    EXPECT_EQ(a.uuid, "uuid-1");
    EXPECT_EQ(a.name, "Jazz One");
    EXPECT_EQ(a.codec, "AAC");
    EXPECT_EQ(a.bitrate, 96);
    EXPECT_EQ(a.votes, 42);
    EXPECT_EQ(a.countryCode, "FR");
    EXPECT_EQ(a.country, "France");
    EXPECT_EQ(a.tags, "jazz,blues");
    EXPECT_EQ(a.homepage, "https://uuid-1.example/");
    EXPECT_EQ(a.streamAddress(), "http://127.0.0.1:1/uuid-1");
    const Station &b = stations->at(1);
    EXPECT_EQ(b.bitrate, 320);
    EXPECT_EQ(b.votes, 0);
    EXPECT_EQ(b.tags, "");
    EXPECT_EQ(b.country, "");
    // Without a resolved address the registered one is used, and a station
    // without a name is shown by its address.
    const Station &c = stations->at(2);
    EXPECT_EQ(c.streamAddress(), "http://127.0.0.1:1/uuid-5.pls");
    EXPECT_EQ(c.name, "http://127.0.0.1:1/uuid-5.pls");
    EXPECT_EQ(stations->at(3).bitrate, 0);
    EXPECT_EQ(stations->at(3).votes, 0);
}

// An address comes back only when ok is true, either as a boolean or as the text "true".
// url_resolved wins over url. A file address, a url that is not a string, an array and broken text
// each give an empty string.
TEST(StationJson, ClickAnswer)
{
    const struct {
        const char *answer;
        const char *address;
    } cases[] = {
        {R"({"ok":true,"url":"http://a.example/stream"})", "http://a.example/stream"},
        {R"({"ok":"true","url":"http://a.example/x","url_resolved":"https://b.example/y"})", "https://b.example/y"},
        {R"({"ok":false,"url":"http://a.example/stream"})", ""},
        {R"({"ok":true,"url":"file:///etc/passwd"})", ""},
        {R"({"ok":true,"url":17})", ""},
        {R"([1,2])", ""},
        {"broken", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseClickAnswer(c.answer), QString::fromLatin1(c.address)) << c.answer;
}
