// The console's printing on a terminal, where the standard and the error
// output end up on one screen: an error line never lands glued to the
// status line or under it.

#include "reporter.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace plovet;

namespace {

TEST(ReporterTest, TheStatusLineIsClearedBeforeAnErrorLineAndShownAgainAfter)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Two streams onto one screen, each with its own buffer, as a terminal
    // gets them.
    std::FILE *out = ::fdopen(::dup(ends[1]), "w");
    std::FILE *err = ::fdopen(::dup(ends[1]), "w");
    ::close(ends[1]);
    ASSERT_TRUE(out && err);
    {
        Reporter reporter(Reporter::Form::Terminal, out, err);
        reporter.status(QStringLiteral("Jazz | 128 kbit/s | recording"));
        reporter.event(QStringLiteral("Jazz"), QStringLiteral("error"),
                       QStringLiteral("could not write to the output file: disk full"), {});
        reporter.event(QStringLiteral("Jazz"), QStringLiteral("stop"), QStringLiteral("1.0 MB"), {});
        reporter.finish();
    }
    std::fclose(out);
    std::fclose(err);
    QByteArray screen;
    char chunk[4096];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        screen.append(chunk, n);
    ::close(ends[0]);
    EXPECT_EQ(screen, QByteArray("\r\033[KJazz | 128 kbit/s | recording"
                                 "\r\033[K[Jazz] error: could not write to the output file: disk full\n"
                                 "\r\033[KJazz | 128 kbit/s | recording"
                                 "\r\033[K[Jazz] stop: 1.0 MB\n"
                                 "\r\033[KJazz | 128 kbit/s | recording\n"))
        << screen.toStdString();
}

} // namespace
