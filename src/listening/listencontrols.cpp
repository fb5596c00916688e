#include "listencontrols.h"

#include "listener.h"
#include "soundoutput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <array>

namespace plovet {

namespace {

// ln(x) for x in (0, 1]: halved into [0.5, 1), then the series of atanh.
constexpr double naturalLog(double x)
{
    constexpr double Ln2 = 0.69314718055994530942;
    int halvings = 0;
    while (x < 0.5) {
        x *= 2.0;
        ++halvings;
    }
    const double z = (x - 1.0) / (x + 1.0);
    double term = z;
    double sum = 0.0;
    for (int k = 1; k < 80; k += 2) {
        sum += term / k;
        term *= z * z;
    }
    return 2.0 * sum - halvings * Ln2;
}

// The slider moves as the ear hears; the device takes a linear gain: the
// logarithmic scale of 40 dB that Qt Multimedia uses, so that a setting kept
// before sounds the same. A gain for each of the slider's 101 places, made
// by the compiler: the window sets the volume at its start, and calling log()
// then would map libm's tables into every window.
constexpr std::array<double, 101> gains()
{
    std::array<double, 101> g{};
    for (int percent = 0; percent < 100; ++percent)
        g[size_t(percent)] = naturalLog(1.0 - percent / 100.0) / naturalLog(0.01);
    g[100] = 1.0;
    return g;
}

constexpr std::array<double, 101> Gains = gains();

} // namespace

ListenControls::ListenControls(Recorder &recorder, QWidget *parent, std::unique_ptr<AudioOutput> output)
    : QWidget(parent)
{
    if (!output)
        output = std::make_unique<SoundOutput>();
    m_listener = new Listener(std::move(output), this);
    m_listener->follow(recorder);

    m_play = new QPushButton(tr("Play"), this);
    m_play->setObjectName(QStringLiteral("PlayButton"));
    m_play->setToolTip(tr("Play the stream being recorded, from now on"));
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("VolumeSlider"));
    m_volume->setRange(0, 100);
    m_volume->setValue(80);
    m_volume->setFixedWidth(90);
    m_volume->setToolTip(tr("Volume"));
    m_volume->setAccessibleName(tr("Volume"));
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("ListenProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setVisible(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_play);
    layout->addWidget(m_volume);
    layout->addWidget(m_problem);

    auto applyVolume = [this](int value) { m_listener->setVolume(Gains[size_t(std::clamp(value, 0, 100))]); };
    applyVolume(m_volume->value());
    connect(m_volume, &QSlider::valueChanged, this, applyVolume);
    connect(m_volume, &QSlider::valueChanged, this, &ListenControls::volumePercentChanged);
    connect(m_play, &QPushButton::clicked, this, &ListenControls::togglePlay);
    connect(m_listener, &Listener::listeningChanged, this, &ListenControls::showState);
    connect(m_listener, &Listener::failed, this, &ListenControls::showProblem);
}

ListenControls::~ListenControls() = default;

int ListenControls::volumePercent() const
{
    return m_volume->value();
}

void ListenControls::setVolumePercent(int percent)
{
    m_volume->setValue(percent);
}

void ListenControls::togglePlay()
{
    if (m_listener->isListening()) {
        m_listener->stop();
        return;
    }
    const QString reason = m_listener->start();
    if (!reason.isEmpty())
        showProblem(reason);
}

void ListenControls::showState(bool listening)
{
    m_play->setText(listening ? tr("Pause") : tr("Play"));
    if (listening) {
        m_problem->clear();
        m_problem->setVisible(false);
        m_play->setToolTip(tr("Stop listening; the recording goes on"));
    } else if (m_problem->text().isEmpty()) {
        m_play->setToolTip(tr("Play the stream being recorded, from now on"));
    }
}

void ListenControls::showProblem(const QString &reason)
{
    m_problem->setText(reason);
    m_problem->setVisible(true);
    m_play->setToolTip(reason);
}

} // namespace plovet
