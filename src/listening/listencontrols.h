#pragma once
// The recording view's play/pause button and volume slider: listening to
// the stream being recorded, from now on. A pause ends the decoding; play
// starts again at "now". When nothing can be played the label beside the
// button says why.

#include "audiooutput.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;

namespace plovet {

class Listener;
class Recorder;

class ListenControls : public QWidget {
    Q_OBJECT
public:
    // `output` makes the sound device's output (the real one when empty).
    explicit ListenControls(Recorder &recorder, QWidget *parent = nullptr,
                            std::unique_ptr<AudioOutput> output = nullptr);
    ~ListenControls() override;

    Listener &listener() { return *m_listener; }
    // The slider's place, 0 to 100 (what the settings keep).
    int volumePercent() const;
    void setVolumePercent(int percent);

signals:
    void volumePercentChanged(int percent);

private:
    void togglePlay();
    void showState(bool listening);
    void showProblem(const QString &reason);

    Listener *m_listener = nullptr;
    QPushButton *m_play = nullptr;
    QSlider *m_volume = nullptr;
    QLabel *m_problem = nullptr;
};

} // namespace plovet
