#pragma once
// The sound device through Qt Multimedia's QAudioSink, pulling from the
// source. Nothing of the sound system is touched before the first question,
// so a window that never plays never loads it.

#include "audiooutput.h"

#include <memory>

class QAudioSink;

namespace plovet {

class QtAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(QObject *parent = nullptr);
    ~QtAudioOutput() override;

    QString unavailableReason() override;
    QString start(int sampleRate, int channels, QIODevice *source) override;
    void stop() override;
    void setVolume(double volume) override;

private:
    std::unique_ptr<QAudioSink> m_sink;
    double m_volume = 1.0;
};

} // namespace plovet
