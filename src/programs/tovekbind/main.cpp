#include "gui/binder/BinderUi.h"
#include "gui/binder/TfrmExeMan.h"
#include "gui/resources/Resources.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovekbind"));
    QApplication::setApplicationDisplayName(QString::fromUtf16(tovek::BinderUi::Title));
    tovek::InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tovek/icons/app.svg")));

    tovek::BinderUi ui;
    tovek::TfrmExeMan window(ui, QApplication::applicationDirPath() + QDir::separator());
    ui.SetParentWindow(&window);
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
