// The recorder's command line: a recording request written as arguments
// (by the scheduler) reads back as the same request (in the recorder), and
// the arguments people type wrongly are passed over as before.

#include "recordingrequest.h"

#include <gtest/gtest.h>

using namespace plovet;
using Limit = RecordingRequest::Limit;

namespace {

// Joins the request's arguments with | for failure messages.
std::string describe(const RecordingRequest &r)
{
    return r.toArguments().join(QStringLiteral("|")).toStdString();
}

TEST(RecordingRequest, ArgumentsBecomeTokens)
{
    struct Case {
        QStringList arguments;
        QStringList tokens;
    };
    // Blank-only arguments give nothing. A lone argument is split at every single blank, keeping
    // empty pieces, while several arguments are taken as they are.
    const Case cases[] = {
        {{}, {}},
        {{"   "}, {}},
        {{"", " "}, {}},
        {{"-u", "A", "-f", "B"}, {"-u", "A", "-f", "B"}},
        // A path with blanks given as one argument stays whole.
        {{"-f", "/home/me/My Music/x.mp3"}, {"-f", "/home/me/My Music/x.mp3"}},
        // A whole command line in one argument is split at every blank.
        {{"-u A -f B"}, {"-u", "A", "-f", "B"}},
        {{"-u  A"}, {"-u", "", "A"}},
        {{" -v "}, {"", "-v", ""}},
        {{"-v"}, {"-v"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecordingRequest::tokens(c.arguments), c.tokens) << c.arguments.join('|').toStdString();
    // No tokens means no request, so nullopt comes back rather than an empty request.
    EXPECT_FALSE(RecordingRequest::fromArguments({}));
    EXPECT_FALSE(RecordingRequest::fromArguments({"  ", ""}));
}

// The value goes to minutes or megabytes to match the limit, and is left unset for Never.
RecordingRequest request(std::optional<QString> address, std::optional<QString> file, Limit limit = Limit::Never,
                         QString value = {}, bool ignore = false, bool minimized = false, bool scheduler = false)
{
    RecordingRequest r;
    r.address = std::move(address);
    r.outputFile = std::move(file);
    r.limit = limit;
    if (limit == Limit::Minutes)
        r.minutes = value;
    else if (limit == Limit::Megabytes)
        r.megabytes = value;
    r.ignorePerSongSetting = ignore;
    r.minimized = minimized;
    r.startedByScheduler = scheduler;
    return r;
}

TEST(RecordingRequest, WrittenArgumentsReadBackAsTheSameRequest)
{
    const std::nullopt_t none = std::nullopt;
    const RecordingRequest cases[] = {
        // Every limit, the per-song switch on and off, minimised, scheduler.
        request("http://radio.example:8000/live", "/music/show.mp3"),
        request("http://radio.example:8000/live", "/music/show.mp3", Limit::Minutes, "30"),
        request("http://radio.example/", "/music/show.mp3", Limit::Minutes, "2.5", true),
        request("http://radio.example/", "/music/show.mp3", Limit::Megabytes, "700", false, true),
        request("http://radio.example/", "/music/show.mp3", Limit::Megabytes, "0.5", true, true, true),
        request(none, none, Limit::Minutes, "1", false, false, true),
        request(none, none, Limit::Never, {}, true),
        request(none, none, Limit::Never, {}, false, true),
        // Either of address and file alone, or empty.
        request("http://a/", none),
        request(none, "/tmp/a.mp3", Limit::Megabytes, "1"),
        request("", ""),
        // Blanks, quotes, leading dashes, characters outside ASCII and
        // shell syntax stay one argument each.
        request("http://a.example/my stream?x=\"1\"&y='2'", "/home/me/My Music/Jazz \"Live\" 'Night'.mp3",
                Limit::Minutes, "45", true, true),
        request("-platform", "-stylesheet"),
        request("--", "--help", Limit::Never, {}, false, true),
        request("-rec", "-x.mp3"),
        request(QStringLiteral("http://радио.example/поток"), QStringLiteral("/музыка/Ünïcödé – 曲.mp3"),
                Limit::Megabytes, "12"),
        request("http://a/", "/my music/$(rm -rf x) *.mp3; echo | cat", Limit::Minutes, "60"),
        request("http://a/", "  leading and trailing blanks  "),
    };
    for (const RecordingRequest &c : cases) {
        // Each request written as arguments must read back equal, whatever blanks, quotes, dashes
        // or scripts its texts hold.
        const std::optional<RecordingRequest> back = RecordingRequest::fromArguments(c.toArguments());
        ASSERT_TRUE(back) << describe(c);
        EXPECT_EQ(*back, c) << describe(c);
        // The switches alone, as a task line keeps them.
        RecordingRequest switches = c;
        switches.address.reset();
        switches.outputFile.reset();
        QStringList unread;
        EXPECT_EQ(RecordingRequest::fromOptionsText(c.optionsText(), &unread), switches) << describe(c);
        EXPECT_TRUE(unread.isEmpty()) << describe(c);
    }
    // Nothing to say: no arguments at all.
    EXPECT_EQ(RecordingRequest().toArguments(), QStringList());
    EXPECT_EQ(RecordingRequest().optionsText(), QString());
    // The order the recorder's switches are written in.
    EXPECT_EQ(request("http://a/", "/o.mp3", Limit::Minutes, "30", true, true, true).toArguments(),
              QStringList({"-u", "http://a/", "-f", "/o.mp3", "-m", "30", "-i", "-v", "-x"}));
    // Each switch is written with a blank before it, as a task line keeps them.
    EXPECT_EQ(request(none, none, Limit::Megabytes, "5.5", false, true).optionsText(), " -s 5.5 -v");
}

TEST(RecordingRequest, WhatTheReaderPassesOver)
{
    struct Case {
        const char *name;
        QStringList arguments;
        RecordingRequest expected;
        QStringList unread;
    };
    // "-m 10 -s 5" ends as Megabytes 5, with the minutes value 10 still kept.
    RecordingRequest laterLimit = request(std::nullopt, std::nullopt, Limit::Megabytes, "5");
    laterLimit.minutes = "10";
    // In "-u -v", "-v" is taken as the address and also acts as the minimise switch.
    RecordingRequest valueAsSwitch = request("-v", std::nullopt, Limit::Never, {}, false, true);
    // A value that fails its check goes to unread and does not set the limit. A switch with
    // nothing after it is passed over and adds nothing to unread.
    const Case cases[] = {
        {"upper-case switches", {"-U", "A", "-V"}, {}, {"-U", "A", "-V"}},
        {"minutes of 0", {"-m", "0"}, {}, {"0"}},
        {"negative minutes", {"-m", "-3"}, {}, {"-3"}},
        {"a word as megabytes", {"-s", "many"}, {}, {"many"}},
        {"minutes as the last token", {"-m"}, {}, {}},
        {"an address switch as the last token", {"-u", "A", "-f"}, request("A", std::nullopt), {}},
        {"two blanks give an empty address", {"-u  A"}, request("", std::nullopt), {"A"}},
        {"the later limit wins, both values kept", {"-m", "10", "-s", "5"}, laterLimit, {}},
        {"a bad limit keeps the earlier one", {"-m", "2.5", "-m", "abc"}, request(std::nullopt, std::nullopt,
                                                                                  Limit::Minutes, "2.5"),
         {"abc"}},
        // The one spelling that does not read back: a value that is exactly
        // one of the switches.
        {"a value spelt as a switch acts too", {"-u", "-v"}, valueAsSwitch, {}},
        {"a stray word", {"-v", "now", "-i"}, request(std::nullopt, std::nullopt, Limit::Never, {}, true, true),
         {"now"}},
        {"the last address wins", {"-u", "A", "-u", "B"}, request("B", std::nullopt), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList unread;
        // The arguments go through tokens first, so a whole command line given as one argument is
        // split as it would be for the recorder.
        EXPECT_EQ(RecordingRequest::fromTokens(RecordingRequest::tokens(c.arguments), &unread), c.expected);
        EXPECT_EQ(unread, c.unread);
    }
}

TEST(RecordingRequest, TaskOptionsHoldOnlyTheSwitches)
{
    struct Case {
        const char *options;
        RecordingRequest expected;
        QStringList unread;
    };
    const std::nullopt_t none = std::nullopt;
    // From options text, -u and -f are not read: they and their values go to unread. A limit
    // switch followed by an empty value leaves the limit at Never and adds nothing to unread.
    const Case cases[] = {
        {" -m 30 -i -v", request(none, none, Limit::Minutes, "30", true, true), {}},
        {" -s 1", request(none, none, Limit::Megabytes, "1"), {}},
        {"", {}, {}},
        // Written when a limit was chosen without a number: run without one.
        {" -m ", {}, {}},
        {" -s  -i", request(none, none, Limit::Never, {}, true), {}},
        {" -m  -v", request(none, none, Limit::Never, {}, false, true), {}},
        {" -x -v", request(none, none, Limit::Never, {}, false, true, true), {}},
        {" -m 30 45", request(none, none, Limit::Minutes, "30"), {"45"}},
        {" -u http://b/", {}, {"-u", "http://b/"}},
        {" -f /x.mp3 -v", request(none, none, Limit::Never, {}, false, true), {"-f", "/x.mp3"}},
        {" -v -platform offscreen", request(none, none, Limit::Never, {}, false, true), {"-platform", "offscreen"}},
    };
    for (const Case &c : cases) {
        QStringList unread;
        EXPECT_EQ(RecordingRequest::fromOptionsText(QString::fromUtf8(c.options), &unread), c.expected)
            << c.options;
        EXPECT_EQ(unread, c.unread) << c.options;
    }
}

} // namespace
