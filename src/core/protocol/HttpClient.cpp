/*
 * Implements HttpClient on libcurl's multi interface, so that a blocking request can still run a
 * pump between short polls. Impl owns one multi handle and a cookie share. Each request gets a
 * fresh easy handle: Prepare sets the common options and callbacks, Run drives the transfer to its
 * end while watching for abort and inactivity, and Request ties these together under the busy
 * flag. The write and transfer-info callbacks update the Transfer record of the running request,
 * which feeds both the progress events and the read time-out.
 */
#include "core/protocol/HttpClient.h"

#include <QFile>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace tovek {

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for socket activity may last before the pump runs again.
constexpr int PollSliceMs = 10;
// The pump runs at most this often while data streams in without pause.
constexpr auto PumpInterval = std::chrono::milliseconds(15);
// Redirect chains longer than this are a loop.
constexpr long MaxRedirects = 15;

void InitCurlOnce()
{
    // call_once makes curl_global_init run a single time per process, however many clients are
    // created.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpClient::Impl {
    CURLM *multi = nullptr;
    CURLSH *share = nullptr;
    std::function<void()> pump;
    HttpProgressFn progressHandler;
    // Atomics, because the pump may set abortRequested and may start a nested request that tests
    // busy while Run is still looping.
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> busy{false};

    // State of the running request.
    struct Transfer {
        CURL *easy = nullptr;
        QByteArray *memory = nullptr; // body kept in memory, or
        QFile *file = nullptr;        // body streamed into a file
        bool tooLarge = false;
        bool fileError = false;
        HttpProgressFn progress;
        qint64 received = 0;
        bool downloadBegun = false;
        bool uploadBegun = false;
        qint64 uploadTotal = 0;
        qint64 uploadNow = 0;
        Clock::time_point lastActivity;
    };
    // Points to the Transfer on Run's stack; it is set on entry and cleared before Run returns.
    Transfer *current = nullptr;

    Impl()
    {
        InitCurlOnce();
        multi = curl_multi_init();
        share = curl_share_init();
        // Only cookies are shared, so every easy handle of this client uses the same cookie jar.
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    ~Impl()
    {
        curl_multi_cleanup(multi);
        curl_share_cleanup(share);
    }

    // Receives each body chunk. The first chunk sends Begin with the Content-Length when curl
    // knows it, else 0. Returning anything other than n makes curl end the transfer with a write
    // error.
    static size_t OnWrite(char *data, size_t size, size_t count, void *user)
    {
        auto *t = static_cast<Transfer *>(user);
        const size_t n = size * count;
        t->lastActivity = Clock::now();
        if (!t->downloadBegun) {
            t->downloadBegun = true;
            if (t->progress) {
                curl_off_t length = -1;
                curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
                t->progress({HttpProgress::Kind::Begin, HttpProgress::Direction::Download, 0,
                             length > 0 ? qint64(length) : 0});
            }
        }
        if (t->memory) {
            // Example: with MaxBodyBytes less 10 bytes already held, a 16-byte chunk is refused
            // whole and tooLarge is set.
            if (qint64(t->memory->size()) + qint64(n) > MaxBodyBytes) {
                t->tooLarge = true;
                return 0; // makes curl stop with a write error
            }
            t->memory->append(data, qsizetype(n));
        } else if (t->file) {
            // A short write sets fileError, which Run reports ahead of curl's own write error.
            if (t->file->write(data, qint64(n)) != qint64(n)) {
                t->fileError = true;
                return 0;
            }
        }
        t->received += qint64(n);
        if (t->progress)
            t->progress(
                {HttpProgress::Kind::Work, HttpProgress::Direction::Download, t->received, 0});
        return n;
    }

    // Only the upload counters are read here, since download progress comes from OnWrite. curl
    // calls this even when nothing moves, so only a change in ulnow counts as activity; otherwise
    // idle calls would hold off the read time-out.
    static int OnXferInfo(void *user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
    {
        auto *t = static_cast<Transfer *>(user);
        if (ulnow != t->uploadNow) {
            t->lastActivity = Clock::now();
            if (!t->uploadBegun) {
                t->uploadBegun = true;
                if (t->progress)
                    t->progress({HttpProgress::Kind::Begin, HttpProgress::Direction::Upload, 0,
                                 qint64(ultotal)});
            }
            t->uploadNow = ulnow;
            t->uploadTotal = ultotal;
            if (t->progress)
                t->progress({HttpProgress::Kind::Work, HttpProgress::Direction::Upload,
                             qint64(ulnow), qint64(ultotal)});
        }
        return 0;
    }

    // Sets what every request shares; returns the header list to free afterwards.
    curl_slist *Prepare(CURL *easy, Transfer &t, const QByteArray &url, const HttpOptions &o)
    {
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
        // An empty file name turns the cookie engine on without reading any file.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, ""); // cookie engine on, in memory
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        // Statuses of 400 and above become curl errors and end the transfer.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent);
        // Loopback addresses bypass any proxy taken from the environment.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        // The connect limit falls back to the read limit: readTimeoutMs 5000 with connectTimeoutMs
        // 0 gives 5000 ms to connect. With both at 0, curl's default applies.
        const int connectMs = o.connectTimeoutMs > 0 ? o.connectTimeoutMs : o.readTimeoutMs;
        if (connectMs > 0)
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectMs));
        if (!o.referer.isEmpty())
            curl_easy_setopt(easy, CURLOPT_REFERER, o.referer.constData());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnXferInfo);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);

        curl_slist *headers = nullptr;
        headers = curl_slist_append(headers, (QByteArray("Accept: ") + Accept).constData());
        // No 100-continue round trip before large form bodies.
        headers = curl_slist_append(headers, "Expect:");
        if (!o.contentType.isEmpty())
            headers = curl_slist_append(headers, ("Content-Type: " + o.contentType).constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return headers;
    }

    // Runs the prepared easy handle to its end, pumping between polls.
    HttpResult Run(CURL *easy, Transfer &t, const HttpOptions &o)
    {
        HttpResult result;
        // The buffer lives on Run's stack, and curl uses it only while the handle runs inside Run.
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);

        t.easy = easy;
        t.lastActivity = Clock::now();
        current = &t;
        // Clears any flag left by an Abort that came after the previous request's loop had ended.
        abortRequested = false;
        curl_multi_add_handle(multi, easy);

        CURLcode code = CURLE_OK;
        bool done = false;
        auto lastPump = Clock::now();
        while (!done) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            // Drains all queued messages. Only a DONE for this easy handle ends the loop.
            while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                    code = msg->data.result;
                    done = true;
                }
            }
            if (done)
                break;
            if (running == 0) { // finished without a message: treat as a failure
                code = CURLE_RECV_ERROR;
                break;
            }
            // Waits at most PollSliceMs for socket activity, so the pump and the abort check run
            // often even on a silent connection.
            curl_multi_poll(multi, nullptr, 0, PollSliceMs, nullptr);

            const auto now = Clock::now();
            // The pump runs at most once per PumpInterval. Example: if a box inside the pump stays
            // open for 30 s, lastActivity moves forward 30 s, so a 5000 ms read time-out does not
            // fire on return.
            if (pump && now - lastPump >= PumpInterval) {
                pump();
                // Time spent in the window (a box left open, a slow repaint) is not the
                // server's silence: whatever arrived meanwhile is read on the next poll.
                lastPump = Clock::now();
                t.lastActivity += lastPump - now;
            }
            // Checked after the pump, because a Stop handler that runs inside the pump is what
            // sets it.
            if (abortRequested) {
                result.aborted = true;
                break;
            }
            // Inactivity is measured from the last byte moved in either direction, not from the
            // start of the request.
            if (o.readTimeoutMs > 0 &&
                Clock::now() - t.lastActivity >= std::chrono::milliseconds(o.readTimeoutMs)) {
                result.timedOut = true;
                break;
            }
        }

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, easy); // closes the connection of an unfinished transfer
        current = nullptr;

        result.status = status;
        result.bytesReceived = t.received;
        result.tooLarge = t.tooLarge;
        // Exactly one error is chosen, in this order: abort, time-out, too large, file write, curl
        // code, HTTP status. An abort therefore wins over any curl error from the same transfer.
        if (result.aborted)
            result.error = QStringLiteral("aborted");
        else if (result.timedOut)
            result.error = QStringLiteral("read time-out");
        else if (t.tooLarge)
            result.error = QStringLiteral("answer larger than the limit");
        else if (t.fileError)
            result.error = QStringLiteral("cannot write the local file");
        else if (code != CURLE_OK)
            result.error =
                QString::fromLocal8Bit(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        else if (status >= 400)
            result.error = QStringLiteral("HTTP status %1").arg(status);
        result.ok = result.error.isEmpty();

        // End events are sent only for the directions that began. The download End gives the
        // received count as both count and total.
        if (t.progress) {
            if (t.uploadBegun)
                t.progress({HttpProgress::Kind::End, HttpProgress::Direction::Upload, t.uploadNow,
                            t.uploadTotal});
            if (t.downloadBegun)
                t.progress({HttpProgress::Kind::End, HttpProgress::Direction::Download, t.received,
                            t.received});
        }
        return result;
    }

    template <typename Setup>
    HttpResult Request(const QByteArray &url, const HttpOptions &o, QByteArray *memory, QFile *file,
                       Setup &&setup)
    {
        // A request started inside the pump while another runs is refused here, before any handle
        // or file is touched.
        if (busy) {
            HttpResult r;
            r.error = QStringLiteral("client busy with another request");
            return r;
        }
        busy = true;
        Transfer t;
        t.memory = memory;
        t.file = file;
        // A request's own progress callback takes the place of the client-wide handler.
        t.progress = o.progress ? o.progress : progressHandler;
        CURL *easy = curl_easy_init();
        curl_slist *headers = Prepare(easy, t, url, o);
        // setup chooses the method and body. It returns the mime it built, or null, for freeing
        // after the easy handle is cleaned up.
        curl_mime *mime = setup(easy);
        HttpResult r = Run(easy, t, o);
        curl_easy_cleanup(easy);
        curl_mime_free(mime);
        curl_slist_free_all(headers);
        busy = false;
        return r;
    }

    // A handle attached to the cookie share, for reading or clearing the cookies.
    template <typename Fn> void WithShareHandle(Fn &&fn) const
    {
        // A throwaway easy handle attached to the share sees and changes the client's cookie jar.
        CURL *easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
        fn(easy);
        curl_easy_cleanup(easy);
    }
};

HttpClient::HttpClient() : d(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

void HttpClient::SetPump(std::function<void()> pump)
{
    d->pump = std::move(pump);
}
void HttpClient::SetProgressHandler(HttpProgressFn handler)
{
    d->progressHandler = std::move(handler);
}

HttpResult HttpClient::Get(const QByteArray &url, const HttpOptions &options)
{
    QByteArray body;
    // The body is handed over only on success, so a failed result carries an empty body even when
    // part of it arrived.
    HttpResult r = d->Request(url, options, &body, nullptr, [](CURL *easy) -> curl_mime * {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return nullptr;
    });
    if (r.ok)
        r.body = std::move(body);
    return r;
}

HttpResult HttpClient::PostMultipart(const QByteArray &url, const QList<HttpFormField> &fields,
                                     const std::optional<HttpFilePart> &file,
                                     const HttpOptions &options)
{
    QByteArray body;
    bool fileMissing = false;
    HttpResult r = d->Request(url, options, &body, nullptr, [&](CURL *easy) -> curl_mime * {
        curl_mime *mime = curl_mime_init(easy);
        for (const HttpFormField &f : fields) {
            curl_mimepart *part = curl_mime_addpart(mime);
            curl_mime_name(part, f.name.constData());
            curl_mime_data(part, f.value.constData(), size_t(f.value.size()));
        }
        if (file) {
            curl_mimepart *part = curl_mime_addpart(mime);
            curl_mime_name(part, file->fieldName.constData());
            // curl reads the file while sending: nothing of it is held in memory.
            if (curl_mime_filedata(part, QFile::encodeName(file->path).constData()) != CURLE_OK)
                fileMissing = true;
            curl_mime_filename(part, file->remoteFileName.constData());
            curl_mime_type(part, file->contentType.constData());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
        return mime;
    });
    // Changes only an ok result, so an earlier error text is kept.
    if (fileMissing && r.ok) {
        r.ok = false;
        r.error = QStringLiteral("cannot read the file to send");
    }
    if (r.ok)
        r.body = std::move(body);
    return r;
}

HttpResult HttpClient::GetToFile(const QByteArray &url, const QString &path,
                                 const HttpOptions &options)
{
    if (d->busy) { // before touching the file: a refused request leaves it alone
        HttpResult r;
        r.error = QStringLiteral("client busy with another request");
        return r;
    }
    QFile file(path);
    // ReadWrite with Truncate creates the file or empties an existing one before writing starts at
    // its beginning.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        HttpResult r;
        r.error = QStringLiteral("cannot create the local file");
        return r;
    }
    HttpResult r = d->Request(url, options, nullptr, &file, [](CURL *easy) -> curl_mime * {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return nullptr;
    });
    file.close();
    return r;
}

void HttpClient::Abort()
{
    // Only sets the flag. Run sees it after its next poll and pump, so the request stops within
    // about one poll slice plus the pump's time.
    if (d->busy)
        d->abortRequested = true;
}

bool HttpClient::IsBusy() const
{
    return d->busy;
}

QList<QByteArray> HttpClient::Cookies() const
{
    QList<QByteArray> lines;
    d->WithShareHandle([&](CURL *easy) {
        curl_slist *list = nullptr;
        // The list returned by curl belongs to the caller and is freed once its lines are copied.
        if (curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
            for (curl_slist *p = list; p; p = p->next)
                lines.append(QByteArray(p->data));
            curl_slist_free_all(list);
        }
    });
    return lines;
}

void HttpClient::ClearCookies()
{
    // "ALL" erases every cookie held in the share's memory.
    d->WithShareHandle([](CURL *easy) { curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL"); });
}

} // namespace tovek
