/*
 * Lets the user pick a playlist file, lists the stream addresses it holds and hands one of them to
 * the recorder. Opening goes through openPlaylist, which asks the shared Dialogs for a path and
 * passes it to readPlaylist. readPlaylist shows the path, refills the list from readPlaylistFile
 * and keeps each raw address in the item's Qt::UserRole data beside the text shown. getStream
 * reads that stored address from the selected row and gives it to the RecordingControl. If a
 * recording is already running, getStream asks first and stops it; it starts recording itself only
 * when per-song naming is on, then closes the dialog as accepted.
 */
#include "importplaylistdialog.h"

#include "dialogs.h"
#include "headerband.h"
#include "playlist.h"
#include "recordingcontrol.h"
#include "themecolors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace plovet {

ImportPlaylistDialog::ImportPlaylistDialog(RecordingControl &control, Dialogs &dialogs,
                                           QWidget *parent)
    : QDialog(parent), m_control(control), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmImportPlaylist"));
    setWindowTitle(tr("Plovet - Import Playlist"));

    // The header band sits in the outer layout, which has zero margins, so it spans the whole
    // width; the rest of the dialog is wrapped in its own widget further down so that it keeps
    // normal margins.
    auto *header = new HeaderBand(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(32, 32),
                                  tr("Import PlayList"),
                                  tr("Import a Playlist File, and start ripping..."), this);

    auto *label = new QLabel(tr("Open Playlist File:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("PlayListPath"));
    // The path can only be filled in by openPlaylist. Painting its Base in the Button colour makes
    // the read-only field look like a display rather than an input.
    m_path->setReadOnly(true);
    m_path->setBackgroundRole(QPalette::Button);
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    m_path->setPalette(pal);
    m_path->setMinimumWidth(320);
    label->setBuddy(m_path);
    // Shown, not typed into: the focus goes to what can be done.
    m_path->setFocusPolicy(Qt::ClickFocus);

    auto *open = new QPushButton(tr("&Open"), this);
    open->setObjectName(QStringLiteral("OpenButton"));
    // Without auto-default, a focused button does not become the default, so Enter does not reopen
    // the file dialog or close this one.
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, &ImportPlaylistDialog::openPlaylist);

    auto *frame = new QGroupBox(tr("Playlist Contents"), this);
    frame->setObjectName(QStringLiteral("PlaylistContentsFrame"));
    // A section heading: bold and dark blue; the entries keep the plain font.
    QFont headingFont = frame->font();
    headingFont.setBold(true);
    frame->setFont(headingFont);
    useThemeColor(frame, ThemeColor::Heading);
    m_entries = new QListWidget(frame);
    m_entries->setAccessibleName(tr("Playlist entries"));
    // Every attribute named, or the list would take the heading's weight.
    QFont entriesFont = frame->font();
    entriesFont.setBold(false);
    m_entries->setFont(entriesFont);
    m_entries->setObjectName(QStringLiteral("PlayListEntries"));
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_entries);

    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_getStream = new QPushButton(tr("&Get Stream"), this);
    m_getStream->setObjectName(QStringLiteral("GetStreamButton"));
    // Stays disabled until readPlaylist has run once, so there is nothing to hand on before a file
    // has been chosen.
    m_getStream->setEnabled(false);
    m_getStream->setAutoDefault(false);
    connect(m_getStream, &QPushButton::clicked, this, &ImportPlaylistDialog::getStream);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(open);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_getStream);

    auto *body = new QVBoxLayout;
    body->addWidget(label);
    body->addLayout(pathRow);
    body->addWidget(frame, 1);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    auto *bodyMargins = new QWidget(this);
    bodyMargins->setLayout(body);
    layout->addWidget(bodyMargins);
    makeFixedDialog(this);
}

QStringList ImportPlaylistDialog::entries() const
{
    QStringList result;
    for (int i = 0; i < m_entries->count(); ++i)
        result.append(m_entries->item(i)->data(Qt::UserRole).toString());
    return result;
}

QString ImportPlaylistDialog::playlistPath() const
{
    return m_path->text();
}

// The list allows single selection only, so at most one item is selected; with none selected the
// result is -1.
int ImportPlaylistDialog::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = m_entries->selectedItems();
    return selected.isEmpty() ? -1 : m_entries->row(selected.first());
}

void ImportPlaylistDialog::selectEntry(int position)
{
    m_entries->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
}

void ImportPlaylistDialog::openPlaylist()
{
    const QString path =
        m_dialogs.openFileName(tr("Open Playlist"), tr("Playlist Files (*.pls *.m3u *.m3u8)"));
    // An empty path means the file dialog was cancelled; the path shown and the current entries
    // stay as they were.
    if (path.isEmpty())
        return;
    readPlaylist(path);
}

void ImportPlaylistDialog::readPlaylist(const QString &path)
{
    // The path is shown and the old entries are cleared before reading. A file that fails to read
    // therefore leaves an empty list. Get Stream is enabled but finds no selection and only asks
    // for one.
    m_path->setText(path);
    m_entries->clear();
    m_getStream->setEnabled(true);

    const PlaylistFile playlist = readPlaylistFile(path);
    // Each of the two read failures shows its own message and returns, leaving the list empty.
    if (playlist.status == PlaylistFile::Unreadable) {
        m_dialogs.message(tr("Unable to read the Playlist File!\n\nPlease, make sure that the "
                             "file exists and that you may read it."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (playlist.status == PlaylistFile::TooLarge) {
        m_dialogs.message(tr("Unable to read the Playlist File!\n\nThe file is too large to be "
                             "a playlist."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // An entry shows its title where the playlist gives one; the address
    // is what it hands on.
    for (qsizetype i = 0; i < playlist.entries.size(); ++i) {
        const QString &address = playlist.entries.at(i);
        // QList::value gives an empty string when the titles list is shorter than the entries, so
        // such an entry is shown by its address alone.
        const QString title = playlist.titles.value(i);
        auto *item = new QListWidgetItem(title.isEmpty() ? address : title + QStringLiteral(" \u2014 ") + address);
        item->setData(Qt::UserRole, address);
        // Escaped so the address appears literally, not interpreted as rich text.
        item->setToolTip(address.toHtmlEscaped());
        m_entries->addItem(item);
    }
    // A readable file that yields no addresses only informs the user; the path stays shown.
    if (m_entries->count() == 0) {
        m_dialogs.message(tr("No Playlist Entries Found!\n\nPlease, make sure that the Playlist "
                             "File is valid."),
                          MessageIcon::Information, MessageButtons::Ok);
    }
}

void ImportPlaylistDialog::getStream()
{
    const int position = selectedEntry();
    if (position < 0) {
        m_dialogs.message(tr("Please, select a stream address first!"), MessageIcon::Exclamation,
                          MessageButtons::Ok);
        return;
    }
    // Answering No leaves the running recording and this dialog untouched.
    if (m_control.isRunning()) {
        const Answer answer = m_dialogs.message(
            tr("Plovet is already connected to a stream!\n\nWould you like to cancel, and start "
               "ripping this stream?"),
            MessageIcon::Exclamation, MessageButtons::YesNo);
        if (answer != Answer::Yes)
            return;
        m_control.stopRecording();
    }
    // `position` came from selectedEntry and is non-negative here, so the item exists. The address
    // is read from UserRole, not from the display text.
    m_control.setStreamAddress(m_entries->item(position)->data(Qt::UserRole).toString());
    // With per-song naming the output names are generated, so nothing is left
    // for the user to fill in.
    if (m_control.makeANewFileForEachSong())
        m_control.startRecording();
    // The dialog is accepted whether or not recording was started here.
    accept();
}

} // namespace plovet
