/*
 * Builds the Recordings page on first use: buildContents makes the tree view over the desk's
 * RecordingsModel, the row buttons, a label for listening problems and the volume slider, and
 * wires them. Every public accessor calls build() first, so a caller always gets made widgets.
 * Stop and Record Again act through the model and the desk; Open Folder and Listen! emit signals
 * with the selected row's file. A model reset re-places the per-row play buttons and updates the
 * buttons, and Listener signals update the play/pause texts and the problem label. The volume is
 * kept in m_volumePercent until the slider exists.
 */
#include "recordingsview.h"

#include "listener.h"
#include "recordingdesk.h"
#include "recordingsmodel.h"
#include "viewparts.h"
#include "windowrecording.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plovet {

RecordingsView::RecordingsView(RecordingDesk &desk, Listener &listener, QWidget *parent)
    : LazyPage(QStringLiteral("Recordings"), parent), m_desk(desk), m_model(desk.recordings()), m_listener(listener)
{
}

void RecordingsView::buildContents()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(makeSection(artwork::Picture::FileInformation, tr("Recordings"),
                                  tr("What records now, and what was recorded before."), this));
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("RecordingsList"));
    m_list->setAccessibleName(tr("Recordings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Middle elision keeps the start and the end of long file names readable.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setModel(&m_model);
    m_list->header()->setStretchLastSection(true);
    // The Listen column is sized to the play buttons set into it.
    m_list->header()->setSectionResizeMode(RecordingsModel::Listen, QHeaderView::ResizeToContents);
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    // Each button gets an object name for lookup and goes into the row in the order made.
    const auto button = [this, buttons](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    m_stop = button("RecordingsStop", tr("S&top"));
    m_openFolder = button("RecordingsOpenFolder", tr("Open &Folder"));
    m_listen = button("RecordingsListen", tr("&Listen!"));
    m_recordAgain = button("RecordingsRecordAgain", tr("Record &Again"));
    buttons->addStretch(1);
    m_listenProblem = new QLabel(this);
    m_listenProblem->setObjectName(QStringLiteral("RecordingsListenProblem"));
    // Plain text, so a failure message is never read as rich text.
    m_listenProblem->setTextFormat(Qt::PlainText);
    m_listenProblem->setVisible(false);
    buttons->addWidget(m_listenProblem);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("RecordingsVolume"));
    m_volume->setRange(0, 100);
    m_volume->setFixedWidth(90);
    m_volume->setToolTip(tr("Volume"));
    m_volume->setAccessibleName(tr("Volume"));
    // Starts at the value setVolumePercent kept before the slider existed.
    m_volume->setValue(m_volumePercent);
    buttons->addWidget(m_volume);
    layout->addLayout(buttons);
    connect(m_volume, &QSlider::valueChanged, this, &RecordingsView::volumePercentChanged);

    // The selection is read at click time, not when the connections are made.
    const auto selected = [this] { return selectedRow(); };
    connect(m_stop, &QPushButton::clicked, this, [this, selected] {
        // recordingAt is null for an ended row and for -1, and then Stop does nothing.
        if (WindowRecording *recording = m_model.recordingAt(selected()))
            recording->stop();
    });
    connect(m_openFolder, &QPushButton::clicked, this,
            [this, selected] { emit openFolderClicked(QFileInfo(m_model.fileAt(selected())).absolutePath()); });
    connect(m_listen, &QPushButton::clicked, this, [this, selected] { emit openFileClicked(m_model.fileAt(selected())); });
    connect(m_recordAgain, &QPushButton::clicked, this, [this, selected] { m_desk.recordAgain(selected()); });
    connect(m_list, &QTreeView::activated, this, [this](const QModelIndex &index) {
        // Only a row that is going can be shown; activating an ended row does nothing.
        if (WindowRecording *recording = m_model.recordingAt(index.row())) {
            m_desk.show(*recording);
            emit shown();
        }
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordingsView::updateButtons);
    // After each reset the button states are set first, then the play buttons are placed again.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &RecordingsView::updateButtons);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &RecordingsView::placePlayButtons);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &RecordingsView::updateButtons);
    connect(&m_listener, &Listener::listeningChanged, this, &RecordingsView::showPlayStates);
    connect(&m_listener, &Listener::failed, this, &RecordingsView::showListenProblem);
    // No reset has come yet, so the first state is set here.
    updateButtons();
    placePlayButtons();
}

QTreeView *RecordingsView::list()
{
    // build() makes the contents on its first call only.
    build();
    return m_list;
}

QPushButton *RecordingsView::stopButton()
{
    build();
    return m_stop;
}

QPushButton *RecordingsView::openFolderButton()
{
    build();
    return m_openFolder;
}

QPushButton *RecordingsView::listenButton()
{
    build();
    return m_listen;
}

QPushButton *RecordingsView::recordAgainButton()
{
    build();
    return m_recordAgain;
}

QSlider *RecordingsView::volumeSlider()
{
    build();
    return m_volume;
}

QToolButton *RecordingsView::playButton(int row)
{
    build();
    // Ended rows have no index widget, so this is null for them.
    return qobject_cast<QToolButton *>(m_list->indexWidget(m_model.index(row, RecordingsModel::Listen)));
}

void RecordingsView::setVolumePercent(int percent)
{
    // Kept so that buildContents can start the slider at this value.
    m_volumePercent = percent;
    if (m_volume)
        m_volume->setValue(percent);
}

// The list is made anew whenever a recording starts or ends, and its
// buttons go with it.
void RecordingsView::placePlayButtons()
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        WindowRecording *recording = m_model.recordingAt(row);
        // Rows that are going come first, so the first ended row ends the loop.
        if (!recording)
            break; // the ended recordings follow those going
        auto *play = new QToolButton(m_list);
        play->setObjectName(QStringLiteral("RecordingsPlay"));
        play->setAutoRaise(true);
        // The pointer stays valid while the model keeps the recording in m_runs.
        connect(play, &QToolButton::clicked, this, [this, recording] { togglePlay(*recording); });
        m_list->setIndexWidget(m_model.index(row, RecordingsModel::Listen), play);
    }
    showPlayStates();
}

void RecordingsView::showPlayStates()
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const WindowRecording *recording = m_model.recordingAt(row);
        QToolButton *play = playButton(row);
        if (!recording || !play)
            continue;
        // Heard means the listener is on and follows this very recorder; any other row shows Play.
        const bool heard = m_listener.isListening() && m_listener.followed() == &recording->recorder();
        play->setText(heard ? tr("Pause") : tr("Play"));
        play->setToolTip(heard ? tr("Stop listening; the recording goes on")
                               : tr("Play this recording's stream, from now on"));
        play->setAccessibleName(play->toolTip());
    }
    // Listening again clears an earlier problem.
    if (m_listener.isListening())
        showListenProblem(QString());
}

void RecordingsView::togglePlay(WindowRecording &recording)
{
    Recorder &recorder = recording.recorder();
    // A second click on the row being heard stops listening; the recording goes on.
    if (m_listener.isListening() && m_listener.followed() == &recorder) {
        m_listener.stop();
        return;
    }
    // Shown, the recording is what the listener follows: the recording
    // view's own button then says the same.
    m_desk.show(recording);
    // When showing did not make the listener follow this recorder, nothing is started.
    if (m_listener.followed() != &recorder)
        return;
    // start gives an empty reason on success, which hides the label.
    showListenProblem(m_listener.start());
}

void RecordingsView::showListenProblem(const QString &reason)
{
    m_listenProblem->setText(reason);
    m_listenProblem->setVisible(!reason.isEmpty());
}

int RecordingsView::selectedRow() const
{
    // Before the list is made there is no selection.
    if (!m_list)
        return -1;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Single selection: the first selected row is the only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RecordingsView::selectRow(int row)
{
    build();
    // Rows are selected whole, so the current index in column 0 selects the row.
    m_list->setCurrentIndex(m_model.index(row, 0));
}

void RecordingsView::updateButtons()
{
    const int row = selectedRow();
    const WindowRecording *running = m_model.recordingAt(row);
    const bool hasFile = row >= 0 && !m_model.fileAt(row).isEmpty();
    // Stop is only for a row that is going and active.
    m_stop->setEnabled(running && running->isActive());
    m_openFolder->setEnabled(hasFile);
    m_listen->setEnabled(hasFile);
    // Record Again is only for an ended row that has an address to record from.
    m_recordAgain->setEnabled(row >= 0 && !running && !m_model.addressAt(row).isEmpty());
}

} // namespace plovet
