// The preferences dialog, tips, help, about, and the Qt side of the dialogs
// seam.

#include "aboutdialog.h"
#include "inifile.h"
#include "preferencesdialog.h"
#include "qtdialogs.h"
#include "settingsstore.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "tipsdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace plovet;
using namespace plovet::test;

namespace {

// The text TipText returns when it cannot give a tip: no tips file, a drawn tip that is absent, or
// a drawn tip that is empty.
const QString NoTips = QStringLiteral("Unable to load Tips File!\nPlease, re-install Plovet.");

// Each test gets a main window from WindowTest and keeps that window's own preferences dialog, so
// what the dialog changes can be checked on the window and its recorder.
class PreferencesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        makeWindow();
        prefs = window->preferencesDialog();
    }
    template <typename T>
    T *control(const char *name) const
    {
        // Children are looked up by object name. A missing child fails the test with its name in
        // the message, but the lookup still returns null.
        T *w = prefs->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    PreferencesDialog *prefs = nullptr;
};

TEST_F(PreferencesTest, TheDialogLooksAsDesigned)
{
    EXPECT_EQ(prefs->windowTitle(), "Plovet - Preferences");
    EXPECT_FALSE(prefs->isVisible());
    auto *tabs = control<QTabWidget>("TabControl");
    // This is fatal because the tabText checks below need all three tabs.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Startup");
    EXPECT_EQ(tabs->tabText(1), "Recording");
    EXPECT_EQ(tabs->tabText(2), "Miscellaneous");
    EXPECT_EQ(control<QCheckBox>("RememberLastUsedStreamAddress")->text(), "Remember last used stream address");
    EXPECT_EQ(control<QCheckBox>("MakeANewFileForEachSong")->text(), "Make a new file for each song");
    EXPECT_EQ(control<QLabel>("LocationForOutputFilesLabel")->text(), "Location for Output Files:");
    EXPECT_EQ(control<QPushButton>("ChooseLocationForOutputFiles")->toolTip(), "Select Output Location");
    EXPECT_EQ(control<QCheckBox>("WriteTagsToSongFiles")->text(), "Write tags to song files");
    EXPECT_EQ(control<QCheckBox>("SkipPartialFirstSong")->text(), "Skip the partial first song");
    // Each check box's parent widget is a tab page, so indexOf gives the tab it sits on.
    EXPECT_EQ(tabs->indexOf(control<QCheckBox>("WriteTagsToSongFiles")->parentWidget()), 1);
    EXPECT_EQ(tabs->indexOf(control<QCheckBox>("SkipPartialFirstSong")->parentWidget()), 1);
    EXPECT_EQ(control<QCheckBox>("AlwaysOnTop")->text(), "Always on Top");
    EXPECT_EQ(control<QCheckBox>("MinimizeToSystemTray")->text(), "Minimize to System Tray");
    EXPECT_EQ(control<QLabel>("HeaderText")->text(), "Preferences");
    EXPECT_EQ(control<QLabel>("HeaderSubText")->text(), "Configure Program Settings...");

    // Opened from the menu: modal, on the first tab.
    window->findChild<QAction *>("mnuEditPreferences")->trigger();
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_TRUE(prefs->isModal());
    EXPECT_EQ(tabs->currentIndex(), 0);
    prefs->CloseButton_Click();
    EXPECT_FALSE(prefs->isVisible());
}

// Turning on per-song files makes closing check the output folder. It rejects a path that is a
// plain file or does not exist, and it accepts an empty or relative text, an existing folder, or
// any text once per-song files are off.
TEST_F(PreferencesTest, PerSongFilesNeedAnExistingFolderToClose)
{
    const QString aFile = path("not-a-folder");
    ASSERT_TRUE(writeFile(aFile, "x"));
    // A plain file and a missing path both count as a folder that does not exist.
    for (const QString &location : {aFile, path("missing")}) {
        SCOPED_TRACE(location.toStdString());
        dialogs.messages.clear();
        window->mnuEditPreferences_Click();
        // The test starts on tab 2 so that the tab check below shows the failed close moved the
        // dialog.
        control<QTabWidget>("TabControl")->setCurrentIndex(2);
        control<QCheckBox>("MakeANewFileForEachSong")->setChecked(true);
        control<QLineEdit>("LocationForOutputFiles")->setText(location);
        prefs->close(); // the close box runs the Close button
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, "The specified location for your Output Files does not exist!\n\n"
                                            "Please, make sure that the folder exists, or enter a new path.");
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.messages[0].caption, "Plovet");
        EXPECT_TRUE(prefs->isVisible());
        // A refused close keeps the dialog open and turns it to tab 1, Recording.
        EXPECT_EQ(control<QTabWidget>("TabControl")->currentIndex(), 1);
    }
    // An empty or relative text stands for the default folder, which is
    // made at the first song: it lets the dialog close.
    for (const QString &location : {QString(), QStringLiteral("songs")}) {
        SCOPED_TRACE(location.toStdString());
        dialogs.messages.clear();
        window->mnuEditPreferences_Click();
        control<QLineEdit>("LocationForOutputFiles")->setText(location);
        prefs->CloseButton_Click();
        EXPECT_FALSE(prefs->isVisible());
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    window->mnuEditPreferences_Click();
    // An existing folder lets it close; so does any text without per-song files.
    control<QLineEdit>("LocationForOutputFiles")->setText(dir.path());
    // Escape goes through the same check as the Close button. It closes here because the folder
    // exists.
    QTest::keyClick(prefs, Qt::Key_Escape);
    EXPECT_FALSE(prefs->isVisible());
    dialogs.messages.clear();
    window->mnuEditPreferences_Click();
    // With per-song files off, even a missing folder passes.
    control<QCheckBox>("MakeANewFileForEachSong")->setChecked(false);
    control<QLineEdit>("LocationForOutputFiles")->setText(path("missing"));
    prefs->CloseButton_Click();
    EXPECT_FALSE(prefs->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // It reopens at the tab shown last.
    window->mnuEditPreferences_Click();
    EXPECT_EQ(control<QTabWidget>("TabControl")->currentIndex(), 1);
}

// The check box works on the main window at once. It replaces and disables the output field and
// its button, and it sets the flag on both the window and the recorder.
TEST_F(PreferencesTest, ThePerSongBoxDrivesTheOutputField)
{
    window->setOutputPath("/tmp/typed.mp3");
    auto *box = control<QCheckBox>("MakeANewFileForEachSong");
    box->setChecked(true);
    EXPECT_EQ(text("txtSave"), "<Automatically Generated>");
    EXPECT_FALSE(child<QLineEdit>("txtSave")->isEnabled());
    EXPECT_FALSE(child<QWidget>("btSave")->isEnabled());
    EXPECT_TRUE(window->makeANewFileForEachSong());
    EXPECT_TRUE(window->recorder().makeANewFileForEachSong());
    box->setChecked(false);
    // Unchecking empties the field; the path typed earlier does not come back.
    EXPECT_EQ(text("txtSave"), "");
    EXPECT_TRUE(child<QLineEdit>("txtSave")->isEnabled());
    EXPECT_TRUE(child<QWidget>("btSave")->isEnabled());
    EXPECT_FALSE(window->recorder().makeANewFileForEachSong());
}

TEST_F(PreferencesTest, TheFolderBrowserAndAlwaysOnTop)
{
    auto *location = control<QLineEdit>("LocationForOutputFiles");
    location->setText("/before");
    // An empty answer stands for a cancelled folder browser, so the field keeps its text.
    dialogs.fileNames.push_back(QString());
    prefs->ChooseLocationForOutputFiles_Click();
    EXPECT_EQ(location->text(), "/before");
    dialogs.fileNames.push_back(dir.path());
    prefs->ChooseLocationForOutputFiles_Click();
    EXPECT_EQ(location->text(), dir.path());
    // The chosen folder reaches the preferences and the recorder while the dialog is still open.
    EXPECT_EQ(window->preferences().locationForOutputFiles(), dir.path());
    EXPECT_EQ(window->recorder().locationForOutputFiles(), dir.path());
    EXPECT_EQ(dialogs.fileDialogTitles.value(0), "Choose a location for your Output Files...");

    window->show();
    control<QCheckBox>("AlwaysOnTop")->setChecked(true);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // In Qt, changing window flags hides a widget, so this shows the window is shown again after
    // the change.
    EXPECT_TRUE(window->isVisible());
    window->mnuEditPreferences_Click();
    EXPECT_TRUE(prefs->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    control<QCheckBox>("AlwaysOnTop")->setChecked(false);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The dialog takes the change the next time it opens.
    EXPECT_TRUE(prefs->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    prefs->CloseButton_Click();
    window->mnuEditPreferences_Click();
    EXPECT_FALSE(prefs->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(Tips, CountAndDraw)
{
    struct CountCase {
        const char *text;
        int count;
    };
    // TipCount trims blanks, rounds halves to even (2.5 gives 2, 3.5 gives 4) and gives 0 for text
    // that is not a number. A large value such as 40000 also gives 0, while a negative one passes
    // through.
    const CountCase counts[] = {{"3", 3},    {"2.5", 2}, {"3.5", 4},  {"abc", 0},
                                {"", 0},     {"40000", 0}, {"-2", -2}, {" 12 ", 12}};
    for (const CountCase &c : counts)
        EXPECT_EQ(TipCount(c.text), c.count) << c.text;

    struct DrawCase {
        int count;
        double r;
        int tip;
    };
    // Each expected tip equals r × count rounded to nearest, halves to even, with 0 raised to 1.
    // For example, 3 × 0.5 = 1.5 gives 2, and 3 × 1/6 = 0.5 gives 0, raised to 1. A count of 0
    // still gives tip 1.
    const DrawCase draws[] = {{1, 0.0, 1}, {1, 0.99, 1},   {0, 0.7, 1},   {3, 0.0, 1},   {3, 1.0 / 6, 1},
                              {3, 0.2, 1}, {3, 0.5, 2},    {3, 0.83, 2},  {3, 0.84, 3},  {3, 0.999, 3}};
    for (const DrawCase &d : draws)
        EXPECT_EQ(TipNumber(d.count, d.r), d.tip) << d.count << " " << d.r;

    // Over evenly spread draws tip 1 comes up most and the last tip least.
    int seen[4] = {0, 0, 0, 0};
    // By the rounding above, r < 0.5 gives tip 1 (1500 draws), 0.5 ≤ r ≤ 5/6 gives tip 2 (about
    // 1000), and the rest gives tip 3 (about 500). Index 0 of seen is never used.
    for (int i = 0; i < 3000; ++i) {
        const int n = TipNumber(3, i / 3000.0);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        ++seen[n];
    }
    EXPECT_GT(seen[1], seen[2]);
    EXPECT_GT(seen[2], seen[3]);
}

TEST(Tips, TextOfTheDrawnTip)
{
    QTemporaryDir dir;
    const QString file = tipsFilePath(dir.path());
    EXPECT_EQ(TipText(IniFile(file), 0.5), NoTips);
    ASSERT_TRUE(writeFile(file, "[Tips]\nTip1=First\nTip2=Second\n"));
    EXPECT_EQ(TipText(IniFile(file), 0.9), "First"); // no Count: tip 1
    ASSERT_TRUE(writeFile(file, "[Tips]\nCount=many\nTip1=First\n"));
    EXPECT_EQ(TipText(IniFile(file), 0.9), "First");
    ASSERT_TRUE(writeFile(file, "[Tips]\nCount=5\nTip1=First\nTip2=Second\nTip3=Third\n"));
    EXPECT_EQ(TipText(IniFile(file), 0.5), "Second"); // 2.5 goes to the even 2
    // 5 × 0.55 = 2.75, which rounds to tip 3.
    EXPECT_EQ(TipText(IniFile(file), 0.55), "Third");
    EXPECT_EQ(TipText(IniFile(file), 0.99), NoTips); // tip 5 is missing
    ASSERT_TRUE(writeFile(file, "[Tips]\nCount=2\nTip1=\nTip2=Second\n"));
    // An empty tip counts as missing. Here r = 0 draws tip 1, which is empty.
    EXPECT_EQ(TipText(IniFile(file), 0.0), NoTips);
}

TEST(Tips, TheShippedTipsFileHasEveryTip)
{
    // The built program's folder comes from the environment, so the test reads the tips file that
    // sits next to the program.
    const QString programDir = qEnvironmentVariable("PLOVET_PROGRAM_DIR");
    const IniFile tips(tipsFilePath(programDir));
    const int count = TipCount(tips.value("Tips", "Count", "0"));
    ASSERT_GT(count, 5) << "Tips.ini beside the program";
    for (int n = 1; n <= count; ++n) {
        const QString tip = tips.value("Tips", QStringLiteral("Tip%1").arg(n), QString());
        EXPECT_FALSE(tip.isEmpty()) << n;
        // Each tip must also fit under the INI reader's value-length limit.
        EXPECT_LT(tip.size(), IniFile::MaxValueLength) << n;
    }
}

class TipsWindowTest : public WindowTest {};

TEST_F(TipsWindowTest, TheTipsWindowStoresItsChoiceWhenItCloses)
{
    ASSERT_TRUE(writeFile(path("Tips.ini"), "[Tips]\nCount=2\nTip1=First tip\nTip2=Second tip\n"));
    double r = 0.9;
    {
        // The draw function captures r by reference, so setting r before pressing Next changes
        // which tip comes up.
        TipsDialog tips(dir.path(), dir.path(), nullptr, [&] { return r; });
        EXPECT_EQ(tips.windowTitle(), "Plovet - Tips and Tricks");
        // 2 × 0.9 = 1.8 rounds to tip 2.
        EXPECT_EQ(tips.tipText(), "Second tip");
        EXPECT_TRUE(tips.showAtStartupBox()->isChecked());
        EXPECT_EQ(tips.showAtStartupBox()->text(), "&Show at startup");
        EXPECT_TRUE(tips.findChild<QPlainTextEdit *>("TipText")->isReadOnly());
        r = 0.1;
        QTest::mouseClick(tips.findChild<QPushButton *>("NextTipButton"), Qt::LeftButton);
        // 2 × 0.1 = 0.2 rounds to 0, which is raised to tip 1.
        EXPECT_EQ(tips.tipText(), "First tip");
        tips.show();
        tips.showAtStartupBox()->setChecked(false);
        QTest::mouseClick(tips.findChild<QPushButton *>("CloseButton"), Qt::LeftButton);
        EXPECT_FALSE(tips.isVisible());
    }
    // The choice is written when the dialog closes through its Close button. The default "x" tells
    // an absent key apart from a stored one.
    EXPECT_EQ(IniFile(path("Settings.ini")).value("Preferences", "ShowTipsAtStartup", "x"), "0");
    // A new dialog reads the stored choice back.
    TipsDialog again(dir.path(), dir.path());
    EXPECT_FALSE(again.showAtStartupBox()->isChecked());
}

TEST_F(TipsWindowTest, ClosingTheProgramDoesNotStoreTheTipsChoice)
{
    makeWindow();
    window->mnuHelpTipsAndTricks_Click();
    TipsDialog *tips = window->tipsDialog();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->tipText(), NoTips); // no Tips.ini in this folder
    const QString shown = tips->tipText();
    window->mnuHelpTipsAndTricks_Click(); // only brings it forward
    EXPECT_EQ(window->tipsDialog(), tips);
    tips->showAtStartupBox()->setChecked(false);
    window->close();
    // Closing the main window leaves the key unwritten, which the "absent" default shows.
    EXPECT_EQ(IniFile(path("Settings.ini")).value("Preferences", "ShowTipsAtStartup", "absent"), "absent");
}

TEST_F(TipsWindowTest, HelpOpensTheManualOrSaysItIsMissing)
{
    makeWindow();
    const QString manual = path("Plovet.html");
    const QString missing = "Unable to find Help Manual!\n\nPlease, re-install Plovet.";
    window->mnuHelpIndex_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, missing);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
    // A folder that has the manual's name still counts as a missing manual.
    ASSERT_TRUE(QDir().mkdir(manual));
    // Toolbar button 6 reaches the same help handler as the menu.
    window->toolbarButton(6)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, missing);
    ASSERT_TRUE(QDir().rmdir(manual));
    ASSERT_TRUE(writeFile(manual, "<html></html>"));
    window->findChild<QAction *>("mnuHelpIndex")->trigger();
    // A real file brings no new message and is handed to the shell to open.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(shell.opened, QStringList{manual});
}

TEST_F(TipsWindowTest, TheAboutBox)
{
    makeWindow();
    window->mnuHelpAbout_Click();
    auto *about = window->findChild<AboutDialog *>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "About Plovet");
    EXPECT_EQ(about->findChild<QLabel *>("VersionLabel")->text(), "Plovet v2.0");
    EXPECT_EQ(about->findChild<QLabel *>("HeaderSubText")->text(), "View Program Information...");
    EXPECT_FALSE(about->findChild<QLabel *>("CopyrightLabel")->text().isEmpty());
    auto *link = about->findChild<QLabel *>("LinkLabel2");
    // The link shows the product web page, and clicking it opens that page through the shell.
    EXPECT_EQ(link->text(), window->webAddresses().productWebPage);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(shell.opened, QStringList{window->webAddresses().productWebPage});
    QTest::mouseClick(about->findChild<QPushButton *>("CloseButton"), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

TEST(QtDialogsFilter, PipeFiltersBecomeQtFilters)
{
    // A name that already shows its pattern in parentheses is kept as it is.
    EXPECT_EQ(QtDialogs::qtFilter("MP3 File (*.mp3)|*.mp3"), "MP3 File (*.mp3)");
    // Name|pattern pairs become "name (patterns)" joined by ";;", and semicolons between patterns
    // become spaces.
    EXPECT_EQ(QtDialogs::qtFilter("Playlists|*.pls;*.m3u|All Files|*"), "Playlists (*.pls *.m3u);;All Files (*)");
    // Text with no pipe passes through unchanged.
    EXPECT_EQ(QtDialogs::qtFilter("Text (*.txt)"), "Text (*.txt)");
}

// Answers the next message box that opens by pressing `button`; bounded, so
// a box that never opens cannot hang the test.
void answerNextBox(QMessageBox::StandardButton button, QString *title, QMessageBox::Icon *icon)
{
    // The counter and the timer live on the heap because the lambda keeps running after this
    // function returns. The lambda frees both itself once it finishes.
    auto *attempts = new int(0);
    auto *timer = new QTimer;
    // The lambda polls every 10 ms. When a message box is the active modal widget, it records the
    // box's title and icon and clicks the chosen button.
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *title = box->windowTitle();
            *icon = box->icon();
            box->button(button)->click();
        } else if (++*attempts < 500) {
            // With no box open yet, it keeps polling for up to 500 ticks, about 5 s.
            return;
        }
        // The timer stops and is freed after answering or after the attempts run out.
        timer->stop();
        timer->deleteLater();
        delete attempts;
    });
    timer->start(10);
}

TEST(QtDialogsBoxes, MessageBoxesShowAndAnswer)
{
    // The caption given here is the default message box title.
    QtDialogs real(QStringLiteral("Plovet"));
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The answer is set up before message() is called. The box is modal, so the timer fires inside
    // its event loop and answers it.
    answerNextBox(QMessageBox::No, &title, &icon);
    EXPECT_EQ(real.message("Overwrite?", MessageIcon::Question, MessageButtons::YesNo), Answer::No);
    EXPECT_EQ(title, "Plovet");
    EXPECT_EQ(icon, QMessageBox::Question);
    answerNextBox(QMessageBox::Ok, &title, &icon);
    // A fourth argument replaces the default caption.
    EXPECT_EQ(real.message("Failed", MessageIcon::Critical, MessageButtons::Ok, "Other"), Answer::Ok);
    EXPECT_EQ(title, "Other");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

} // namespace
