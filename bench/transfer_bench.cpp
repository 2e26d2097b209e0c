// The client's side of the transfer benchmark (bench/run), one transfer per process so that
// its peak memory can be compared with curl's on the same request:
//
//   transfer_bench plan BASE_URL USER PASSWORD FILE_ID
//       prints the download URL and the upload URL and enc_param value, one "key=value" a
//       line, for the curl side to send the very same requests
//   transfer_bench download BASE_URL USER PASSWORD FILE_ID OUT
//       the transfer window's download of one file (FetchToFile into OUT)
//   transfer_bench upload BASE_URL USER PASSWORD FILE PARENT_ID
//       the upload request of one file (multipart POST, the file streamed from disk);
//       prints the server's answer
//   transfer_bench measure RESULT_FILE -- PROGRAM [ARGS...]
//       runs PROGRAM and writes "wall_seconds peak_rss_kib exit_code" to RESULT_FILE

#include "core/app/BuildSettings.h"
#include "core/protocol/HttpClient.h"
#include "core/protocol/ServerCommand.h"
#include "core/protocol/Session.h"
#include "core/ui/Ui.h"

#include <QFileInfo>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace tovek;

int Usage()
{
    std::fputs("usage: transfer_bench plan BASE_URL USER PASSWORD FILE_ID\n"
               "       transfer_bench download BASE_URL USER PASSWORD FILE_ID OUT\n"
               "       transfer_bench upload BASE_URL USER PASSWORD FILE PARENT_ID\n"
               "       transfer_bench measure RESULT_FILE -- PROGRAM [ARGS...]\n",
               stderr);
    return 2;
}

QString Arg(const char *s)
{
    return QString::fromLocal8Bit(s);
}

// A logged-in session as the client holds it after fetching the server's settings: the
// default key, TRANS_METHOD "POST", the server's default script names.
void Prepare(Session &s, const QString &baseUrl, const QString &user, const QString &password)
{
    s.profile.UserID = user;
    s.profile.PublicKey = QString::fromLatin1(BuildSettings::DefaultKey);
    s.login.Password = password;
    s.config.URL_MAIN = baseUrl;
    s.config.TRANS_METHOD = QStringLiteral("POST");
}

QByteArray DownloadCommand(const Session &s, const QByteArray &fileId)
{
    return ScriptUrl(s.config, s.config.URL_FILE_DOWNLOAD) + "?file_pno=" + fileId;
}

CommandRequest UploadRequest(const Session &s)
{
    return BuildCommandRequest(s, s.config.TRANS_METHOD, ScriptUrl(s.config, s.config.URL_FILE_POST));
}

int Plan(char **argv)
{
    Session s;
    Prepare(s, Arg(argv[0]), Arg(argv[1]), Arg(argv[2]));
    const CommandRequest download =
        BuildCommandRequest(s, QStringLiteral("GET"), DownloadCommand(s, argv[3]));
    const CommandRequest upload = UploadRequest(s);
    std::printf("download_url=%s\nupload_url=%s\nupload_enc_param=%s\n", download.url.constData(),
                upload.url.constData(), upload.formValue.constData());
    return 0;
}

int Download(char **argv)
{
    Session s;
    Prepare(s, Arg(argv[0]), Arg(argv[1]), Arg(argv[2]));
    SilentUi ui;
    const bool ok = FetchToFile(s, ui, DownloadCommand(s, argv[3]), Arg(argv[4]),
                                s.transferTimeoutMs, false);
    if (!ok) {
        std::fputs("download failed\n", stderr);
        return 1;
    }
    return 0;
}

int Upload(char **argv)
{
    Session s;
    Prepare(s, Arg(argv[0]), Arg(argv[1]), Arg(argv[2]));
    const QString path = Arg(argv[3]);
    const QFileInfo info(path);
    if (!info.isFile()) {
        std::fprintf(stderr, "no file %s\n", argv[3]);
        return 1;
    }
    const CommandRequest request = UploadRequest(s);

    // One fresh client per file, as the transfer window sends it.
    HttpClient http;
    HttpOptions options;
    options.readTimeoutMs = 10000;
    options.referer = request.url;
    const QList<HttpFormField> fields{{"enc_param", request.formValue},
                                      {"parent", QByteArray(argv[4])},
                                      {"file_path", QByteArray()},
                                      {"file_size", QByteArray::number(info.size())}};
    HttpFilePart file;
    file.fieldName = "userfile";
    file.path = path;
    file.remoteFileName = ToServerText(s.config, info.absoluteFilePath());
    file.contentType = "application/unknown";
    const HttpResult result = http.PostMultipart(request.url, fields, file, options);
    std::fwrite(result.body.constData(), 1, static_cast<size_t>(result.body.size()), stdout);
    if (!result.ok || result.body.contains("###")) {
        std::fprintf(stderr, "upload failed: status %ld %s\n", result.status,
                     result.error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// Wall time and peak resident memory of one child, from the kernel's own accounting of it.
int Measure(int argc, char **argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--") != 0)
        return Usage();
    const char *resultPath = argv[0];
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 1;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    FILE *out = std::fopen(resultPath, "w");
    if (!out) {
        std::perror(resultPath);
        return 1;
    }
    std::fprintf(out, "%.6f %ld %d\n", wall, usage.ru_maxrss, code);
    std::fclose(out);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return Usage();
    const char *mode = argv[1];
    const int rest = argc - 2;
    char **args = argv + 2;
    if (std::strcmp(mode, "plan") == 0 && rest == 4)
        return Plan(args);
    if (std::strcmp(mode, "download") == 0 && rest == 5)
        return Download(args);
    if (std::strcmp(mode, "upload") == 0 && rest == 5)
        return Upload(args);
    if (std::strcmp(mode, "measure") == 0)
        return Measure(rest, args);
    return Usage();
}
