#include "recordingsview.h"

#include "recordingdesk.h"
#include "recordingsmodel.h"
#include "viewparts.h"
#include "windowrecording.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plovet {

RecordingsView::RecordingsView(RecordingDesk &desk, QWidget *parent)
    : QFrame(parent), m_desk(desk), m_model(desk.recordings())
{
    setObjectName(QStringLiteral("Recordings"));
    setFrameStyle(QFrame::NoFrame);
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
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setModel(&m_model);
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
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
    layout->addLayout(buttons);

    const auto selected = [this] { return selectedRow(); };
    connect(m_stop, &QPushButton::clicked, this, [this, selected] {
        if (WindowRecording *recording = m_model.recordingAt(selected()))
            recording->stop();
    });
    connect(m_openFolder, &QPushButton::clicked, this,
            [this, selected] { emit openFolderClicked(QFileInfo(m_model.fileAt(selected())).absolutePath()); });
    connect(m_listen, &QPushButton::clicked, this, [this, selected] { emit openFileClicked(m_model.fileAt(selected())); });
    connect(m_recordAgain, &QPushButton::clicked, this, [this, selected] { m_desk.recordAgain(selected()); });
    connect(m_list, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (WindowRecording *recording = m_model.recordingAt(index.row())) {
            m_desk.show(*recording);
            emit shown();
        }
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordingsView::updateButtons);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &RecordingsView::updateButtons);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &RecordingsView::updateButtons);
    updateButtons();
}

int RecordingsView::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RecordingsView::selectRow(int row)
{
    m_list->setCurrentIndex(m_model.index(row, 0));
}

void RecordingsView::updateButtons()
{
    const int row = selectedRow();
    const WindowRecording *running = m_model.recordingAt(row);
    const bool hasFile = row >= 0 && !m_model.fileAt(row).isEmpty();
    m_stop->setEnabled(running && running->isActive());
    m_openFolder->setEnabled(hasFile);
    m_listen->setEnabled(hasFile);
    m_recordAgain->setEnabled(row >= 0 && !running && !m_model.addressAt(row).isEmpty());
}

} // namespace plovet
