/*
 * Implements tovekctl check, which runs the client's start-up sequence from a terminal: parse the
 * arguments, load the profile from the INI's folder, fetch the server settings, log in, and ask
 * for the user's space. CheckUi stands in for the client window; it writes every message to stderr
 * and declines every dialog and question. Results go to stdout. A failing step returns 1, and bad
 * arguments return 2.
 */
#include "CheckCommand.h"

#include "core/app/ProfileStore.h"
#include "core/protocol/ConnectUi.h"
#include "core/protocol/Login.h"
#include "core/protocol/ServerCommand.h"
#include "core/protocol/Session.h"
#include "core/text/TextHelpers.h"

#include <QFileInfo>

#include <cstdio>

// tovekctl check: what the client does at start (settings fetch, login, quota), reported on
// the terminal with the client's own messages.
namespace {

using namespace tovek;

// These match the values of ExitCode in Commands.h, which this file does not include.
enum { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

const char *const CheckUsage =
    "Usage: tovekctl check PROFILE.ini [--user ID] --password PASSWORD [--service NAME]\n"
    "\n"
    "Fetches the server settings named by the profile, logs in and asks for the quota,\n"
    "as the client does at start. Prints the settings, the login grade and the quota;\n"
    "on a problem prints the client's message and exits with 1.\n"
    "  --user ID        log in as ID instead of the profile's user ID\n"
    "  --password PW    the password (required)\n"
    "  --service NAME   service name sent with every command\n";

// Writes UTF-8 whatever the terminal's encoding, unlike PrintOut and PrintErr in Terminal.cpp, and
// flushes after each write so stdout and stderr lines stay in call order.
void Print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// The terminal as the client's window: every box goes to stderr (CR LF inside messages
// become plain line ends), dialogs are never shown, display texts are kept for the report.
class CheckUi final : public ConnectUi
{
public:
    void ShowInfo(const QString &message) override { Report(message); }
    // Every confirmation is printed and answered No, so the check never accepts what a prompt
    // offers.
    Answer AskConfirm(const QString &message, bool) override
    {
        Report(message);
        return Answer::No;
    }
    void ShowError(const QString &caption, const QString &message) override
    {
        Report(QStringLiteral("[%1] %2").arg(caption, message));
    }
    void SetBusy(bool) override {}
    void ProcessEvents() override {}

    // Setup and login dialogs are never shown; each returns DialogCancel to its caller.
    int ShowSetupDialog(SetupFields &) override { return DialogCancel; }
    int ShowLoginDialog(LoginFields &) override { return DialogCancel; }
    bool AskYesOnly(const QString &message) override
    {
        Report(message);
        return false;
    }
    void SetCaption(const QString &) override {}
    void SetStatusText(int, const QString &) override {}
    void SetServerSizeText(const QString &) override {}
    void SetImage4Visible(bool) override {}
    void SetSetupButtonVisible(bool) override {}
    void ResetServerView(bool) override {}

    int reported = 0;

private:
    // The message is taken by value, so the CR LF replacement does not change the caller's string.
    void Report(QString message)
    {
        ++reported;
        message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Print(stderr, message + QLatin1Char('\n'));
    }
};

struct CheckArgs {
    QString profilePath;
    QString user;
    QString password;
    QString service;
    bool passwordGiven = false;
};

// Empty text when the arguments are fine, else what is wrong with them.
QString ParseArgs(const QStringList &args, CheckArgs &out)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the next argument as this option's value and moves i past it; returns false when
        // the option is the last argument.
        const auto value = [&](QString &into) {
            if (i + 1 >= args.size())
                return false;
            into = args.at(++i);
            return true;
        };
        if (a == QLatin1String("--user")) {
            if (!value(out.user))
                return QStringLiteral("--user needs a value");
        } else if (a == QLatin1String("--password")) {
            if (!value(out.password))
                return QStringLiteral("--password needs a value");
            // The flag is kept apart from the text, so --password followed by an empty value still
            // counts as given.
            out.passwordGiven = true;
        } else if (a == QLatin1String("--service")) {
            if (!value(out.service))
                return QStringLiteral("--service needs a value");
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option '%1'").arg(a);
        } else if (out.profilePath.isEmpty()) {
            out.profilePath = a;
        } else {
            return QStringLiteral("unexpected argument '%1'").arg(a);
        }
    }
    if (out.profilePath.isEmpty())
        return QStringLiteral("missing PROFILE.ini");
    if (!out.passwordGiven)
        return QStringLiteral("missing --password");
    return {};
}

} // namespace

int RunCheckCommand(const QStringList &args)
{
    // Help is checked on the raw list before parsing, so --help wins even when it follows a
    // value-taking option, as in --user --help.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        Print(stdout, QString::fromLatin1(CheckUsage));
        return ExitOk;
    }
    CheckArgs a;
    const QString wrong = ParseArgs(args, a);
    if (!wrong.isEmpty()) {
        Print(stderr,
              QStringLiteral("tovekctl check: %1\nTry 'tovekctl check --help'.\n").arg(wrong));
        return ExitUsage;
    }

    const QFileInfo file(a.profilePath);
    if (!file.isFile()) {
        Print(stderr, QStringLiteral("tovekctl check: cannot read %1\n").arg(a.profilePath));
        return ExitFailed;
    }
    Session s;
    // The INI's absolute folder, with a trailing slash, stands in for the client's program folder,
    // and LoadProfile is given that folder with the bare file name.
    s.exeFolder = file.absolutePath() + QLatin1Char('/');
    s.profile.IniFileName = file.fileName();
    // The profile name is the file name with the .ini text removed by a case-insensitive replace.
    s.profile.ProfileName = ReplaceAllNoCase(file.fileName(), QStringLiteral(".ini"), QString());
    LoadProfile(s.exeFolder, s.profile);
    // --user overrides the stored user ID only when its value is non-empty; an empty --user keeps
    // the profile's ID.
    if (!a.user.isEmpty())
        s.profile.UserID = a.user;
    s.login.Password = a.password;
    s.login.ServiceName = a.service;
    CheckUi ui;

    // With no server address, the client's own message is shown before any network request is
    // made.
    if (s.profile.IniURL.isEmpty()) {
        ui.ShowInfo(QStringLiteral("서버 설정이 되어 있지 않습니다."));
        return ExitFailed;
    }
    if (!FetchServerConfig(s, ui))
        return ExitFailed;
    const ServerConfig &c = s.config;
    Print(stdout, QStringLiteral("Settings from http://%1\n").arg(s.profile.IniURL));
    const QList<QPair<const char *, QString>> values{
        {"TRANS_METHOD", c.TRANS_METHOD},
        {"URL_MAIN", c.URL_MAIN},
        {"UTF8", c.UTF8 ? QStringLiteral("ON") : QStringLiteral("OFF")},
        {"URL_GET_FOLDER_LIST", c.URL_GET_FOLDER_LIST},
        {"URL_GET_FILE_LIST", c.URL_GET_FILE_LIST},
        {"URL_GET_CHILD_LIST", c.URL_GET_CHILD_LIST},
        {"URL_FILE_POST", c.URL_FILE_POST},
        {"URL_WH_ORDER", c.URL_WH_ORDER},
        {"URL_FILE_DOWNLOAD", c.URL_FILE_DOWNLOAD},
    };
    for (const auto &[key, value] : values)
        Print(stdout, QStringLiteral("  %1=%2\n").arg(QString::fromLatin1(key), value));

    const QByteArray order = ScriptUrl(c, c.URL_WH_ORDER);
    const LoginAnswer login = SendLoginCommand(s, ui);
    // A transport failure and a non-zero answer code both fail the check before anything about the
    // login is printed.
    if (login.transportFailed || login.code != 0)
        return ExitFailed;
    const int grade = login.grade;
    Print(stdout, QStringLiteral("Login: %1, grade %2%3\n")
                      .arg(s.profile.UserID)
                      .arg(grade)
                      .arg(grade == AdminLevel ? QStringLiteral(" (최고관리자)") : QString()));
    // MaxLevel clamps a negative grade to 0, while the printed line above keeps the raw grade.
    s.login.MaxLevel = qMax(0, grade);
    s.login.LoggedIn = true;

    // An answer that is empty after trimming is reported with the shared transfer error message
    // and fails the check; a non-empty answer still goes through CheckServerError before the quota
    // is printed.
    const QString space = TrimText(ServerCommand(s, order + "?mode=GET_USER_SPACE"));
    if (space.isEmpty()) {
        ui.ShowError(QStringLiteral("경 고"), QString::fromUtf16(TransferErrorMessage));
        return ExitFailed;
    }
    if (CheckServerError(s, ui, space) != 0)
        return ExitFailed;
    Print(stdout, QStringLiteral("Quota: %1\n").arg(UserSpaceText(space)));
    return ExitOk;
}
