/*
 * A dialog that edits Preferences live. Each control writes its preference as soon as it changes,
 * and each preference's change signal writes back to its control, so the dialog stays in step with
 * changes made elsewhere. The dialog is hidden rather than destroyed, and closing it goes through
 * one path: the title bar button, Escape and the Close button all call CloseButton_Click. That
 * method keeps the dialog open while per-song files point at a missing folder that is not the
 * default one. SetAlwaysOnTop toggles the stay-on-top hint on a window without rebuilding its
 * native window.
 */
#include "preferencesdialog.h"

#include "artwork.h"
#include "headerband.h"
#include "dialogs.h"
#include "preferences.h"
#include "themecolors.h"
#include "songfilenamer.h"
#include "ui_preferencesdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>

namespace plovet {

// A null window does nothing. If the flags would not change, it returns before touching the native
// window at all.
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

// While the dialog is shown, being application modal means it blocks input to every other window
// of the program.
PreferencesDialog::PreferencesDialog(Preferences &preferences, Dialogs &dialogs, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_preferences(preferences),
      m_dialogs(dialogs),
      m_ui(std::make_unique<Ui::PreferencesBody>())
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(tr("Plovet - Preferences"));
    setFont(programFont());
    setWindowModality(Qt::ApplicationModal);

    auto *header = new HeaderBand(artwork::picture(artwork::Picture::Preferences, 40), tr("Preferences"),
                                  tr("Configure Program Settings..."), this);
    auto *body = new QWidget(this);
    m_ui->setupUi(body);
    auto *bodyLayout = new QVBoxLayout;
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(body);
    placeUnderHeader(this, header, bodyLayout);

    // What the form cannot say: the program's fonts and colours, sizes
    // measured in the font, the preference's own range.
    QPushButton *chooseLocation = m_ui->ChooseLocationForOutputFiles;
    // The button is sized to fit four dots in its own font, plus 16 px, so it grows with a larger
    // program font.
    chooseLocation->setFixedWidth(chooseLocation->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    m_ui->Label1->setFont(noteFont());
    useThemeColor(m_ui->Label1, ThemeColor::Note);
    // The ranges come from Preferences, so a spin box cannot show a value that the setter would
    // then clamp to something else.
    m_ui->GiveUpReconnectingAfterMinutes->setRange(Preferences::MinGiveUpMinutes, Preferences::MaxGiveUpMinutes);
    m_ui->ReconnectAfterSilenceSeconds->setRange(Preferences::MinSilenceSeconds, Preferences::MaxSilenceSeconds);
    m_ui->ShortestSongSeconds->setRange(Preferences::MinShortestSongSeconds, Preferences::MaxShortestSongSeconds);

    // The controls edit the preferences live; a changed preference shows here.
    QCheckBox *remember = m_ui->RememberLastUsedStreamAddress;
    QCheckBox *perSong = m_ui->MakeANewFileForEachSong;
    QLineEdit *location = m_ui->LocationForOutputFiles;
    QCheckBox *onTop = m_ui->AlwaysOnTop;
    QCheckBox *toTray = m_ui->MinimizeToSystemTray;
    QCheckBox *writeTags = m_ui->WriteTagsToSongFiles;
    QCheckBox *skipFirst = m_ui->SkipPartialFirstSong;
    QCheckBox *reconnect = m_ui->ReconnectWhenTheStreamDrops;
    QSpinBox *giveUpMinutes = m_ui->GiveUpReconnectingAfterMinutes;
    QSpinBox *silenceSeconds = m_ui->ReconnectAfterSilenceSeconds;
    QSpinBox *shortestSong = m_ui->ShortestSongSeconds;
    // These connections are made before showValues runs. Filling the controls then calls setters
    // with the values they already hold, and those setters return without signalling.
    connect(remember, &QCheckBox::toggled, &m_preferences, &Preferences::setRememberLastUsedStreamAddress);
    connect(perSong, &QCheckBox::toggled, &m_preferences, &Preferences::setMakeANewFileForEachSong);
    connect(location, &QLineEdit::textChanged, &m_preferences, &Preferences::setLocationForOutputFiles);
    connect(onTop, &QCheckBox::toggled, &m_preferences, &Preferences::setAlwaysOnTop);
    connect(toTray, &QCheckBox::toggled, &m_preferences, &Preferences::setMinimizeToSystemTray);
    connect(writeTags, &QCheckBox::toggled, &m_preferences, &Preferences::setWriteTagsToSongFiles);
    connect(skipFirst, &QCheckBox::toggled, &m_preferences, &Preferences::setSkipPartialFirstSong);
    connect(&m_preferences, &Preferences::rememberLastUsedStreamAddressChanged, remember, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::makeANewFileForEachSongChanged, perSong, &QCheckBox::setChecked);
    // The text is compared first. Calling setText while the user is typing would move the cursor
    // to the end. When a keystroke comes back through the preference signal, the text is already
    // equal and is left alone.
    connect(&m_preferences, &Preferences::locationForOutputFilesChanged, this, [location](const QString &folder) {
        if (location->text() != folder)
            location->setText(folder);
    });
    connect(&m_preferences, &Preferences::alwaysOnTopChanged, onTop, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::minimizeToSystemTrayChanged, toTray, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::writeTagsToSongFilesChanged, writeTags, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::skipPartialFirstSongChanged, skipFirst, &QCheckBox::setChecked);
    connect(reconnect, &QCheckBox::toggled, &m_preferences, &Preferences::setReconnectWhenTheStreamDrops);
    // When reconnecting is turned off, both the give-up spin box and the silence spin box are
    // disabled, together with the checkbox.
    connect(reconnect, &QCheckBox::toggled, giveUpMinutes, &QSpinBox::setEnabled);
    connect(giveUpMinutes, &QSpinBox::valueChanged, &m_preferences, &Preferences::setGiveUpReconnectingAfterMinutes);
    connect(&m_preferences, &Preferences::reconnectWhenTheStreamDropsChanged, reconnect, &QCheckBox::setChecked);
    connect(&m_preferences, &Preferences::giveUpReconnectingAfterMinutesChanged, giveUpMinutes, &QSpinBox::setValue);
    connect(reconnect, &QCheckBox::toggled, silenceSeconds, &QSpinBox::setEnabled);
    connect(silenceSeconds, &QSpinBox::valueChanged, &m_preferences, &Preferences::setReconnectAfterSilenceSeconds);
    connect(&m_preferences, &Preferences::reconnectAfterSilenceSecondsChanged, silenceSeconds, &QSpinBox::setValue);
    connect(shortestSong, &QSpinBox::valueChanged, &m_preferences, &Preferences::setShortestSongSeconds);
    connect(&m_preferences, &Preferences::shortestSongSecondsChanged, shortestSong, &QSpinBox::setValue);
    connect(chooseLocation, &QPushButton::clicked, this, &PreferencesDialog::ChooseLocationForOutputFiles_Click);
    connect(m_ui->CloseButton, &QPushButton::clicked, this, &PreferencesDialog::CloseButton_Click);

    showValues();
}

PreferencesDialog::~PreferencesDialog() = default;

QTabWidget *PreferencesDialog::tabs() const
{
    return m_ui->TabControl;
}

void PreferencesDialog::showValues()
{
    m_ui->RememberLastUsedStreamAddress->setChecked(m_preferences.rememberLastUsedStreamAddress());
    m_ui->MakeANewFileForEachSong->setChecked(m_preferences.makeANewFileForEachSong());
    m_ui->LocationForOutputFiles->setText(m_preferences.locationForOutputFiles());
    m_ui->AlwaysOnTop->setChecked(m_preferences.alwaysOnTop());
    m_ui->MinimizeToSystemTray->setChecked(m_preferences.minimizeToSystemTray());
    m_ui->WriteTagsToSongFiles->setChecked(m_preferences.writeTagsToSongFiles());
    m_ui->SkipPartialFirstSong->setChecked(m_preferences.skipPartialFirstSong());
    m_ui->ReconnectWhenTheStreamDrops->setChecked(m_preferences.reconnectWhenTheStreamDrops());
    m_ui->GiveUpReconnectingAfterMinutes->setValue(m_preferences.giveUpReconnectingAfterMinutes());
    // The enabled state is set here explicitly. The toggled connection fires only when the
    // checkbox changes, and a checkbox whose form state already matches the preference would leave
    // the spin boxes enabled.
    m_ui->GiveUpReconnectingAfterMinutes->setEnabled(m_ui->ReconnectWhenTheStreamDrops->isChecked());
    m_ui->ReconnectAfterSilenceSeconds->setValue(m_preferences.reconnectAfterSilenceSeconds());
    m_ui->ReconnectAfterSilenceSeconds->setEnabled(m_ui->ReconnectWhenTheStreamDrops->isChecked());
    m_ui->ShortestSongSeconds->setValue(m_preferences.shortestSongSeconds());
}

void PreferencesDialog::open()
{
    // The stay-on-top hint is applied again each time the dialog opens, because the preference may
    // have changed while it was hidden. The dialog is shown without a nested event loop, then
    // raised and activated so it comes forward.
    SetAlwaysOnTop(this, m_preferences.alwaysOnTop());
    show();
    raise();
    activateWindow();
}

void PreferencesDialog::ChooseLocationForOutputFiles_Click()
{
    const QString folder =
        m_dialogs.folder(tr("Choose a location for your Output Files..."), QString());
    // An empty result means the folder dialog was cancelled, so the field keeps its text.
    // Otherwise, setting the text updates the preference through textChanged.
    if (!folder.isEmpty())
        m_ui->LocationForOutputFiles->setText(folder);
}

void PreferencesDialog::CloseButton_Click()
{
    // The default folder (also meant by an empty or relative text) is made
    // at the first song, so it need not exist yet.
    const QString folder = SongFolderFor(m_ui->LocationForOutputFiles->text());
    // The check applies only when each song gets its own file. The default folder passes even if
    // it is missing. Any other missing folder keeps the dialog open on the second tab, with focus
    // in the location field.
    if (m_ui->MakeANewFileForEachSong->isChecked() && !QFileInfo(folder).isDir() && folder != DefaultSongFolder()) {
        m_dialogs.message(tr("The specified location for your Output Files does not exist!\n\n"
                                         "Please, make sure that the folder exists, or enter a new path."),
                          MessageIcon::Exclamation, MessageButtons::Ok, QStringLiteral("Plovet"));
        m_ui->TabControl->setCurrentIndex(1);
        m_ui->LocationForOutputFiles->setFocus();
        return;
    }
    // The dialog is hidden rather than closed, so the same object and its bindings are reused the
    // next time it opens.
    hide();
}

void PreferencesDialog::closeEvent(QCloseEvent *event)
{
    // The dialog lives for the whole run: closing is the Close button.
    event->ignore();
    // The close event is ignored so that Qt does not close the window itself. The Close button
    // logic then either hides the dialog or keeps it shown with its message.
    CloseButton_Click();
}

void PreferencesDialog::reject()
{
    // Escape calls reject, which would otherwise hide the dialog with no check. Here it runs the
    // same folder check as the Close button.
    CloseButton_Click();
}

} // namespace plovet
