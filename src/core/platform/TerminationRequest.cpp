/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt event loop through a self-pipe. The
 * handler writes the signal number into a nonblocking pipe, a QSocketNotifier on the read end
 * wakes the loop, and Readable drains the pipe and runs onRequest_. The pipe and handlers are
 * process-wide statics, so only the first live instance installs them.
 */
#include "core/platform/TerminationRequest.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tovek {

namespace {

#ifdef Q_OS_UNIX
int signalPipe[2] = {-1, -1};
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void WriteSignal(int signo)
{
    // Only async-signal-safe calls here: the event loop does the rest.
    const char byte = static_cast<char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}
#endif

} // namespace

TerminationRequest::TerminationRequest(std::function<void()> onRequest, QObject *parent)
    : QObject(parent), onRequest_(std::move(onRequest))
{
#ifdef Q_OS_UNIX
    // A second instance finds the pipe already open and returns without a notifier, so its
    // destructor leaves the first instance's handlers and pipe alone.
    if (signalPipe[0] >= 0 || ::pipe(signalPipe) != 0)
        return;
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequest::Readable);
    struct sigaction action {
    };
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : Signals)
        ::sigaction(signo, &action, nullptr);
#endif
}

TerminationRequest::~TerminationRequest()
{
#ifdef Q_OS_UNIX
    if (!notifier_)
        return;
    // Default actions come back before the pipe closes, so no handler can write to a closed
    // descriptor.
    for (int signo : Signals)
        ::signal(signo, SIG_DFL);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
#endif
}

void TerminationRequest::Readable()
{
#ifdef Q_OS_UNIX
    char buffer[16];
    // Reads until empty, so several signals that arrive together lead to one callback and the
    // notifier does not fire again at once.
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
#endif
    if (onRequest_)
        onRequest_();
}

} // namespace tovek
