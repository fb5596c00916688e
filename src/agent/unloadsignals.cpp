/*
 * Routes SIGTERM, SIGINT and SIGHUP from an asynchronous handler to the Qt event loop through one
 * process-wide socket pair. install() creates the pair, makes both ends non-blocking, watches one
 * end with a QSocketNotifier and only then sets the handler, which writes each signal number as
 * one byte to the other end. readPending() drains its end and emits received() once per byte. Only
 * the object that installed the handlers restores default handling and closes the pair on
 * destruction.
 */
#include "unloadsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plovet {

namespace {

int pipeFds[2] = {-1, -1};
constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onUnloadSignal(int signalNumber)
{
    // write() may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

UnloadSignals::UnloadSignals(QObject *parent) : QObject(parent)
{
}

UnloadSignals::~UnloadSignals()
{
    if (!m_installed)
        return;
    for (int s : HandledSignals)
        std::signal(s, SIG_DFL);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

bool UnloadSignals::install()
{
    // The shared pair shows that some object already installed the handlers; a second object gets
    // false and leaves them alone.
    if (m_installed || pipeFds[0] >= 0)
        return m_installed;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeFds) != 0)
        return false;
    m_installed = true;
    // The handler must never block, even when many signals arrive at once.
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);

    m_notifier = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnloadSignals::readPending);

    struct sigaction action {};
    action.sa_handler = onUnloadSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : HandledSignals) {
        if (::sigaction(s, &action, nullptr) != 0)
            return false;
    }
    return true;
}

void UnloadSignals::readPending()
{
    char bytes[16];
    ssize_t n;
    // With the non-blocking end, read() returns -1 once the pair is empty, so the loop ends
    // instead of waiting.
    while ((n = ::read(pipeFds[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            emit received(int(static_cast<unsigned char>(bytes[i])));
    }
}

} // namespace plovet
