#pragma once
// Plays a recording's stream from the bytes being recorded: a tap copies
// the audio the Recorder takes, the decoder turns it into PCM on a later
// pass of the event loop, and the output pulls it from a PcmQueue. The tap
// only copies into a bounded buffer and returns; whatever the decoder or
// the sound device do, the recording's bytes go on to the file untouched.
// Nothing is decoded while nobody listens.

#include "audiooutput.h"
#include "oggheaders.h"
#include "pcmqueue.h"
#include "streamdecoder.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace plovet {

class Recorder;

class Listener : public QObject {
    Q_OBJECT
public:
    // Stream bytes waiting for the decoder beyond this are dropped (for
    // the listener only): the event loop fell that far behind.
    static constexpr qsizetype MaxPendingBytes = 512 * 1024;
    // How long without audio before the listener looks whether the
    // recording still streams.
    static constexpr int WatchMs = 2000;

    explicit Listener(std::unique_ptr<AudioOutput> output, QObject *parent = nullptr);
    ~Listener() override;

    // Taps this recorder's audio, takes its station's Content-Type and
    // stops listening when the recording is over. Following another one
    // ends listening to the first.
    void follow(Recorder &recorder);
    // The recorder followed; null before the first.
    const Recorder *followed() const;

    // The tap. Copies and returns; does nothing while nobody listens
    // (except, for an Ogg stream, keeping its header pages: a listener
    // starting in the middle needs them).
    void take(const char *data, qsizetype size);
    void setContentType(const QString &contentType);

    // Starts listening from the next bytes taken. Empty when listening,
    // else why not (no sound device).
    QString start();
    void stop();
    bool isListening() const { return m_listening; }
    void setVolume(double volume);
    double volume() const { return m_volume; }

    const PcmQueue &queue() const { return m_queue; }
    qint64 bytesDropped() const { return m_bytesDropped; }
    qint64 bytesDecoded() const { return m_bytesDecoded; }

signals:
    void listeningChanged(bool listening);
    // Listening ended by itself: a sentence without a stop.
    void failed(const QString &reason);

private:
    void decodePending();
    void fail(const QString &reason);

    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<StreamDecoder> m_decoder;
    PcmQueue m_queue;
    QByteArray m_pending;
    QByteArray m_decoding;
    QByteArray m_pcm;
    QTimer m_decodeStep;
    QTimer m_watch;
    QPointer<Recorder> m_recorder;
    QString m_contentType;
    bool m_ogg = false;
    OggHeaders m_oggHeaders;
    bool m_listening = false;
    bool m_outputStarted = false;
    double m_volume = 1.0;
    qint64 m_bytesDropped = 0;
    qint64 m_bytesDecoded = 0;
};

} // namespace plovet
