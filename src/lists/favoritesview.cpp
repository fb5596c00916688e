/*
 * Lays out the favourites tab and turns its buttons into calls on the model and the main window.
 * Each button acts on the row that selectedRow reports, and a move selects the row again at its
 * new place, so repeated clicks keep moving it. Adding goes through askNameAndAdd, which asks for
 * a name and refuses an empty name and texts the list file cannot hold. The play button becomes a
 * stop button when the selected address is the one showPlayback last reported, and
 * updatePlayButton sets it again on each selection change and each report.
 */
#include "favoritesview.h"

#include "dialogs.h"
#include "elidedlabel.h"
#include "favorites.h"
#include "listfile.h"
#include "recordingcontrol.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace plovet {

namespace {

// Makes an auto-raised tool button that shows only a standard style icon, so its tooltip also
// serves as its accessible name; `name` becomes its object name.
QToolButton *pictureButton(QWidget *parent, const char *name, const QString &tip,
                           QStyle::StandardPixmap picture)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip); // a picture only: the tip is its name
    button->setIcon(parent->style()->standardIcon(picture));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

} // namespace

FavoritesView::FavoritesView(FavoritesModel &model, RecordingControl &control, Dialogs &dialogs,
                             QWidget *parent)
    : QWidget(parent), m_model(model), m_control(control), m_dialogs(dialogs)
{
    m_label = new QLabel(tr("View or modify your favorites in the list below..."), this);
    m_label->setObjectName(QStringLiteral("FavoritesLabel"));

    m_list = makeReportList(m_model, QStringLiteral("FavoriteStationsList"), this);
    m_list->setAccessibleName(tr("Favorites"));

    auto *up = pictureButton(this, "UpButton", tr("Move Item Up"), QStyle::SP_ArrowUp);
    auto *down = pictureButton(this, "DownButton", tr("Move Item Down"), QStyle::SP_ArrowDown);
    auto *remove = pictureButton(this, "DeleteButton", tr("Remove Item"), QStyle::SP_TrashIcon);
    auto *get = pictureButton(this, "GetStreamButton", tr("Get Stream"), QStyle::SP_MediaPlay);
    auto *cutAdjust = pictureButton(this, "CutAdjustButton", tr("Cut Adjust"), QStyle::SP_MediaSeekBackward);
    // m_play is kept because updatePlayButton later changes its icon, tip and enabled state.
    m_play = pictureButton(this, "PlayFavoriteButton", tr("Play"), QStyle::SP_MediaVolume);
    connect(m_play, &QToolButton::clicked, this, &FavoritesView::play);
    m_playing = new ElidedLabel(QString(), this);
    m_playing->setObjectName(QStringLiteral("PlayingLine"));
    // Plain text, so a station's title cannot be read as markup.
    m_playing->setTextFormat(Qt::PlainText);
    connect(cutAdjust, &QToolButton::clicked, this, &FavoritesView::editCutAdjust);
    connect(up, &QToolButton::clicked, this, &FavoritesView::moveUp);
    connect(down, &QToolButton::clicked, this, &FavoritesView::moveDown);
    connect(remove, &QToolButton::clicked, this, &FavoritesView::removeItem);
    connect(get, &QToolButton::clicked, this, &FavoritesView::getStream);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addWidget(remove);
    buttons->addWidget(get);
    buttons->addWidget(m_play);
    buttons->addWidget(cutAdjust);
    buttons->addStretch();

    auto *row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addLayout(row, 1);
    layout->addWidget(m_playing);
    // The play button depends on the selection, so it follows every change; the call below sets it
    // at the start, when nothing is selected or playing and it is disabled.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FavoritesView::updatePlayButton);
    updatePlayButton();
}

int FavoritesView::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // With several rows selected, the first in the selection model's list counts.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FavoritesView::selectRow(int position)
{
    const QModelIndex index = m_model.index(position, 0);
    // ClearAndSelect with Rows makes the row current and selects all of it, so selectedRow returns
    // it afterwards.
    m_list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FavoritesView::addToFavorites()
{
    const QString address = m_control.streamAddress();
    const bool running = m_control.isRunning();
    // Refused only when the field is empty and nothing records; while a recording runs, its
    // station name is proposed.
    if (address.isEmpty() && !running) {
        m_dialogs.message(tr("Unable to add Favorite!\n\nPlease, enter a stream address first."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    askNameAndAdd(address, running ? m_control.stationName() : QString());
}

void FavoritesView::addStation(const QString &address, const QString &proposedName)
{
    askNameAndAdd(address, proposedName);
}

void FavoritesView::askNameAndAdd(const QString &address, const QString &proposed)
{
    const std::optional<QString> answer = m_dialogs.input(
        tr("Please, enter a name for your favorite:\n\n%1").arg(address), tr("Add To Favorites"),
        proposed);
    if (!answer)
        return; // Cancel adds nothing and says nothing
    const QString name = *answer;
    // OK on an empty field gives an empty name, which is refused with a message, unlike Cancel.
    if (name.isEmpty()) {
        m_dialogs.message(tr("Unable to add Favorite!\n\nPlease, enter a name for your favorite."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // The list file has no escaping: such a row would not read back as typed.
    if (!fitsListField(name) || !fitsListField(address)) {
        m_dialogs.message(tr("Unable to add Favorite!\n\nThe name and the address must not "
                             "contain \"|\" or a line break."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    m_model.addFavorite(name, address);
    m_dialogs.message(tr("\"%1\" has been added to your favorites!").arg(name),
                      MessageIcon::Information, MessageButtons::Ok);
}

void FavoritesView::moveUp()
{
    const int position = selectedRow();
    if (position < 0)
        return;
    // The row is selected again at its new place only when the model reports a move; focus goes
    // back to the list either way, so keyboard use can go on.
    if (m_model.moveRowUp(position))
        selectRow(position - 1);
    m_list->setFocus();
}

void FavoritesView::moveDown()
{
    const int position = selectedRow();
    if (position < 0)
        return;
    if (m_model.moveRowDown(position))
        selectRow(position + 1);
    m_list->setFocus();
}

void FavoritesView::removeItem()
{
    const int position = selectedRow();
    if (position >= 0)
        m_model.removeRowAt(position);
}

void FavoritesView::editCutAdjust()
{
    const int position = selectedRow();
    if (position < 0)
        return;
    const std::optional<QString> answer = m_dialogs.input(
        tr("Seconds to move this station's song cuts by (titles that come early: positive; late: "
           "negative; 0: none):"),
        tr("Cut Adjust"), QString::number(m_model.cutAdjust(position)));
    if (!answer)
        return;
    bool ok = false;
    const double seconds = answer->trimmed().toDouble(&ok);
    // Besides text that is no number, infinite and NaN values are refused, since cutAdjust would
    // read them back as 0.
    if (!ok || !std::isfinite(seconds)) {
        m_dialogs.message(tr("Unable to set the cut adjust!\n\nPlease, enter a number of seconds."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    m_model.setCutAdjust(position, seconds);
}

void FavoritesView::getStream()
{
    if (m_control.isRunning()) {
        m_dialogs.message(tr("You are already connected to a stream!\n\nClick the \"Get Stream\" "
                             "button for more information."),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    const int position = selectedRow();
    // With nothing selected, the address field is left as it is and the view still switches.
    if (position >= 0)
        m_control.setStreamAddress(m_model.address(position));
    m_control.changeViewMode(QStringLiteral("GetStream"));
}

bool FavoritesView::selectedPlays() const
{
    if (m_playingAddress.isEmpty())
        return false;
    const int position = selectedRow();
    // With no row selected, a playing station counts as the selection, so the button stops it;
    // addresses are compared without surrounding spaces.
    return position < 0 || m_model.address(position).trimmed() == m_playingAddress.trimmed();
}

void FavoritesView::play()
{
    if (selectedPlays()) {
        emit stopPlayingRequested();
        return;
    }
    const int position = selectedRow();
    // The codec is left empty.
    if (position >= 0)
        emit playRequested(m_model.address(position), m_model.name(position), QString());
}

void FavoritesView::showPlayback(const QString &playingAddress, const QString &line)
{
    m_playingAddress = playingAddress;
    m_playing->setText(line);
    updatePlayButton();
    // A reason why nothing plays is the button's tooltip too.
    if (playingAddress.isEmpty() && !line.isEmpty())
        m_play->setToolTip(line);
}

void FavoritesView::updatePlayButton()
{
    const bool stops = selectedPlays();
    const QString tip = stops ? tr("Stop playing") : tr("Play");
    m_play->setToolTip(tip);
    m_play->setAccessibleName(tip);
    m_play->setIcon(style()->standardIcon(stops ? QStyle::SP_MediaStop : QStyle::SP_MediaVolume));
    // Enabled when there is something to stop or a selected row to play.
    m_play->setEnabled(stops || selectedRow() >= 0);
}

} // namespace plovet
