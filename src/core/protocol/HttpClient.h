#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovek {

// One progress event of a transfer, with 64-bit counts. Begin carries the expected total
// (0 when unknown), Work the bytes moved so far, End the final count.
struct HttpProgress {
    enum class Kind { Begin, Work, End };
    enum class Direction { Download, Upload };
    Kind kind = Kind::Work;
    Direction direction = Direction::Download;
    qint64 count = 0;
    qint64 total = 0;
};
using HttpProgressFn = std::function<void(const HttpProgress &)>;

// A text field of a multipart form; fields are sent in the order given.
struct HttpFormField {
    QByteArray name;
    QByteArray value;
};

// A file part of a multipart form, streamed from disk.
struct HttpFilePart {
    QByteArray fieldName;
    QString path;
    QByteArray remoteFileName; // the filename= of the part, bytes as the server expects them
    QByteArray contentType = "application/octet-stream";
};

struct HttpOptions {
    int readTimeoutMs = 5000; // inactivity: no byte in either direction for this long; 0: none
    int connectTimeoutMs = 0; // 0: the read time-out applies to connecting too
    QByteArray referer;
    QByteArray contentType;  // extra Content-Type header for requests without a form
    HttpProgressFn progress; // overrides the client's handler for this request
};

struct HttpResult {
    bool ok = false;      // transport fine and status below 400
    bool aborted = false; // stopped by Abort()
    bool timedOut = false;
    bool tooLarge = false; // a body kept in memory passed MaxBodyBytes
    long status = 0;       // last HTTP status, 0 without an answer
    QByteArray body;       // empty for GetToFile
    QString error;         // transport error text, for logs and tovekctl
    qint64 bytesReceived = 0;
};

// Blocking HTTP client on libcurl. The caller blocks while the pump keeps the window alive:
// the transfer runs in short polls of curl's multi interface and the pump runs between them,
// so a Stop button handler that runs inside the pump can call Abort(). Cookies live in
// memory per client; redirects are followed; every request carries the same User-Agent and
// Accept headers. Not for use from two threads; a request started from inside the pump
// while another runs on the same client fails at once.
class HttpClient
{
public:
    static constexpr qint64 MaxBodyBytes = 64LL * 1024 * 1024;
    static constexpr const char *UserAgent = "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT)";
    static constexpr const char *Accept = "text/html, */*";

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Runs between polls of every request (normally Ui::ProcessEvents).
    void SetPump(std::function<void()> pump);
    // Receives the progress events of every request unless a request brings its own.
    void SetProgressHandler(HttpProgressFn handler);

    HttpResult Get(const QByteArray &url, const HttpOptions &options = {});
    // multipart/form-data POST with the fields in order and an optional file part last.
    HttpResult PostMultipart(const QByteArray &url, const QList<HttpFormField> &fields,
                             const std::optional<HttpFilePart> &file = std::nullopt,
                             const HttpOptions &options = {});
    // GET with the body streamed into path (created or emptied first, written from its start).
    // The file is left as far as it was written on failure.
    HttpResult GetToFile(const QByteArray &url, const QString &path,
                         const HttpOptions &options = {});

    // Stops the running request at once (it returns with aborted set); no effect when idle.
    void Abort();
    bool IsBusy() const;

    // Cookies held by this client, in Netscape cookie-file lines; and forgetting them.
    QList<QByteArray> Cookies() const;
    void ClearCookies();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tovek
