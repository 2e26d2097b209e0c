/*
 * Drives the reference server for tests: Start picks a loopback port and a fresh temporary data
 * folder, launches server/run under bash and polls until a server on that port proves, by an
 * instance header carrying the MD5 of the canonical data folder path, that it serves this folder.
 * Stop tears down the process before the folder it uses. SetConfig and the seeding methods act on
 * the data folder only while it exists. Every failure leaves its text in error for lastError().
 */
#include "tests/support/ReferenceServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovek::test {

namespace {

const QString RunScript = QStringLiteral(TOVEK_SOURCE_DIR "/server/run");
const QString SeedScript = QStringLiteral(TOVEK_SOURCE_DIR "/server/bin/seed.php");

sockaddr_in Loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Port and address must be in network byte order.
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port the kernel just handed out; the server binds it a moment later.
int FreePort()
{
    // Binding port 0 makes the kernel choose a free port, which getsockname then reports; the
    // socket is closed at once, so nothing holds the port until the server binds it. Any failure
    // gives 0.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in a = Loopback(0);
    int port = 0;
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// True when the server on the port is the one serving this data folder (another test's server
// may have taken the port between the probe and the bind).
bool AnswersAsInstance(int port, const QByteArray &instance)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // A two-second receive timeout keeps a listener that never answers from blocking the startup
    // poll.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in a = Loopback(port);
    QByteArray head;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
        const char req[] = "GET /webhard/ HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        // MSG_NOSIGNAL turns a peer that already closed into an error return instead of a SIGPIPE
        // that would end the test process. HTTP/1.0 lets the server close after its answer.
        if (::send(fd, req, sizeof req - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof req - 1)) {
            char buf[4096];
            ssize_t n;
            // Reads only until the blank line after the headers, end of stream or the timeout; the
            // body is never needed.
            while (!head.contains("\r\n\r\n") && (n = ::recv(fd, buf, sizeof buf, 0)) > 0)
                head.append(buf, n);
        }
    }
    ::close(fd);
    // The instance hash from toHex is lower case, so lower-casing the head makes the header name
    // match in any case without changing the value.
    return head.startsWith("HTTP/") && head.toLower().contains("x-tovek-instance: " + instance);
}

} // namespace

ReferenceServer::~ReferenceServer()
{
    Stop();
}

bool ReferenceServer::Start(const Options &o)
{
    // Stopping first lets Start be called again on a running object without leaking the old
    // process or folder.
    Stop();
    // The free port may be taken between the probe and the bind; try a few.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (StartOnce(o))
            return true;
        // Discards the failed attempt's process and folder so the next attempt gets a new port and
        // a new data folder.
        Stop();
    }
    return false;
}

bool ReferenceServer::StartOnce(const Options &o)
{
    dataDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tovek-server-XXXXXX"));
    if (!dataDir->isValid()) {
        error = QStringLiteral("cannot create a temporary data folder");
        return false;
    }
    port = FreePort();
    if (port == 0) {
        error = QStringLiteral("no free port");
        return false;
    }
    process = std::make_unique<QProcess>();
    // The server's stderr goes to the test's stderr and its stdout is thrown away, so an unread
    // pipe can never fill and stall it.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    QStringList args{QStringLiteral("--port"), QString::number(port), QStringLiteral("--data"),
                     dataDir->path(), QStringLiteral("--workers"), QString::number(o.workers)};
    if (o.fpm)
        args << QStringLiteral("--fpm");
    process->start(QStringLiteral("bash"), QStringList{RunScript} + args);
    if (!process->waitForStarted(10000)) {
        error = QStringLiteral("cannot start %1: %2").arg(RunScript, process->errorString());
        return false;
    }
    return WaitUntilAnswering();
}

bool ReferenceServer::WaitUntilAnswering()
{
    // The canonical path, with symbolic links resolved, gives one hash per folder; a server
    // started on another data folder answers with a different value and is not taken for ours.
    const QByteArray instance =
        QCryptographicHash::hash(QFileInfo(DataDir()).canonicalFilePath().toUtf8(), QCryptographicHash::Md5).toHex();
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms for up to 20 s, about 400 tries.
    while (t.elapsed() < 20000) {
        if (process->state() == QProcess::NotRunning) {
            QFile log(DataDir() + QStringLiteral("/server.log"));
            QString tail;
            if (log.open(QIODevice::ReadOnly))
                tail = QString::fromUtf8(log.readAll().right(2000));
            error = QStringLiteral("server/run ended (exit %1): %2").arg(process->exitCode()).arg(tail);
            return false;
        }
        if (AnswersAsInstance(port, instance))
            return true;
        QThread::msleep(50);
    }
    error = QStringLiteral("the server did not answer on port %1").arg(port);
    return false;
}

void ReferenceServer::Stop()
{
    if (process) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();   // server/run stops its children on SIGTERM
            // Waits 15 s for a clean stop, then kills and waits up to 5 s more.
            if (!process->waitForFinished(15000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        process.reset();
    }
    // The data folder is deleted only after the process is gone, so a running server never loses
    // its files underneath it.
    dataDir.reset();
    port = 0;
}

bool ReferenceServer::IsRunning() const
{
    return process && process->state() != QProcess::NotRunning;
}

QString ReferenceServer::IniUrl() const
{
    return QStringLiteral("127.0.0.1:%1/webhard/quorvin.php").arg(port);
}

QString ReferenceServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/webhard/").arg(port);
}

QString ReferenceServer::DataDir() const
{
    return dataDir ? dataDir->path() : QString();
}

bool ReferenceServer::SetConfig(const QString &key, const QString &value)
{
    if (!dataDir) {
        error = QStringLiteral("server not started");
        return false;
    }
    const QString path = DataDir() + QStringLiteral("/config.json");
    QFile in(path);
    QJsonObject cfg;
    // A missing or unreadable file leaves cfg empty, so the first key creates config.json.
    if (in.open(QIODevice::ReadOnly))
        cfg = QJsonDocument::fromJson(in.readAll()).object();
    in.close();
    // At most 15 digits keeps every accepted number exactly representable as a JSON double (below
    // 2^53); "42" becomes the number 42, while a 16-digit string stays text.
    static const QRegularExpression integer(QStringLiteral("^-?\\d{1,15}$"));
    if (value == QLatin1String("true") || value == QLatin1String("false"))
        cfg.insert(key, value == QLatin1String("true"));
    else if (integer.match(value).hasMatch())
        cfg.insert(key, static_cast<double>(value.toLongLong()));
    else
        cfg.insert(key, value);
    // Written whole and renamed into place: a request never reads half a file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    out.write(QJsonDocument(cfg).toJson());
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

int ReferenceServer::Seed(const QStringList &args)
{
    if (!dataDir) {
        error = QStringLiteral("server not started");
        return -1;
    }
    QProcess p;
    // The seed script gets the data folder first, then the command and its arguments, and prints
    // the new id on stdout.
    p.start(QStringLiteral("php"), QStringList{SeedScript, DataDir()} + args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QString::fromUtf8(p.readAllStandardError());
        return -1;
    }
    bool ok = false;
    const int id = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt(&ok);
    // Output that is not a whole number also gives -1, but leaves error as it was.
    return ok ? id : -1;
}

int ReferenceServer::AddUser(const QString &id, const QString &password, int grade, qint64 quotaBytes,
                             bool blocked)
{
    return Seed({QStringLiteral("user"), id, password, QString::number(grade), QString::number(quotaBytes),
                 blocked ? QStringLiteral("1") : QStringLiteral("0")});
}

int ReferenceServer::AddFolder(const QString &userId, const QString &path)
{
    return Seed({QStringLiteral("folder"), userId, path});
}

int ReferenceServer::AddFile(const QString &userId, const QString &folderPath, const QString &name,
                             const QByteArray &content)
{
    // The content goes through a temporary file whose path is handed to the seed script; Seed
    // waits for the script to finish, so the folder is removed only after the file has been read.
    QTemporaryDir tmp;
    const QString local = tmp.path() + QStringLiteral("/content");
    QFile f(local);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
        error = QStringLiteral("cannot write %1").arg(local);
        return -1;
    }
    f.close();
    return Seed({QStringLiteral("file"), userId, folderPath, name, local});
}

} // namespace tovek::test
