#pragma once
// Stops the text cursor's blinking after a while without input, as GNOME's
// "cursor blink timeout" does: a recorder's window often stays open and
// untouched for hours, and a blinking cursor wakes the program twice a
// second for nothing. The next key, click or focus change brings the blinking
// back at the desktop's own pace.

#include <QObject>
#include <QTimer>

namespace plovet {

class CursorBlinkTimeout : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;

    // Watches the whole application's input.
    explicit CursorBlinkTimeout(int timeoutMs = DefaultTimeoutMs, QObject *parent = nullptr);
    ~CursorBlinkTimeout() override;

    bool isBlinkingStopped() const { return m_stoppedFlashTime > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopBlinking();
    void restoreBlinking();

    QTimer m_timer;
    int m_stoppedFlashTime = 0; // the desktop's flash time while stopped
};

} // namespace plovet
