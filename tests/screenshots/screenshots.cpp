// Takes the pictures of docs/: the address view, the recording view, the
// preferences and the stations view, under a light and a dark palette, as a
// real X server (Xvfb) shows them, and the recording view in German and
// French. Run through scripts/take-screenshots.

#include "fakeicyserver.h"
#include "headerband.h"
#include "mainwindow.h"
#include "preferencesdialog.h"
#include "qtdialogs.h"
#include "shellservices.h"
#include "listswiring.h"
#include "newtaskdialog.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace plovet;
using namespace plovet::test;

namespace {

// A dark grey window with light text and a blue highlight, set on the whole application for the
// dark pictures; Fusion is used because it draws from the palette.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2d, 0x2d, 0x30), base(0x1f, 0x1f, 0x22), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(115));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, text.darker(160));
    p.setColor(QPalette::Button, window.lighter(120));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Disabled text in the three text roles is the light text darkened, so disabled controls look
    // greyed on the dark background.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, text.darker(170));
    return p;
}

// Runs the event loop for at least ms milliseconds, in slices of up to 20 ms, so layouts, repaints
// and the window manager catch up before a picture is taken.
void settle(int ms = 400)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Brings the widget forward, lets events settle, then grabs the screen area of its frame, title
// bar included, and saves it to file; it logs the outcome and returns whether the save worked.
bool shoot(QWidget *w, const QString &file)
{
    w->raise();
    w->activateWindow();
    settle();
    const QRect frame = w->frameGeometry();
    const QPixmap shot = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool ok = shot.save(file);
    qInfo("%s %s", ok ? "saved" : "FAILED", qPrintable(file));
    return ok;
}

// Shell services that start nothing and report success, so no handler or program is launched while
// the pictures are taken.
class NoShell : public ShellServices {
public:
    bool openWithDefaultHandler(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &, const QString &) override { return true; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Two or three arguments after the program name: the output folder, light or dark, and an
    // optional language; anything else exits with code 2.
    if (args.size() < 3 || args.size() > 4 || (args[2] != "light" && args[2] != "dark")) {
        qCritical("usage: plovet_screenshots OUTPUT_FOLDER light|dark [LANGUAGE]");
        return 2;
    }
    const QString out = args[1];
    // In another language only the recording view is taken, named
    // recording-view-LANGUAGE.png.
    const QString language = args.size() == 4 ? args[3] : QString();
    if (!language.isEmpty()) {
        QLocale::setDefault(QLocale(language));
        // The run stops with code 2 unless InstallTranslations returns the language asked for, so
        // no untranslated view is saved under that language's name.
        if (InstallTranslations(app) != language) {
            qCritical("no catalogue for %s", qPrintable(language));
            return 2;
        }
    }
    // With a language, the file names carry the language instead of light or dark, and since theme
    // then never equals "dark", those pictures use the default palette.
    const QString theme = language.isEmpty() ? args[2] : language;
    const bool everyView = language.isEmpty();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (theme == "dark")
        app.setPalette(darkPalette());

    // Program and data folders both point into this temporary folder, so no real user's settings
    // or lists are read or written.
    QTemporaryDir dir;
    QtDialogs dialogs(QStringLiteral("Plovet"));
    NoShell shell;
    MainWindowEnvironment env;
    env.programFolder = dir.path();
    env.dataFolder = dir.path();
    env.dialogs = &dialogs;
    env.shell = &shell;
    MainWindow window(env);
    dialogs.setOwner(&window);
    // The station lists are wired to the window before favourites are added to them below.
    ListsWiring lists(window, dialogs, shell, dir.path(), dir.path());
    window.load({});
    lists.favorites().addFavorite(QStringLiteral("Jazz Radio"), QStringLiteral("http://jazz.example:8000/"));
    lists.favorites().addFavorite(QStringLiteral("Classic Rock 24/7"), QStringLiteral("http://rock.example/stream"));
    lists.favorites().addFavorite(QStringLiteral("Ambient Sleep"), QStringLiteral("http://ambient.example:8010/"));
    const QString music = QStringLiteral("/home/listener/Music");
    window.preferences().setLocationForOutputFiles(music + QStringLiteral("/Plovet"));
    window.setStreamAddress(QStringLiteral("http://jazz.example:8000/"));
    window.setOutputPath(music + QStringLiteral("/jazz-evening.mp3"));
    window.showAtStart();
    window.move(40, 40);
    settle(800);

    bool ok = true;
    // The size after showAtStart is kept so the window can be put back to it before the recording
    // picture.
    const QSize least = window.size();
    if (everyView) {
        ok &= shoot(&window, out + "/address-view-" + theme + ".png");

        window.preferencesDialog()->open();
        window.preferencesDialog()->move(80, 90);
        window.preferencesDialog()->tabs()->setCurrentIndex(1);
        ok &= shoot(window.preferencesDialog(), out + "/preferences-" + theme + ".png");
        window.preferencesDialog()->CloseButton_Click();
    }

    // A real recording from a server on this machine.
    FakeIcyServer server;
    server.listen();
    ServerScript script;
    script.header = icy::header(8192, QStringLiteral("Evening Jazz FM"), QStringLiteral("Jazz, Swing and Blues"),
                                QStringLiteral("http://jazz.example/"), 192);
    // About two million bytes of audio with a metadata block every 8192 bytes, the same interval
    // the header announces; the one long title shows how the view fits a long line.
    script.body = icy::interleave(icy::audio(2'000'000), 8192,
                                  {{0, icy::titleBlock("Ella Fitzgerald & Louis Armstrong - Dream a Little Dream "
                                                       "of Me (Live at the Hollywood Bowl, 1956, with the Oscar Peterson Quartet, "
                                                       "remastered edition from the original tapes)")}});
    script.packets = {16000};
    // The connection stays open after the body, so the recording is still running when the picture
    // is taken.
    script.closeWhenDone = false;
    server.setScript(script);
    window.setStreamAddress(server.address(QStringLiteral("/live")));
    window.setOutputPath(dir.filePath(QStringLiteral("jazz-evening.mp3")));
    window.resize(least);
    window.btStart_Click();
    // A longer wait than the other pictures, so the connection is made and data has arrived before
    // the shot.
    settle(1500);
    ok &= shoot(&window, out + "/recording-view-" + theme + ".png");
    // In language mode only the recording view is wanted, so the recording is stopped and the
    // window closed here; the exit code is 0 only if the picture was saved.
    if (!everyView) {
        window.btStop_Click();
        window.closingSequence();
        return ok ? 0 : 1;
    }
    // How it ended stays in the status line.
    window.btStop_Click();
    settle(300);
    ok &= shoot(&window, out + "/recording-ended-" + theme + ".png");

    // The stations, made when first shown: the window grows to show them
    // whole; grown a little more, the station lists take the room.
    window.mnuEditStations_Click();
    settle(300);
    // minimumSize is read after the stations view is shown, since showing it can raise the
    // minimum.
    window.resize(window.minimumSize() + QSize(120, 60));
    ok &= shoot(&window, out + "/stations-view-" + theme + ".png");

    // A dialog with its header band, which follows the palette.
    NewTaskLimits limits;
    NewTaskDialog newTask(window, dialogs, limits, QDateTime::currentDateTime(), &window);
    newTask.show();
    newTask.move(60, 60);
    ok &= shoot(&newTask, out + "/new-task-" + theme + ".png");
    newTask.hide();
    // Closes the window's work before returning; the exit code is 1 if any picture failed to save.
    window.closingSequence();
    return ok ? 0 : 1;
}
