/*
 * Runs a small HTTP server on a loopback port for tests. A background thread accepts one
 * connection at a time, reads the request up to its Content-Length, stores it, and answers with
 * the next queued Reply, or with the default once the queue is empty. A reply can be plain text, a
 * generated body of a given size, a hang, a closed connection, a redirect loop, or a body cut
 * short followed by a hang. The request list, the reply queue and the default are guarded by
 * mutex_, since tests read and script them from their own thread. Every blocking wait polls in
 * short steps and checks stop_, so the destructor can stop the thread and join it.
 */
#include "tests/support/HttpRecorder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovek::test {

namespace {

// Poll step in milliseconds; it bounds how long a change to stop_ can go unnoticed.
constexpr int PollMs = 20;

// Waits for fd to become readable; false when the recorder stops first.
bool WaitReadable(int fd, const std::atomic<bool> &stop)
{
    // A signal interrupting poll is retried; any other poll error ends the wait.
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, PollMs);
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
    return false;
}

} // namespace

HttpRecorder::Reply HttpRecorder::Reply::Text(const QByteArray &body, int status)
{
    Reply r;
    r.body = body;
    r.status = status;
    return r;
}

HttpRecorder::Reply HttpRecorder::Reply::Of(Kind kind)
{
    Reply r;
    r.kind = kind;
    return r;
}

// The body stays empty, so Handle fills the generatedSize bytes from PatternByte.
HttpRecorder::Reply HttpRecorder::Reply::Generated(qint64 size)
{
    Reply r = Of(Kind::Generated);
    r.generatedSize = size;
    return r;
}

// Splits a multipart/form-data body into (name, value) pairs, in order. The boundary comes from
// Content-Type, with surrounding quotes removed. Each part's head ends at the blank line, and its
// value runs up to the CRLF before the next delimiter. The name is taken from name="...". A part
// without a head end or a following delimiter ends parsing, and a part without a name gets an
// empty one.
QList<QPair<QByteArray, QByteArray>> HttpRecorder::Request::FormFields() const
{
    QList<QPair<QByteArray, QByteArray>> fields;
    const QByteArray type = Header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return fields;
    // 9 is the length of "boundary=".
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // "--" directly after a delimiter marks the closing delimiter.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CR LF after the delimiter
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            break;
        const QByteArray head = body.mid(pos, headEnd - pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0)
            break;
        const QByteArray value = body.mid(headEnd + 4, next - headEnd - 4);
        QByteArray name;
        const qsizetype n = head.indexOf("name=\"");
        if (n >= 0) {
            const qsizetype end = head.indexOf('"', n + 6);
            name = head.mid(n + 6, end - n - 6);
        }
        fields.append({name, value});
        // next points at the CRLF before the delimiter, so adding 2 leaves pos on the delimiter,
        // where the loop expects it.
        pos = next + 2;
    }
    return fields;
}

// Binds to port 0 on loopback so that the system picks a free port, then reads that port back with
// getsockname.
HttpRecorder::HttpRecorder()
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once listenFd_ and port_ are set.
    thread_ = std::thread([this] { Serve(); });
}

HttpRecorder::~HttpRecorder()
{
    // Serve and every wait check stop_ at least once per poll step, so join returns soon after it
    // is set.
    stop_ = true;
    // The socket is closed only after join, so the thread never polls a closed descriptor.
    thread_.join();
    ::close(listenFd_);
}

QByteArray HttpRecorder::Url(const QByteArray &path) const
{
    return "http://127.0.0.1:" + QByteArray::number(port_) + path;
}

void HttpRecorder::Queue(const Reply &reply)
{
    std::lock_guard lock(mutex_);
    script_.push_back(reply);
}

void HttpRecorder::SetDefault(const Reply &reply)
{
    std::lock_guard lock(mutex_);
    default_ = reply;
}

QList<HttpRecorder::Request> HttpRecorder::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int HttpRecorder::RequestCount() const
{
    std::lock_guard lock(mutex_);
    return int(requests_.size());
}

// Queued replies are each used once, in order; the default is reused for every later request.
HttpRecorder::Reply HttpRecorder::NextReply()
{
    std::lock_guard lock(mutex_);
    if (script_.empty())
        return default_;
    Reply r = script_.front();
    script_.pop_front();
    return r;
}

void HttpRecorder::Serve()
{
    // Requests are handled one at a time; a second client waits in the listen backlog until the
    // current one is done.
    while (!stop_) {
        if (!WaitReadable(listenFd_, stop_))
            continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        Handle(fd);
        ::close(fd);
    }
}

// Returns true only when every byte went out. A poll timeout just retries, and stop_ ends the loop
// early with false. MSG_NOSIGNAL makes a closed peer give an error instead of SIGPIPE.
bool HttpRecorder::SendAll(int fd, const char *data, qint64 size)
{
    while (size > 0 && !stop_) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, PollMs) <= 0)
            continue;
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return size == 0;
}

// Reads and discards incoming bytes until the client closes, an error occurs, or the recorder
// stops.
void HttpRecorder::WaitUntilClosedOrStopped(int fd)
{
    char buf[4096];
    while (WaitReadable(fd, stop_)) {
        if (::recv(fd, buf, sizeof buf, 0) <= 0)
            return;
    }
}

void HttpRecorder::Handle(int fd)
{
    // Read the head, then as much body as Content-Length announces.
    Request req;
    QByteArray data;
    char buf[65536];
    qsizetype headEnd = -1;
    qint64 need = -1;
    while (!stop_) {
        // Done once the head is complete and the body holds Content-Length bytes. For example,
        // headEnd 100 and a length of 20 need 124 bytes in total.
        if (headEnd >= 0 && data.size() >= headEnd + 4 + need)
            break;
        if (!WaitReadable(fd, stop_))
            return;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // If the client closes or fails before a full request arrives, nothing is recorded.
        if (n <= 0)
            return;
        data.append(buf, n);
        if (headEnd < 0) {
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                // Lines are split on LF and then trimmed, so CRLF line endings lose their CR.
                const QList<QByteArray> lines = data.left(headEnd).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                req.method = first.value(0);
                req.target = first.value(1);
                for (int i = 1; i < lines.size(); ++i) {
                    const QByteArray line = lines.at(i).trimmed();
                    const qsizetype colon = line.indexOf(':');
                    if (colon <= 0)
                        continue;
                    // Names are lowercased so that lookups ignore case; headerOrder keeps every
                    // name in arrival order, repeats included.
                    const QByteArray name = line.left(colon).trimmed().toLower();
                    req.headers.insert(name, line.mid(colon + 1).trimmed());
                    req.headerOrder.append(name);
                }
                // Without a Content-Length, no body is awaited.
                need = req.headers.value("content-length", "0").toLongLong();
            }
        }
    }
    if (headEnd < 0)
        return;
    req.raw = data;
    // body can hold more than Content-Length bytes if the client sent them within the same reads.
    req.body = data.mid(headEnd + 4);
    {
        std::lock_guard lock(mutex_);
        requests_.append(req);
    }

    // The request is stored before a reply is chosen, so a test that sees the count rise knows the
    // request has been read.
    const Reply reply = NextReply();
    QByteArray head;
    qint64 length = reply.body.size();
    switch (reply.kind) {
    case Reply::Kind::Hang:
        // Sends nothing and holds the connection until the client gives up or the recorder stops.
        WaitUntilClosedOrStopped(fd);
        return;
    case Reply::Kind::Close:
        // Returning lets Serve close the socket without any reply.
        return;
    case Reply::Kind::RedirectLoop: {
        SetDefault(reply); // every later request of the chain loops as well
        // Redirects to the same path without its query, so a client that follows it comes straight
        // back.
        const QByteArray path = req.target.left(
            req.target.indexOf('?') < 0 ? req.target.size() : req.target.indexOf('?'));
        head = "HTTP/1.1 302 Found\r\nLocation: " + path +
               "\r\nContent-Length: 0\r\n"
               "Connection: close\r\n\r\n";
        SendAll(fd, head.constData(), head.size());
        return;
    }
    case Reply::Kind::Generated:
        // The header announces generatedSize, and the body loop sends that many bytes.
        length = reply.generatedSize;
        break;
    case Reply::Kind::HangAfter:
        // The full length is announced, but sending stops after hangAfterBytes, so the client sees
        // a truncated body that never ends.
        length = reply.body.isEmpty() ? reply.generatedSize : reply.body.size();
        break;
    case Reply::Kind::Normal:
        break;
    }

    // The reason phrase is always "Status"; only the number varies.
    head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    for (const QByteArray &h : reply.extraHeaders)
        head += h + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(fd, head.constData(), head.size()))
        return;

    if (reply.kind == Reply::Kind::Normal) {
        SendAll(fd, reply.body.constData(), reply.body.size());
        return;
    }
    // Generated bodies, complete or cut short.
    const qint64 limit = reply.kind == Reply::Kind::HangAfter ? reply.hangAfterBytes : length;
    // Sent in 64 KiB chunks. Given body bytes are used when present, otherwise PatternByte of the
    // absolute offset, so the second chunk starts at offset 65536.
    QByteArray chunk(1 << 16, '\0');
    qint64 sent = 0;
    while (sent < limit && !stop_) {
        const qint64 n = qMin<qint64>(chunk.size(), limit - sent);
        for (qint64 i = 0; i < n; ++i)
            chunk[i] = reply.body.isEmpty() ? PatternByte(sent + i) : reply.body.at(sent + i);
        if (!SendAll(fd, chunk.constData(), n))
            return;
        sent += n;
    }
    // After the cut-off, the connection is held open instead of being closed.
    if (reply.kind == Reply::Kind::HangAfter)
        WaitUntilClosedOrStopped(fd);
}

} // namespace tovek::test
