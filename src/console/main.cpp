// plovet-record, the recorder for machines without a desktop.

#include "metricsserver.h"
#include "outsidetext.h"
#include "recordrunner.h"
#include "reporter.h"
#include "servicenotifier.h"
#include "signalwatcher.h"
#include "songtagsmodule.h"
#include "stationspec.h"
#include "taglibsongtags.h"
#include "translations.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    // A closed pipe on the output must not kill a recording before its file
    // is closed; a failed write of a status line is harmless.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plovet-record"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLOVET_VERSION));
    // Messages in the user's language; the --json events stay as they are
    // in every language (they are for programs), so they go without.
    plovet::InstallTranslations(app);
    plovet::SongTagsModule::useLinkedRenderer(plovet::TagLibSongTags());
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    const plovet::ParsedCommandLine parsed = plovet::ParseRecordCommandLine(arguments);
    if (const auto *info = std::get_if<plovet::InformationRequest>(&parsed)) {
        std::fputs(info->text.toLocal8Bit().constData(), stdout);
        return plovet::ExitCode::Finished;
    }
    if (const auto *error = std::get_if<plovet::ArgumentError>(&parsed)) {
        // One mistake a line; a line may quote a stations file's text.
        for (const QString &line : error->message.split(QLatin1Char('\n'))) {
            std::fprintf(stderr, "plovet-record: %s\n",
                         plovet::CleanOutsideText(line, plovet::NoLengthCap).toLocal8Bit().constData());
        }
        return plovet::ExitCode::BadArguments;
    }
    const auto &request = std::get<plovet::RecordRequest>(parsed);
    if (request.form == plovet::OutputForm::Json)
        plovet::RemoveTranslations(app);

    using Form = plovet::Reporter::Form;
    const Form form = request.form == plovet::OutputForm::Json    ? Form::Json
                      : request.form == plovet::OutputForm::Quiet ? Form::Quiet
                                                                  : plovet::Reporter::automaticForm();
    plovet::Reporter reporter(form, stdout, stderr);
    reporter.setPriorityPrefixes(plovet::Reporter::writesToJournal());
    plovet::SignalWatcher watcher;
    plovet::RecordRunner runner(request.stations, reporter, [] { return QDateTime::currentDateTime(); });
    QObject::connect(&watcher, &plovet::SignalWatcher::terminationRequested, &runner,
                     &plovet::RecordRunner::terminate);
    // A stations file, as a server's service: SIGHUP reads it again; a
    // shard waits even while none of the file's stations falls to it.
    std::optional<plovet::Shard> shard = request.shard;
    if (!request.stationsFile.isEmpty()) {
        watcher.setReloadOnHangUp(true);
        runner.setStayWhenEmpty(shard.has_value());
        QObject::connect(&watcher, &plovet::SignalWatcher::reloadRequested, &runner, [&] {
            plovet::StationsFileSettings settings;
            auto stations = plovet::ReadStationsFile(request.stationsFile, &settings);
            if (const auto *error = std::get_if<plovet::ArgumentError>(&stations)) {
                reporter.event(QString(), QStringLiteral("error"),
                               QCoreApplication::translate("plovet::Console", "the stations file is not read again; the stations go on as they "
                                              "were: %1")
                                   .arg(QString(error->message).replace(QLatin1Char('\n'), QStringLiteral("; "))),
                               {{QStringLiteral("reason"), error->message}});
                return;
            }
            // A shard= of the file counts as it is now; --shard stays.
            if (!request.shardOnCommandLine)
                shard = settings.shard;
            runner.setStayWhenEmpty(shard.has_value());
            runner.reload(plovet::StationsOfShard(std::get<QList<plovet::StationSpec>>(stations), shard));
        });
    }
    // --listen: health and metrics over HTTP.
    std::unique_ptr<plovet::MetricsServer> metrics;
    if (!request.listenAddress.isEmpty()) {
        metrics = std::make_unique<plovet::MetricsServer>(runner);
        const QString trouble = metrics->listen(QHostAddress(request.listenAddress), request.listenPort);
        if (!trouble.isEmpty()) {
            const QString words = QCoreApplication::translate("plovet::Console", "cannot listen on %1 port %2: %3")
                                      .arg(request.listenAddress)
                                      .arg(request.listenPort)
                                      .arg(trouble);
            std::fprintf(stderr, "plovet-record: %s\n", words.toLocal8Bit().constData());
            return plovet::ExitCode::BadArguments;
        }
    }
    QObject::connect(&runner, &plovet::RecordRunner::finished, &app, [](int code) {
        QCoreApplication::exit(code);
    });
    // Under a systemd unit of Type=notify: ready once started, a watchdog ping from the loop.
    plovet::ServiceNotifier notifier;
    QObject::connect(&watcher, &plovet::SignalWatcher::terminationRequested, &notifier,
                     &plovet::ServiceNotifier::stopping);
    QTimer::singleShot(0, &runner, [&runner, &notifier] {
        runner.start();
        notifier.ready();
    });
    const int code = app.exec();
    reporter.finish();
    return code;
}
