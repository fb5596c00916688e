/*
 * Builds a panel that only displays one recording: station, song, genre, bit rate with a quality
 * picture, the output file name and the amount stored, plus listen and cancel buttons whose clicks
 * are passed on as the view's own signals. follow() ties the labels to one recording's recorder,
 * session and optional form, and drops the connections made for the previous recording. reset()
 * puts every field back to its unknown mark. showFigures() runs on each statistics tick; it
 * changes only labels whose text differs, and changes the quality picture only when its class
 * changes. The home page kept from the last station is offered by webHomePage() only as an http or
 * https address.
 */
#include "recordingview.h"
#include "listener.h"
#include "recordingform.h"
#include "windowrecording.h"

#include "plaintooltip.h"

#include "artwork.h"
#include "icytext.h"
#include "linklabel.h"
#include "listencontrols.h"
#include "outputfile.h"
#include "streamcapture.h"
#include "viewparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace plovet {

namespace {

// The statistics tick gives most texts unchanged from one second to the
// next; a label repaints (and lays out its row again) only for a new one.
void showText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// The recording keeps "[Unknown]" and "[No Previous Song]" as its marks of
// a field not yet known; the view shows them in the user's language.
QString shownValue(const QString &text)
{
    if (text == QLatin1String("[Unknown]"))
        return RecordingView::tr("[Unknown]");
    if (text == QLatin1String("[No Previous Song]"))
        return RecordingView::tr("[No Previous Song]");
    // Any other text, an empty one included, is shown as given.
    return text;
}

} // namespace

RecordingView::RecordingView(Recorder &recorder, QWidget *parent) : QFrame(parent)
{
    // Every child widget gets this frame as its Qt parent, so the frame deletes them when it is
    // deleted.
    QFrame *view = this;
    setObjectName(QStringLiteral("GetStream_2"));
    setFrameShape(QFrame::NoFrame);

    m_lbStream = new LinkLabel(tr("[Unknown]"), view);
    m_lbStream->setObjectName(QStringLiteral("lbStream"));
    m_lbStream->setTextFormat(Qt::PlainText);
    // With an Ignored horizontal policy, a long station name does not widen the layout; the
    // 200-pixel minimum still keeps room for a short one.
    m_lbStream->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lbStream->setMinimumWidth(200);
    // A title wraps onto a second line and no further.
    m_lbSong = makeValueLabel(QStringLiteral("lbSong"), view, 2);
    m_lbGenre = makeValueLabel(QStringLiteral("lbGenre"), view);
    m_lbBitrate = new QLabel(tr("[Unknown]"), view);
    m_lbBitrate->setObjectName(QStringLiteral("lbBitrate"));
    m_lbBitrate->setTextFormat(Qt::PlainText);
    m_qualityIndicator = new QLabel(view);
    m_qualityIndicator->setObjectName(QStringLiteral("QualityIndicator"));
    m_qualityIndicator->setToolTip(tr("Quality Indicator: Unknown"));
    // The indicator's size is fixed from the class-0 picture, so the bit rate row keeps one size
    // whichever picture is set later.
    m_qualityIndicator->setFixedSize(artwork::qualityPicture(0).size());
    m_label7 = new QLabel(tr("[No Previous Song]"), view);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setTextFormat(Qt::PlainText);
    // The previous-song label stays hidden, but reset() and showTitles() still keep its text
    // current.
    m_label7->setVisible(false);
    m_lbLocation = makeValueLabel(QStringLiteral("lbLocation"), view);
    m_lbStore = new QLabel(tr("0 KB / 0:00:00 minutes."), view);
    m_lbStore->setObjectName(QStringLiteral("lbStore"));
    m_lbStore->setTextFormat(Qt::PlainText);

    m_listenNow = new QPushButton(tr("&Listen!"), view);
    m_listenNow->setObjectName(QStringLiteral("ListenNowButton"));
    m_btStop = new QPushButton(tr("&Cancel"), view);
    m_btStop->setObjectName(QStringLiteral("btStop"));

    auto *bitrateRow = new QHBoxLayout;
    bitrateRow->setSpacing(10);
    bitrateRow->addWidget(m_lbBitrate);
    bitrateRow->addWidget(m_qualityIndicator);
    bitrateRow->addStretch();

    auto *info = new QGridLayout;
    info->setHorizontalSpacing(10);
    // Both grids give their caption column the same 90-pixel minimum, so the values of the two
    // sections line up.
    info->setColumnMinimumWidth(0, 90);
    info->setColumnStretch(1, 1);
    info->addWidget(new QLabel(tr("Station:"), view), 0, 0);
    info->addWidget(m_lbStream, 0, 1);
    // AlignTop keeps the caption beside the first line when the song title wraps onto a second.
    info->addWidget(new QLabel(tr("Songname:"), view), 1, 0, Qt::AlignTop);
    info->addWidget(m_lbSong, 1, 1);
    info->addWidget(new QLabel(tr("Genre:"), view), 2, 0);
    info->addWidget(m_lbGenre, 2, 1);
    info->addWidget(new QLabel(tr("Bitrate:"), view), 3, 0);
    info->addLayout(bitrateRow, 3, 1);

    auto *file = new QGridLayout;
    file->setHorizontalSpacing(10);
    file->setColumnMinimumWidth(0, 90);
    file->setColumnStretch(1, 1);
    file->addWidget(new QLabel(tr("Filename:"), view), 0, 0);
    file->addWidget(m_lbLocation, 0, 1);
    file->addWidget(new QLabel(tr("Data Stored: "), view), 1, 0);
    file->addWidget(m_lbStore, 1, 1);

    auto *buttons = new QHBoxLayout;
    // The controls start with the constructor's recorder; follow() later points their listener at
    // each followed recording's recorder.
    m_listenControls = new ListenControls(recorder, view);
    buttons->addWidget(m_listenControls);
    buttons->addStretch();
    buttons->addWidget(m_listenNow);
    buttons->addWidget(m_btStop);

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(makeSection(artwork::Picture::StreamInformation, tr("Stream Information"),
                                  tr("View information about this stream..."), view));
    layout->addLayout(info);
    layout->addSpacing(8);
    layout->addLayout(makeSection(artwork::Picture::FileInformation, tr("File Information"),
                                  tr("View information about your output file..."), view));
    layout->addLayout(file);
    // The stretch pushes the button row to the bottom of the frame.
    layout->addStretch();
    layout->addLayout(buttons);

    // The view acts on none of these clicks itself; it re-emits each one as its own signal.
    connect(m_lbStream, &LinkLabel::clicked, this, &RecordingView::stationClicked);
    connect(m_listenNow, &QPushButton::clicked, this, &RecordingView::listenClicked);
    connect(m_btStop, &QPushButton::clicked, this, &RecordingView::stopClicked);
}

void RecordingView::follow(WindowRecording &recording, const RecordingForm *form)
{
    // The previous recording's connections are cut first, so its signals no longer write into
    // these labels.
    for (const QMetaObject::Connection &c : std::as_const(m_followed))
        disconnect(c);
    m_followed.clear();
    Recorder &recorder = recording.recorder();
    // These lambdas hold the recording, the recorder and the form by reference or pointer, so
    // those must outlive the connections; the connections last until the next follow().
    const auto station = [this, &recording, form] {
        // When a form is given, the station's name comes from the form, not from the recording.
        showStationName(form ? form->stationName() : recording.station());
        showStation(recording.recorder().station());
    };
    const auto titles = [this, &recorder] { showTitles(recorder.titles()); };
    const auto file = [this, &recorder, form] { showFile(form ? form->currentFile() : recorder.currentFilePath()); };
    m_followed << connect(&recorder, &Recorder::stationChanged, this, station)
               << connect(&recorder, &Recorder::titleChanged, this, titles)
               << connect(&recording.session(), &RecordingSession::starting, this, [this, file] {
                      reset();
                      file();
                  });
    // With a form, the form's signals supply the station name and the file; without one, the
    // recorder's file signal does.
    if (form) {
        m_followed << connect(form, &RecordingForm::stationNameChanged, this, &RecordingView::showStationName)
                   << connect(form, &RecordingForm::currentFileChanged, this, &RecordingView::showFile);
    } else {
        m_followed << connect(&recorder, &Recorder::currentFileChanged, this, &RecordingView::showFile);
    }
    // Clearing first means nothing from the previously followed recording stays on screen.
    reset();
    // An active recording shows its station, titles and file now rather than at its next signal;
    // an inactive one with a form shows only the name and file the form holds.
    if (recording.isActive()) {
        station();
        titles();
        file();
    } else if (form) {
        showStationName(form->stationName());
        showFile(form->currentFile());
    }
    m_listenControls->listener().follow(recorder);
}

QString RecordingView::webHomePage() const
{
    // fromUserInput turns a bare host such as "example.org" into an http URL, which passes; a
    // local path becomes a file URL, which the scheme check refuses.
    const QUrl url = QUrl::fromUserInput(m_homePage);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    return !m_homePage.isEmpty() && url.isValid() && web ? url.toString() : QString();
}

void RecordingView::reset()
{
    m_lbStream->setText(tr("[Unknown]"));
    for (QLabel *label : {m_lbSong, m_lbGenre, m_lbBitrate})
        label->setText(tr("[Unknown]"));
    m_label7->setText(tr("[No Previous Song]"));
    m_qualityIndicator->setPixmap(artwork::qualityPicture(0));
    m_qualityIndicator->setToolTip(tr("Quality Indicator: Unknown"));
    // Putting the shown class back to Unknown makes the next known bit rate draw its picture
    // again, even when its class matches the one shown before reset().
    m_shownQuality = Quality::Unknown;
    m_lbStore->setText(tr("%1 / %2 minutes.").arg(FormatStoredSize(0), MakeTime(0)));
}

void RecordingView::showStationName(const QString &name)
{
    m_lbStream->setText(shownValue(name));
}

void RecordingView::showStation(const StationInfo &station)
{
    // Kept for webHomePage(), which checks it only when asked.
    m_homePage = station.homePage;
    // When the station gives no name tooltip, the tooltip shows the home page instead.
    m_lbStream->setToolTip(PlainToolTip(station.nameTooltip.isEmpty() ? station.homePage : station.nameTooltip));
    m_lbGenre->setText(shownValue(station.genre));
}

void RecordingView::showTitles(const SongTitles &titles)
{
    m_lbSong->setText(shownValue(titles.current));
    // The label wraps at two lines, so the tooltip carries the whole title.
    m_lbSong->setToolTip(PlainToolTip(titles.current));
    m_label7->setText(shownValue(titles.previous));
}

void RecordingView::showFile(const QString &path)
{
    // The label shows only the file's name; the tooltip gives the full path.
    m_lbLocation->setText(GetFileNameFromPath(path));
    m_lbLocation->setToolTip(PlainToolTip(path));
}

void RecordingView::showFigures(double audioBytes, qint32 bitRate)
{
    // When PlayingSeconds gives no value, the last playing time computed stays shown instead of
    // dropping back.
    if (const auto seconds = PlayingSeconds(audioBytes, bitRate))
        m_secondsReceived = *seconds;
    showText(m_lbStore, tr("%1 / %2 minutes.").arg(FormatStoredSize(audioBytes), MakeTime(m_secondsReceived)));
    // A bit rate of 0 counts as unknown: the bit rate text and the picture keep what they show.
    if (bitRate != 0) {
        // For example, 128 is shown as "128 Kbps".
        showText(m_lbBitrate, tr("%1 Kbps").arg(bitRate));
        // The picture is drawn from its SVG only when the class changes.
        if (const auto quality = QualityFor(bitRate); quality && *quality != m_shownQuality) {
            m_shownQuality = *quality;
            // The picture is picked by the class's integer value.
            m_qualityIndicator->setPixmap(artwork::qualityPicture(static_cast<int>(*quality)));
            m_qualityIndicator->setToolTip(QualityTooltip(*quality));
        }
    }
}

} // namespace plovet
