/*
 * Exercises HttpClient against HttpRecorder, a local server that answers from a queue (or with a
 * default reply) and records every request it gets. The tests check the exact request headers and
 * the multipart form layout, plus cookies kept per client, redirects, and every kind of failure
 * ending without a body. They also cover the in-memory size limit, streaming to a file with
 * progress events, aborting from the pump callback, and refusing a nested request while one is
 * running.
 */
#include "core/protocol/HttpClient.h"
#include "tests/support/HttpRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

using Reply = HttpRecorder::Reply;

// Default read time-out of 2000 ms. Tests pass 300 to make hangs fail fast, and 0 to have no
// time-out at all.
HttpOptions Quick(int readTimeoutMs = 2000)
{
    HttpOptions o;
    o.readTimeoutMs = readTimeoutMs;
    return o;
}

// Compares against the recorder's generated sequence from offset 0, so it only suits data that
// starts at byte 0. An empty array passes.
bool IsPattern(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes.at(i) != HttpRecorder::PatternByte(i))
            return false;
    return true;
}

TEST(HttpClient, SendsTheFixedHeadersAndFormFieldsInOrder)
{
    HttpRecorder server;
    server.SetDefault(Reply::Text("fine"));
    HttpClient client;

    const HttpResult get = client.Get(server.Url("/a?x=1"), Quick());
    ASSERT_TRUE(get.ok) << get.error.toStdString();
    EXPECT_EQ(get.body, "fine");
    EXPECT_EQ(get.status, 200);

    // The values hold '+', '/' and '=', and must arrive unchanged in the multipart body. The
    // nullopt means no file part.
    const HttpResult post = client.PostMultipart(
        server.Url("/form.php"), {{"zeta", "1"}, {"UID", "Test"}, {"alpha", "a+b/c="}},
        std::nullopt, Quick());
    ASSERT_TRUE(post.ok) << post.error.toStdString();

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    for (const auto &r : requests) {
        EXPECT_EQ(r.Header("user-agent"), "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT)");
        EXPECT_EQ(r.Header("accept"), "text/html, */*");
        // Request headers are compared in lower case. No Expect header may be sent, so the body
        // goes out without waiting for an interim reply.
        EXPECT_FALSE(r.headers.contains("expect"));
    }
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/a?x=1");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_TRUE(requests[1].Header("content-type").startsWith("multipart/form-data; boundary="));
    const QList<QPair<QByteArray, QByteArray>> expected{
        {"zeta", "1"}, {"UID", "Test"}, {"alpha", "a+b/c="}};
    // Field order in the body must match the order given.
    EXPECT_EQ(requests[1].FormFields(), expected);
}

// The first reply sets a cookie and every later reply uses the default. Only the client that
// received the cookie may send it back.
TEST(HttpClient, KeepsCookiesPerClient)
{
    HttpRecorder server;
    Reply setCookie = Reply::Text("hello");
    setCookie.extraHeaders << "Set-Cookie: sid=abc123; Path=/";
    server.Queue(setCookie);
    server.SetDefault(Reply::Text("again"));

    HttpClient first;
    HttpClient second;
    ASSERT_TRUE(first.Get(server.Url("/login"), Quick()).ok);
    ASSERT_TRUE(
        first.PostMultipart(server.Url("/cmd"), {{"UID", "Test"}}, std::nullopt, Quick()).ok);
    ASSERT_TRUE(second.Get(server.Url("/cmd"), Quick()).ok);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].Header("cookie"), "sid=abc123");
    EXPECT_TRUE(requests[2].Header("cookie").isEmpty()) << "cookies leaked to another client";

    first.ClearCookies();
    EXPECT_TRUE(first.Cookies().isEmpty());
}

TEST(HttpClient, FollowsRedirects)
{
    HttpRecorder server;
    Reply moved;
    moved.status = 302;
    // A relative Location must be resolved against the original server and requested as a second
    // request.
    moved.extraHeaders << "Location: /moved/here.php";
    server.Queue(moved);
    server.Queue(Reply::Text("arrived"));
    HttpClient client;

    const HttpResult r = client.Get(server.Url("/start.php"), Quick());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, "arrived");
    ASSERT_EQ(server.RequestCount(), 2);
    EXPECT_EQ(server.Requests()[1].target, "/moved/here.php");
}

// Every way a request can fail ends in a failed result without a body, and soon.
TEST(HttpClient, FailuresGiveNoBody)
{
    struct Case {
        const char *name;
        Reply reply;
        bool timedOut;
    };
    Reply notFound = Reply::Text("<html>missing</html>", 404);
    Reply broken = Reply::Text("<html>oops</html>", 500);
    Reply loop = Reply::Of(Reply::Kind::RedirectLoop);
    Reply silent = Reply::Of(Reply::Kind::Close);
    Reply hang = Reply::Of(Reply::Kind::Hang);
    Reply stalls; // starts the body, then stops sending
    stalls.kind = Reply::Kind::HangAfter;
    // 100000 bytes are announced, but only the first 1000 are sent.
    stalls.generatedSize = 100000;
    stalls.hangAfterBytes = 1000;
    const Case cases[] = {
        {"status 404", notFound, false}, {"status 500", broken, false},
        {"redirect loop", loop, false},  {"closed without answer", silent, false},
        {"never answers", hang, true},   {"stalls mid-body", stalls, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRecorder server;
        server.Queue(c.reply);
        HttpClient client;
        const HttpResult r =
            client.PostMultipart(server.Url("/x.php"), {{"UID", "Test"}}, std::nullopt, Quick(300));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_EQ(r.timedOut, c.timedOut);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(HttpClient, RefusedAndMalformedAddressesFail)
{
    // The recorder is destroyed at the end of the block, so its port has no listener and the
    // connection is refused.
    int freePort = 0;
    {
        HttpRecorder gone; // a port that was just free and has nobody listening now
        freePort = gone.Port();
    }
    HttpClient client;
    for (const QByteArray &url : {"http://127.0.0.1:" + QByteArray::number(freePort) + "/x.php",
                                  QByteArray("http:///no-host"), QByteArray("not a url")}) {
        SCOPED_TRACE(url.toStdString());
        const HttpResult r = client.Get(url, Quick());
        EXPECT_FALSE(r.ok);
        // Status 0 means no HTTP answer was ever read, whether the connection was refused or the
        // address could not be used.
        EXPECT_EQ(r.status, 0);
    }
}

TEST(HttpClient, LargeAnswersInMemoryUpToTheLimit)
{
    HttpRecorder server;
    // 50,000,000 bytes stay within the in-memory limit. One byte over MaxBodyBytes must fail as
    // tooLarge.
    const Reply fifty = Reply::Generated(50LL * 1000 * 1000);
    server.Queue(fifty);
    server.Queue(Reply::Generated(HttpClient::MaxBodyBytes + 1));
    HttpClient client;

    const HttpResult big = client.Get(server.Url("/big"), Quick(5000));
    ASSERT_TRUE(big.ok) << big.error.toStdString();
    ASSERT_EQ(big.body.size(), fifty.generatedSize);
    // Checks only the first 100000 bytes and the last byte, so the 50 MB body is not compared in
    // full.
    EXPECT_TRUE(IsPattern(big.body.left(100000)));
    EXPECT_EQ(big.body.back(), HttpRecorder::PatternByte(fifty.generatedSize - 1));

    const HttpResult tooBig = client.Get(server.Url("/bigger"), Quick(5000));
    EXPECT_FALSE(tooBig.ok);
    EXPECT_TRUE(tooBig.tooLarge);
    EXPECT_TRUE(tooBig.body.isEmpty());
}

TEST(HttpClient, GetToFileStreamsAndReportsProgress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    { // a longer old file: the download must replace it, not write over its start
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5'000'000, 'Z'));
    }
    HttpRecorder server;
    const Reply body = Reply::Generated(3'000'000);
    server.Queue(body);

    std::vector<HttpProgress> events;
    HttpOptions o = Quick();
    o.progress = [&](const HttpProgress &p) { events.push_back(p); };
    o.referer = "http://127.0.0.1/ref";
    o.contentType = "application/x-www-form-urlencoded";
    HttpClient client;
    const HttpResult r = client.GetToFile(server.Url("/dl?enc_param=A+B/C="), path, o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.body.isEmpty());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray got = f.readAll();
    EXPECT_EQ(got.size(), body.generatedSize);
    EXPECT_TRUE(IsPattern(got));

    // Begin carries the announced total and End the final count. Work events in between must grow
    // strictly and end at the full size.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().kind, HttpProgress::Kind::Begin);
    EXPECT_EQ(events.front().total, body.generatedSize);
    EXPECT_EQ(events.back().kind, HttpProgress::Kind::End);
    EXPECT_EQ(events.back().count, body.generatedSize);
    qint64 last = 0;
    for (const HttpProgress &p : events) {
        if (p.kind != HttpProgress::Kind::Work)
            continue;
        EXPECT_GT(p.count, last);
        last = p.count;
    }
    EXPECT_EQ(last, body.generatedSize);

    const auto request = server.Requests().at(0);
    // The query keeps '+', '/' and '=' as given. The referer and content type from the options are
    // sent on a GET too.
    EXPECT_EQ(request.target, "/dl?enc_param=A+B/C=");
    EXPECT_EQ(request.Header("referer"), "http://127.0.0.1/ref");
    EXPECT_EQ(request.Header("content-type"), "application/x-www-form-urlencoded");
}

TEST(HttpClient, GetToFileErrorStatusWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    HttpRecorder server;
    server.Queue(Reply::Text("<html>not here</html>", 404));
    HttpClient client;
    EXPECT_FALSE(client.GetToFile(server.Url("/dl"), path, Quick()).ok);
    // The size is 0 whether the file was created empty or never created.
    EXPECT_EQ(QFile(path).size(), 0);
}

// The progress handler records the bytes received, and the pump runs while the transfer waits for
// data. Once 200,000 bytes, everything the reply sends, have arrived, the pump calls Abort.
TEST(HttpClient, AbortFromThePumpStopsAtOnce)
{
    QTemporaryDir dir;
    HttpRecorder server;
    Reply stalls;
    stalls.kind = Reply::Kind::HangAfter;
    stalls.generatedSize = 10'000'000;
    stalls.hangAfterBytes = 200'000;
    server.Queue(stalls);

    HttpClient client;
    qint64 seen = 0;
    client.SetProgressHandler([&](const HttpProgress &p) { seen = p.count; });
    // The Stop button: pressed while the window processes its events during the transfer.
    client.SetPump([&] {
        if (seen >= stalls.hangAfterBytes)
            client.Abort();
    });
    // No read time-out at all: only Abort can end this request.
    const HttpResult r =
        client.GetToFile(server.Url("/dl"), dir.filePath(QStringLiteral("f")), Quick(0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.aborted);
    // Exactly the bytes sent before the stall, so Abort keeps the count reached so far.
    EXPECT_EQ(r.bytesReceived, stalls.hangAfterBytes);
    EXPECT_FALSE(client.IsBusy());

    // Abort while idle does not spoil the next request.
    server.Queue(Reply::Text("next"));
    // The pump is cleared first, so it cannot abort the next request.
    client.SetPump({});
    client.Abort();
    EXPECT_TRUE(client.Get(server.Url("/next"), Quick()).ok);
}

// The pump runs while the outer request is in progress. The `tried` flag makes the nested Get and
// GetToFile happen only once, though the pump is called many times. Both must be refused at once,
// and the outer request then times out on the stalled reply.
TEST(HttpClient, SecondRequestWhileBusyFailsAtOnce)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.txt"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier download");
    }
    HttpRecorder server;
    server.SetDefault(Reply::Text("ok"));
    HttpClient client;
    HttpResult inner;
    HttpResult innerFile;
    bool tried = false;
    client.SetPump([&] {
        if (!tried) {
            tried = true;
            inner = client.Get(server.Url("/inner"), Quick());
            innerFile = client.GetToFile(server.Url("/inner"), kept, Quick());
        }
    });
    Reply slow;
    slow.kind = Reply::Kind::HangAfter;
    slow.body = "partial answer that never ends";
    slow.hangAfterBytes = 4;
    server.Queue(slow);
    const HttpResult outer = client.Get(server.Url("/outer"), Quick(300));
    EXPECT_TRUE(tried);
    EXPECT_FALSE(inner.ok);
    EXPECT_FALSE(innerFile.ok);
    EXPECT_FALSE(outer.ok);
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier download"); // a refused download leaves the file alone
    // One request in total: the nested calls never reached the server.
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(HttpClient, UploadsAFilePartFromDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("up.bin"));
    // Filled with the recorder's pattern so that the received part can be compared byte for byte.
    QByteArray content(2'000'000, '\0');
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = HttpRecorder::PatternByte(i);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    HttpRecorder server;
    server.Queue(Reply::Text("###_OK_###"));
    HttpClient client;
    std::vector<HttpProgress> events;
    HttpOptions o = Quick();
    o.progress = [&](const HttpProgress &p) {
        if (p.direction == HttpProgress::Direction::Upload)
            events.push_back(p);
    };
    const HttpResult r = client.PostMultipart(
        server.Url("/file_post.php"), {{"enc_param", "CIPHER"}, {"file_path", "a/b"}},
        HttpFilePart{"userfile", path, "\xc7\xd1.bin", "application/octet-stream"}, o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, "###_OK_###");

    const auto request = server.Requests().at(0);
    const auto fields = request.FormFields();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].first, "enc_param");
    EXPECT_EQ(fields[1].first, "file_path");
    EXPECT_EQ(fields[2].first, "userfile");
    EXPECT_TRUE(fields[2].second == content);
    EXPECT_TRUE(request.body.contains("filename=\"\xc7\xd1.bin\""));

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, HttpProgress::Kind::Begin);
    EXPECT_EQ(events.back().kind, HttpProgress::Kind::End);
    EXPECT_EQ(events.back().count, events.back().total);
    // The upload total counts the whole multipart body, with the fields and part headers, so it is
    // larger than the file alone.
    EXPECT_GT(events.back().total, qint64(content.size()));

    // A file that vanished before sending is a failure, not an empty part.
    EXPECT_FALSE(client
                     .PostMultipart(server.Url("/file_post.php"), {{"a", "b"}},
                                    HttpFilePart{"userfile", dir.filePath(QStringLiteral("gone")),
                                                 "gone", "application/octet-stream"},
                                    Quick())
                     .ok);
}

} // namespace
} // namespace tovek::test
