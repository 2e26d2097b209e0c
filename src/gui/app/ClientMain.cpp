#include "gui/app/ClientMain.h"

#include "core/platform/CommandLine.h"
#include "core/platform/SelfUpdate.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/TerminationRequest.h"
#include "core/protocol/Session.h"
#include "gui/admin/TfrmUserMan.h"
#include "gui/app/GuiUi.h"
#include "gui/app/TfrmMain.h"
#include "gui/dialogs/TfrmLogin.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/TfrmSetup.h"
#include "gui/resources/Resources.h"
#include "gui/transfer/TfrmUpload.h"
#include "gui/update/TfrmUpdate.h"

#include <QApplication>
#include <QCoreApplication>

namespace tovek {

namespace {

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

} // namespace

int RunClientWindows(const ClientRun &run, WindowUi &ui, const WindowsCreated &created)
{
    if (SwapPendingUpdate(run.context.exeFolder, run.context.exePath, run.arguments) ==
        SwapOutcome::Restarted)
        return 0;

    // Stopped from outside: the window closes like a user's close, so the profile is saved.
    // Installed before the lock exists, so a stop never leaves a lock behind.
    TfrmMain *mainWindow = nullptr;
    bool stopRequested = false;
    TerminationRequest stop([&] {
        stopRequested = true;
        if (mainWindow) {
            mainWindow->close();
            // A box or dialog may be waiting in a loop of its own: every loop ends.
            QCoreApplication::exit(0);
        }
    });

    SingleInstanceLock lock(run.lockFolder);
    if (!lock.TryAcquire()) {
        ui.ShowInfo(QString::fromUtf16(AlreadyRunningMessage));
        return 0;
    }

    int exitCode = 0;
    {
        Session session;
        session.HTTP.SetPump([&ui] { ui.ProcessEvents(); });
        session.HTTP2.SetPump([&ui] { ui.ProcessEvents(); });

        TfrmMain frmMain(session, ui, run.context);
        // The other windows exist for the whole run and are shown modally when needed. The
        // new-profile dialog comes before the two dialogs that open it.
        TfrmUpload frmUpload(&frmMain);
        TfrmNewWebHard frmNewWebHard(ui, session.exeFolder, &frmMain);
        TfrmSetup frmSetup(ui, frmNewWebHard, &frmMain);
        TfrmLogin frmLogin(ui, frmNewWebHard, &frmMain);
        TfrmUpdate frmUpdate(&frmMain);
        TfrmUserMan frmUserMan(&frmMain);
        if (created)
            created(frmMain, frmSetup, frmLogin);

        mainWindow = &frmMain;
        if (!stopRequested) {
            frmMain.show();
            exitCode = QApplication::exec();
        } else {
            frmMain.close();
        }
        mainWindow = nullptr;
    }
    lock.Release();
    return exitCode;
}

int RunClient(int argc, char **argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    const StartArgs args = ParseCommandLine(arguments);

    if (args.form == StartArgs::Form::HandOver) {
        // No window and no lock: wait for the old program, put the new one in place, start it.
        QCoreApplication app(argc, argv);
        RunHandOver(args);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovek"));
    InitResources();

    ClientRun run;
    run.context.exePath = QCoreApplication::applicationFilePath();
    run.context.exeFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    run.context.args = args;
    run.arguments = arguments;

    GuiUi ui;
    return RunClientWindows(run, ui, [&ui](TfrmMain &main, TfrmSetup &setup, TfrmLogin &login) {
        ui.SetParentWindow(&main);
        ui.SetDialogs(&setup, &login);
    });
}

} // namespace tovek
