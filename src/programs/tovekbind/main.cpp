/*
 * Starts the binder: sets up the application, builds TfrmExeMan with the UI object and the
 * program's folder plus a trailing separator, centres the window on the primary screen and runs
 * the event loop.
 */
#include "gui/binder/BinderUi.h"
#include "gui/binder/TfrmExeMan.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tovek::SetUpBinderApplication();

    tovek::BinderUi ui;
    tovek::TfrmExeMan window(ui, QApplication::applicationDirPath() + QDir::separator());
    ui.SetParentWindow(&window);
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
