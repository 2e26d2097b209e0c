#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace tovek::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for the request shapes a real server cannot show:
// records every request byte for byte and answers from a script. It can also hang, redirect
// forever, or send a large generated body. One connection at a time; every answer closes
// its connection.
class HttpRecorder
{
public:
    struct Reply {
        enum class Kind {
            Normal,       // status, headers, body
            Hang,         // read the request, answer nothing (until the client gives up)
            HangAfter,    // send the headers and the first hangAfterBytes of the body, then wait
            RedirectLoop, // 302 to the same path, for every request
            Generated,    // 200 with generatedSize bytes of a repeating pattern, streamed
            Close,        // close the connection without a word
        };
        Kind kind = Kind::Normal;
        int status = 200;
        QByteArray contentType = "text/html";
        QList<QByteArray> extraHeaders; // whole header lines without CR LF
        QByteArray body;
        qint64 generatedSize = 0;
        qint64 hangAfterBytes = 0;

        static Reply Text(const QByteArray &body, int status = 200);
        // A reply of a kind that needs no other field (Hang, RedirectLoop, Close).
        static Reply Of(Kind kind);
        static Reply Generated(qint64 size);
    };

    struct Request {
        QByteArray raw; // head and body as received
        QByteArray method;
        QByteArray target;                    // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QList<QByteArray> headerOrder;        // names in lower case, in order of arrival
        QByteArray body;

        QByteArray Header(const QByteArray &name) const { return headers.value(name.toLower()); }
        // Fields of a multipart/form-data body in order: (name, value).
        QList<QPair<QByteArray, QByteArray>> FormFields() const;
    };

    HttpRecorder();
    ~HttpRecorder();
    HttpRecorder(const HttpRecorder &) = delete;
    HttpRecorder &operator=(const HttpRecorder &) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    QByteArray Url(const QByteArray &path = "/") const;

    // Replies are used in order; when the script is empty, the default reply answers.
    void Queue(const Reply &reply);
    void SetDefault(const Reply &reply);

    QList<Request> Requests() const;
    int RequestCount() const;

    // The pattern of generated bodies: byte i is PatternByte(i).
    static char PatternByte(qint64 index) { return char('a' + index % 23); }

private:
    void Serve();
    void Handle(int fd);
    Reply NextReply();
    bool SendAll(int fd, const char *data, qint64 size);
    void WaitUntilClosedOrStopped(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::deque<Reply> script_;
    Reply default_;
    QList<Request> requests_;
};

} // namespace tovek::test
