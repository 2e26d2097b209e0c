#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tovek {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so that a client stopped
// from outside (a closed terminal, a session logout) closes its window and saves like a
// user's close. One instance per process; the signals keep their default action when none exists.
class TerminationRequest final : public QObject
{
public:
    explicit TerminationRequest(std::function<void()> onRequest, QObject *parent = nullptr);
    ~TerminationRequest() override;

private:
    void Readable();

    std::function<void()> onRequest_;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace tovek
