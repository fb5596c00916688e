/*
 * Filters every event of the application and runs a single-shot timer. On timeout it sets Qt's
 * cursor flash time to 0 and keeps the old value. A key, click, focus, window activation or
 * input-method event restores that value and restarts the timer. Destroying the object also
 * restores it.
 */
#include "cursorblinktimeout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace plovet {

CursorBlinkTimeout::CursorBlinkTimeout(int timeoutMs, QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &CursorBlinkTimeout::stopBlinking);
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
}

CursorBlinkTimeout::~CursorBlinkTimeout()
{
    restoreBlinking();
}

bool CursorBlinkTimeout::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::InputMethod:
        restoreBlinking();
        m_timer.start();
        break;
    default:
        break;
    }
    // The event is never consumed; it always goes on to its target.
    return QObject::eventFilter(watched, event);
}

void CursorBlinkTimeout::stopBlinking()
{
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // A stored 0 means "not stopped", so a desktop flash time of 0 or less is left alone.
    if (flashTime <= 0 || isBlinkingStopped())
        return; // the desktop does not blink the cursor
    m_stoppedFlashTime = flashTime;
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CursorBlinkTimeout::restoreBlinking()
{
    if (!isBlinkingStopped())
        return;
    QGuiApplication::styleHints()->setCursorFlashTime(m_stoppedFlashTime);
    m_stoppedFlashTime = 0;
}

} // namespace plovet
