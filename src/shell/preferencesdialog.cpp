#include "preferencesdialog.h"

#include "artwork.h"
#include "headerband.h"
#include "dialogs.h"
#include "preferences.h"
#include "themecolors.h"
#include "songfilenamer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace plovet {

void SetAlwaysOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == window->windowFlags())
        return;
    // Changing the widget's flags would recreate its native window: it would
    // vanish for a moment and an open modal dialog would lose its owner and
    // hide behind it. The native window takes the new flag as it is.
    window->overrideWindowFlags(flags);
    if (QWindow *native = window->windowHandle())
        native->setFlags(flags);
}

PreferencesDialog::PreferencesDialog(Preferences &preferences, Dialogs &dialogs, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_preferences(preferences),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Plovet - Preferences"));
    setFont(programFont());
    setWindowModality(Qt::ApplicationModal);

    auto *header = new HeaderBand(artwork::picture(artwork::Picture::Preferences, 40), QStringLiteral("Preferences"),
                                  QStringLiteral("Configure Program Settings..."), this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));

    // Startup
    auto *startup = new QWidget;
    m_remember = new QCheckBox(QStringLiteral("Remember last used stream address"), startup);
    m_remember->setObjectName(QStringLiteral("RememberLastUsedStreamAddress"));
    auto *startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(m_remember);
    startupLayout->addStretch();
    m_tabs->addTab(startup, QStringLiteral("Startup"));

    // Recording
    auto *recording = new QWidget;
    m_perSong = new QCheckBox(QStringLiteral("Make a new file for each song"), recording);
    m_perSong->setObjectName(QStringLiteral("MakeANewFileForEachSong"));
    auto *locationLabel = new QLabel(QStringLiteral("Location for Output Files:"), recording);
    locationLabel->setObjectName(QStringLiteral("LocationForOutputFilesLabel"));
    m_location = new QLineEdit(recording);
    m_location->setObjectName(QStringLiteral("LocationForOutputFiles"));
    m_location->setMinimumWidth(300);
    m_chooseLocation = new QPushButton(QStringLiteral("..."), recording);
    m_chooseLocation->setObjectName(QStringLiteral("ChooseLocationForOutputFiles"));
    m_chooseLocation->setToolTip(QStringLiteral("Select Output Location"));
    m_chooseLocation->setAutoDefault(false);
    m_chooseLocation->setFixedWidth(m_chooseLocation->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto *note = new QLabel(QStringLiteral("Note: a new mp3-file will be written as the songname changes. "
                                           "These files will be saved to the path entered above. "
                                           "Depending on the stream, overlapping can occur!"),
                            recording);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setFont(noteFont());
    useThemeColor(note, ThemeColor::Note);
    m_writeTags = new QCheckBox(QStringLiteral("Write tags to song files"), recording);
    m_writeTags->setObjectName(QStringLiteral("WriteTagsToSongFiles"));
    m_writeTags->setToolTip(QStringLiteral("Artist, title, station, genre and date, for music players and libraries"));
    m_skipFirst = new QCheckBox(QStringLiteral("Skip the partial first song"), recording);
    m_skipFirst->setObjectName(QStringLiteral("SkipPartialFirstSong"));
    m_skipFirst->setToolTip(QStringLiteral("The song already playing at the start is not kept, so that only whole songs remain"));
    m_reconnect = new QCheckBox(QStringLiteral("Reconnect when the stream drops"), recording);
    m_reconnect->setObjectName(QStringLiteral("ReconnectWhenTheStreamDrops"));
    m_reconnect->setToolTip(QStringLiteral("The recording goes on in the same file after the connection is back"));
    auto *giveUpLabel = new QLabel(QStringLiteral("Give up reconnecting after (minutes):"), recording);
    m_giveUpMinutes = new QSpinBox(recording);
    m_giveUpMinutes->setObjectName(QStringLiteral("GiveUpReconnectingAfterMinutes"));
    m_giveUpMinutes->setRange(Preferences::MinGiveUpMinutes, Preferences::MaxGiveUpMinutes);
    giveUpLabel->setBuddy(m_giveUpMinutes);
    auto *giveUpRow = new QHBoxLayout;
    giveUpRow->addSpacing(20);
    giveUpRow->addWidget(giveUpLabel);
    giveUpRow->addWidget(m_giveUpMinutes);
    giveUpRow->addStretch();
    auto *locationRow = new QHBoxLayout;
    locationRow->addWidget(m_location, 1);
    locationRow->addWidget(m_chooseLocation);
    auto *recordingLayout = new QVBoxLayout(recording);
    recordingLayout->addWidget(m_perSong);
    recordingLayout->addSpacing(6);
    recordingLayout->addWidget(locationLabel);
    recordingLayout->addLayout(locationRow);
    recordingLayout->addWidget(note);
    recordingLayout->addSpacing(6);
    recordingLayout->addWidget(m_writeTags);
    recordingLayout->addWidget(m_skipFirst);
    recordingLayout->addSpacing(6);
    recordingLayout->addWidget(m_reconnect);
    recordingLayout->addLayout(giveUpRow);
    recordingLayout->addStretch();
    m_tabs->addTab(recording, QStringLiteral("Recording"));

    // Miscellaneous
    auto *misc = new QWidget;
    m_onTop = new QCheckBox(QStringLiteral("Always on Top"), misc);
    m_onTop->setObjectName(QStringLiteral("AlwaysOnTop"));
    m_toTray = new QCheckBox(QStringLiteral("Minimize to System Tray"), misc);
    m_toTray->setObjectName(QStringLiteral("MinimizeToSystemTray"));
    auto *miscLayout = new QVBoxLayout(misc);
    miscLayout->addWidget(m_onTop);
    miscLayout->addWidget(m_toTray);
    miscLayout->addStretch();
    m_tabs->addTab(misc, QStringLiteral("Miscellaneous"));

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(m_tabs, 1);
    body->addLayout(buttons);

    placeUnderHeader(this, header, body);

    // The controls edit the preferences live; a changed preference shows here.
    connect(m_remember, &QCheckBox::toggled, &m_preferences, &Preferences::setRememberLastUsedStreamAddress);
    connect(m_perSong, &QCheckBox::toggled, &m_preferences, &Preferences::setMakeANewFileForEachSong);
    connect(m_location, &QLineEdit::textChanged, &m_preferences, &Preferences::setLocationForOutputFiles);
    connect(m_onTop, &QCheckBox::toggled, &m_preferences, &Preferences::setAlwaysOnTop);
    connect(m_toTray, &QCheckBox::toggled, &m_preferences, &Preferences::setMinimizeToSystemTray);
    connect(m_writeTags, &QCheckBox::toggled, &m_preferences, &Preferences::setWriteTagsToSongFiles);
    connect(m_skipFirst, &QCheckBox::toggled, &m_preferences, &Preferences::setSkipPartialFirstSong);
    connect(&m_preferences, &Preferences::rememberLastUsedStreamAddressChanged, m_remember, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::makeANewFileForEachSongChanged, m_perSong, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::locationForOutputFilesChanged, this, [this](const QString &folder) {
        if (m_location->text() != folder)
            m_location->setText(folder);
    });
    connect(&m_preferences, &Preferences::alwaysOnTopChanged, m_onTop, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::minimizeToSystemTrayChanged, m_toTray, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::writeTagsToSongFilesChanged, m_writeTags, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::skipPartialFirstSongChanged, m_skipFirst, &QCheckBox::setChecked);
    connect(m_reconnect, &QCheckBox::toggled, &m_preferences, &Preferences::setReconnectWhenTheStreamDrops);
    connect(m_reconnect, &QCheckBox::toggled, m_giveUpMinutes, &QSpinBox::setEnabled);
    connect(m_giveUpMinutes, &QSpinBox::valueChanged, &m_preferences,
            &Preferences::setGiveUpReconnectingAfterMinutes);
    connect(&m_preferences, &Preferences::reconnectWhenTheStreamDropsChanged, m_reconnect, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::giveUpReconnectingAfterMinutesChanged, m_giveUpMinutes,
            &QSpinBox::setValue);
    connect(m_chooseLocation, &QPushButton::clicked, this, &PreferencesDialog::ChooseLocationForOutputFiles_Click);
    connect(close, &QPushButton::clicked, this, &PreferencesDialog::CloseButton_Click);

    showValues();
}

void PreferencesDialog::showValues()
{
    m_remember->setChecked(m_preferences.rememberLastUsedStreamAddress());
    m_perSong->setChecked(m_preferences.makeANewFileForEachSong());
    m_location->setText(m_preferences.locationForOutputFiles());
    m_onTop->setChecked(m_preferences.alwaysOnTop());
    m_toTray->setChecked(m_preferences.minimizeToSystemTray());
    m_writeTags->setChecked(m_preferences.writeTagsToSongFiles());
    m_skipFirst->setChecked(m_preferences.skipPartialFirstSong());
    m_reconnect->setChecked(m_preferences.reconnectWhenTheStreamDrops());
    m_giveUpMinutes->setValue(m_preferences.giveUpReconnectingAfterMinutes());
    m_giveUpMinutes->setEnabled(m_reconnect->isChecked());
}

void PreferencesDialog::open()
{
    SetAlwaysOnTop(this, m_preferences.alwaysOnTop());
    show();
    raise();
    activateWindow();
}

void PreferencesDialog::ChooseLocationForOutputFiles_Click()
{
    const QString folder =
        m_dialogs.folder(QStringLiteral("Choose a location for your Output Files..."), QString());
    if (!folder.isEmpty())
        m_location->setText(folder);
}

void PreferencesDialog::CloseButton_Click()
{
    // The default folder (also meant by an empty or relative text) is made
    // at the first song, so it need not exist yet.
    const QString folder = SongFolderFor(m_location->text());
    if (m_perSong->isChecked() && !QFileInfo(folder).isDir() && folder != DefaultSongFolder()) {
        m_dialogs.message(QStringLiteral("The specified location for your Output Files does not exist!\n\n"
                                         "Please, make sure that the folder exists, or enter a new path."),
                          MessageIcon::Exclamation, MessageButtons::Ok, QStringLiteral("Plovet"));
        m_tabs->setCurrentIndex(1);
        m_location->setFocus();
        return;
    }
    hide();
}

void PreferencesDialog::closeEvent(QCloseEvent *event)
{
    // The dialog lives for the whole run: closing is the Close button.
    event->ignore();
    CloseButton_Click();
}

void PreferencesDialog::reject()
{
    CloseButton_Click();
}

} // namespace plovet
