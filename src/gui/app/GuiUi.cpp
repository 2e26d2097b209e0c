#include "gui/app/GuiUi.h"

#include "core/protocol/ConnectUi.h"
#include "gui/dialogs/TfrmLogin.h"
#include "gui/dialogs/TfrmSetup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tovek {

namespace {

int ExecBox(QMessageBox &box)
{
    box.setWindowModality(Qt::ApplicationModal);
    // A busy cursor left by a running command must not hide that the box wants an answer.
    const bool overridden = QGuiApplication::overrideCursor() != nullptr;
    if (overridden)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (overridden)
        QGuiApplication::restoreOverrideCursor();
    return result;
}

QMessageBox::StandardButton Box(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                const QString &message, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, message, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(ExecBox(box));
}

// Both profile dialogs take the profile list and the user ID the same way: fill, run, read
// back; fillRest and takeRest deal with the fields only one of them has.
template <typename Dialog, typename Fields, typename FillRest, typename TakeRest>
int RunProfileDialog(Dialog &dlg, Fields &fields, FillRest fillRest, TakeRest takeRest)
{
    const QString selected =
        fields.selectedProfile >= 0 && fields.selectedProfile < fields.profiles.size()
            ? fields.profiles.at(fields.selectedProfile)
            : QString();
    dlg.SetProfiles(fields.profiles, selected);
    dlg.SetUserID(fields.UserID);
    fillRest();

    const int result = dlg.exec();

    fields.selectedProfileName = dlg.SelectedProfile();
    fields.UserID = dlg.UserID();
    takeRest();
    return result;
}

} // namespace

QWidget *GuiUi::BoxParent() const
{
    return parent_ && parent_->isVisible() ? parent_.data() : nullptr;
}

void GuiUi::SetDialogs(TfrmSetup *setup, TfrmLogin *login)
{
    setup_ = setup;
    login_ = login;
}

void GuiUi::ShowInfo(const QString &message)
{
    Box(BoxParent(), QMessageBox::Information, QString::fromUtf16(Caption), message,
        QMessageBox::Yes);
}

bool GuiUi::AskYesOnly(const QString &message)
{
    // A lone button would also be the box's escape: a hidden Cancel takes that role, so
    // Escape or the close box answer "not Yes".
    QMessageBox box(QMessageBox::Information, QString::fromUtf16(Caption), message,
                    QMessageBox::Yes | QMessageBox::Cancel, BoxParent());
    box.button(QMessageBox::Cancel)->hide();
    box.setEscapeButton(QMessageBox::Cancel);
    ExecBox(box);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

Ui::Answer GuiUi::AskConfirm(const QString &message, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (
        Box(BoxParent(), QMessageBox::Question, QString::fromUtf16(Caption), message, buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Escape closes a Yes/No box as No, a Yes/No/Cancel box as Cancel.
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

void GuiUi::ShowError(const QString &caption, const QString &message)
{
    Box(BoxParent(), QMessageBox::Critical, caption, message, QMessageBox::Ok);
}

void GuiUi::SetBusy(bool busy)
{
    // The loading panel is the main window's; here only the cursor follows.
    if (busy) {
        if (busyDepth_++ == 0)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void GuiUi::ProcessEvents()
{
    QCoreApplication::processEvents();
}

int GuiUi::ShowSetupDialog(SetupFields &fields)
{
    if (!setup_)
        return DialogCancel;
    TfrmSetup &dlg = *setup_;
    return RunProfileDialog(
        dlg, fields,
        [&] {
            dlg.SetPublicKey(fields.PublicKey);
            dlg.SetIniURL(fields.IniURL);
            dlg.SetTestServerMode(fields.TestServerMode);
            dlg.SetSelfEncryption(fields.SelfEncryption);
        },
        [&] {
            fields.PublicKey = dlg.PublicKey();
            fields.IniURL = dlg.IniURL();
            fields.TestServerMode = dlg.TestServerMode();
            fields.SelfEncryption = dlg.SelfEncryption();
        });
}

int GuiUi::ShowLoginDialog(LoginFields &fields)
{
    if (!login_)
        return DialogCancel;
    TfrmLogin &dlg = *login_;
    return RunProfileDialog(
        dlg, fields, [&] { dlg.SetPassword(fields.Password); },
        [&] { fields.Password = dlg.Password(); });
}

} // namespace tovek
