#pragma once
// What the shell's tests share: a main window built on temporary folders
// with scripted dialogs, a clock the test moves and shell services that
// record what would have been opened.

#include "mainwindow.h"
#include "recordingshellservices.h"
#include "scripteddialogs.h"
#include "stationdirectory.h"
#include "stationsearchview.h"
#include "stationspage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace plovet {
class DesktopNotifications;
class EventLog;
} // namespace plovet

namespace plovet::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A new window on the same folders, as a restart would make it;
    // `beforeLoad` runs between its making and its load() (where the
    // program puts the lists part).
    MainWindow &makeWindow(const QStringList &arguments = {},
                           const std::function<void(MainWindow &)> &beforeLoad = {})
    {
        window.reset();
        MainWindowEnvironment env;
        env.programFolder = dir.path();
        env.dataFolder = dir.path();
        env.dialogs = &dialogs;
        env.shell = &shell;
        env.clock = [this] { return nowMs; };
        env.recordingFolder = dir.filePath(QStringLiteral("Music/Plovet"));
        env.trayAvailable = trayAvailable;
        env.log = eventLog;
        env.notifications = notifications;
        window = std::make_unique<MainWindow>(env);
        // The station search never asks the real directory from a test: a
        // closed port on this machine stands in for its servers. The search
        // is made with its page, when that is first shown or asked for.
        QObject::connect(window->stationsPage(), &LazyPage::built, window.get(), [this] {
            window->stationSearch()->directory().setServers({QStringLiteral("http://127.0.0.1:9")});
            window->stationSearch()->directory().setCountsCacheFolder(dir.path());
        });
        if (beforeLoad)
            beforeLoad(*window);
        window->load(arguments);
        return *window;
    }

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) const
    {
        if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
            return label->text();
        if (auto *edit = window->findChild<QLineEdit *>(QLatin1String(name)))
            return edit->text();
        if (auto *button = window->findChild<QAbstractButton *>(QLatin1String(name)))
            return button->text();
        ADD_FAILURE() << "no control " << name;
        return QString();
    }
    bool checked(const char *name) const { return child<QAbstractButton>(name)->isChecked(); }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingShellServices shell;
    qint64 nowMs = 1000000;
    // Where the window tells what happened; none unless a test sets them.
    EventLog *eventLog = nullptr;
    DesktopNotifications *notifications = nullptr;
    // Whether the desktop has a notification area; empty: as Qt finds it.
    std::function<bool()> trayAvailable;
    std::unique_ptr<MainWindow> window;
};

} // namespace plovet::test
