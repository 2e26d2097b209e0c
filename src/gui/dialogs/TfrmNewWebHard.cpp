/*
 * Shows a one-field dialog for a new profile name. OK, or Enter in the box, hands the raw text and
 * the program folder to CreateNewProfile. The dialog closes with Accept only when that call
 * reports Created; otherwise it shows the returned message and stays open. Cancel, Escape and the
 * close button all end with NewProfileCancel.
 */
#include "gui/dialogs/TfrmNewWebHard.h"

#include "core/app/NewProfile.h"
#include "core/text/TextHelpers.h"
#include "core/ui/Ui.h"
#include "gui/dialogs/DialogResults.h"
#include "gui/dialogs/WindowLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tovek {

TfrmNewWebHard::TfrmNewWebHard(Ui &ui, QString exeFolder, QWidget *parent)
    : QDialog(parent), ui_(ui), exeFolder_(std::move(exeFolder))
{
    setWindowTitle(QStringLiteral("새로 만들기"));
    setFont(WindowFont());
    setFixedSize(286, 108);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    lblID = new QLabel(QStringLiteral("웹하드 아이디 : "), this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setGeometry(14, 24, 96, 22);
    edtID = new QLineEdit(this);
    edtID->setObjectName(QStringLiteral("edtID"));
    edtID->setGeometry(110, 23, 160, 24);

    btnOK = new QPushButton(QStringLiteral("확 인"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(110, 64, 76, 28);
    btnCancel = new QPushButton(QStringLiteral("취 소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(194, 64, 76, 28);
    for (QPushButton *button : {btnOK, btnCancel})
        button->setAutoDefault(false);

    connect(edtID, &QLineEdit::returnPressed, this, &TfrmNewWebHard::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmNewWebHard::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmNewWebHard::btnCancelClick);
}

QString TfrmNewWebHard::ProfileName() const
{
    // For example, " MyHard " gives "myhard".
    return TrimText(edtID->text()).toLower();
}

void TfrmNewWebHard::showEvent(QShowEvent *event)
{
    // Cleared on every show, so a reused dialog never offers the last name typed.
    edtID->clear();
    edtID->setFocus();
    QDialog::showEvent(event);
}

void TfrmNewWebHard::btnOKClick()
{
    const NewProfileResult made = CreateNewProfile(exeFolder_, edtID->text());
    if (made.status == NewProfileStatus::Created) {
        done(DialogResult::Accept);
        return;
    }
    // The text is kept and the dialog stays open, so the person can correct the name and try
    // again.
    ui_.ShowInfo(made.message);
    edtID->setFocus();
}

void TfrmNewWebHard::btnCancelClick()
{
    done(DialogResult::NewProfileCancel);
}

// Escape and the close button would give QDialog's Rejected (0); done(50) makes them the same
// answer as Cancel.
void TfrmNewWebHard::reject()
{
    done(DialogResult::NewProfileCancel);
}

} // namespace tovek
