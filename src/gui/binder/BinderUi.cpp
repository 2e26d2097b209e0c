/*
 * Puts the binder's Ui onto Qt message boxes, each parented to the window given by SetParentWindow
 * and captioned with Title except ShowError, which takes its own caption; also sets the binder
 * program's name, resources and window icon.
 */
#include "gui/binder/BinderUi.h"

#include "gui/resources/Resources.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace tovek {

void BinderUi::ShowInfo(const QString &message)
{
    QMessageBox::information(parent_, QString::fromUtf16(Title), message, QMessageBox::Yes);
}

// Cancel is offered only when withCancel is true, so without it the answer is always Yes or No.
Ui::Answer BinderUi::AskConfirm(const QString &message, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (QMessageBox::question(parent_, QString::fromUtf16(Title), message, buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Every result other than Yes or Cancel counts as No, including the No button itself.
    default:
        return Answer::No;
    }
}

void BinderUi::ShowError(const QString &caption, const QString &message)
{
    QMessageBox::critical(parent_, caption, message);
}

void BinderUi::ProcessEvents()
{
    QApplication::processEvents();
}

void SetUpBinderApplication()
{
    QApplication::setApplicationName(QStringLiteral("tovekbind"));
    // The icon's ":/" path is read from Qt's resource system, so the resources are set up before
    // the icon is loaded.
    InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tovek/icons/app.svg")));
}

} // namespace tovek
