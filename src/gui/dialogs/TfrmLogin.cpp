/*
 * Builds the login dialog at fixed positions and routes its controls. OK checks the trimmed ID and
 * then the password before closing with Accept. Cancel, Escape and the close button all close with
 * Cancel, and New goes through the shared ProfileChoice, which may close the dialog with
 * OtherProfile. Callers fill the fields with the setters before exec and read them with the
 * getters afterwards.
 */
#include "gui/dialogs/TfrmLogin.h"

#include "core/text/TextHelpers.h"
#include "core/ui/Ui.h"
#include "gui/dialogs/DialogResults.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/WindowLook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tovek {

TfrmLogin::TfrmLogin(Ui &ui, TfrmNewWebHard &newWebHard, QWidget *parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(QStringLiteral("로그인"));
    setFont(WindowFont());
    setFixedSize(375, 248);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Image1 = MakeBanner(this, QStringLiteral("banner_login"), QRect(0, 0, 375, 72));
    Image1->setObjectName(QStringLiteral("Image1"));

    lblWebHard = new QLabel(QStringLiteral("웹 하 드 :"), this);
    lblWebHard->setObjectName(QStringLiteral("lblWebHard"));
    lblWebHard->setGeometry(24, 91, 72, 24);
    cmbWebHard = new QComboBox(this);
    cmbWebHard->setObjectName(QStringLiteral("cmbWebHard"));
    cmbWebHard->setGeometry(100, 91, 176, 24);
    BitBtn1 = new QPushButton(QStringLiteral("New"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(284, 90, 68, 26);

    lblUserID = new QLabel(QStringLiteral("아 이 디 : "), this);
    lblUserID->setObjectName(QStringLiteral("lblUserID"));
    // A copy of the label's own font is made bold, so the window font stays in place and only the
    // ID label changes weight.
    QFont bold = lblUserID->font();
    bold.setBold(true);
    lblUserID->setFont(bold);
    lblUserID->setGeometry(24, 127, 72, 24);
    edtUserID = new QLineEdit(this);
    edtUserID->setObjectName(QStringLiteral("edtUserID"));
    edtUserID->setGeometry(100, 127, 252, 24);

    lblUserPass = new QLabel(QStringLiteral("패스워드 : "), this);
    lblUserPass->setObjectName(QStringLiteral("lblUserPass"));
    lblUserPass->setGeometry(24, 162, 72, 24);
    edtUserPass = new QLineEdit(this);
    edtUserPass->setObjectName(QStringLiteral("edtUserPass"));
    edtUserPass->setGeometry(100, 162, 252, 24);
    // Password echo hides the typed text; the text itself is read unchanged through Password().
    edtUserPass->setEchoMode(QLineEdit::Password);
    // The style's own mask is a bullet; this box masks with an asterisk on every platform.
    edtUserPass->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(196, 206, 76, 28);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(278, 206, 76, 28);
    // Enter belongs to the edit boxes, never to whichever button last had the focus.
    for (QPushButton *button : {BitBtn1, btnOK, btnCancel})
        button->setAutoDefault(false);

    // Created after cmbWebHard exists because ProfileChoice connects to it at once; it holds
    // references to this dialog and the combo, and is destroyed with the dialog.
    profiles_ = std::make_unique<ProfileChoice>(*this, *cmbWebHard, newWebHard);

    // Enter in the ID box only moves on to the password; Enter in the password box submits, the
    // same as OK.
    connect(edtUserID, &QLineEdit::returnPressed, this, [this] { edtUserPass->setFocus(); });
    connect(edtUserPass, &QLineEdit::returnPressed, this, &TfrmLogin::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmLogin::btnCancelClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmLogin::BitBtn1Click);
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::SetProfiles(const QStringList &names, const QString &selected)
{
    profiles_->Fill(names, selected);
}

QStringList TfrmLogin::Profiles() const
{
    return profiles_->Names();
}

QString TfrmLogin::SelectedProfile() const
{
    return profiles_->Selected();
}

void TfrmLogin::SetUserID(const QString &userId)
{
    edtUserID->setText(userId);
}

QString TfrmLogin::UserID() const
{
    // Trimmed, so an ID made of spaces counts as empty in btnOKClick.
    return TrimText(edtUserID->text());
}

void TfrmLogin::SetPassword(const QString &password)
{
    edtUserPass->setText(password);
}

QString TfrmLogin::Password() const
{
    return TrimText(edtUserPass->text());
}

void TfrmLogin::SetNewProfileHandler(NewProfileHandler handler)
{
    profiles_->onNewProfile = std::move(handler);
}

// The base handler runs first; the focus then goes to the password when the ID arrives prefilled,
// otherwise to the ID.
void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (edtUserID->text().isEmpty())
        edtUserID->setFocus();
    else
        edtUserPass->setFocus();
}

void TfrmLogin::btnOKClick()
{
    // The ID is checked before the password, so only one message shows per attempt. clear()
    // removes any spaces left in the box, so the person starts from an empty box.
    if (UserID().isEmpty()) {
        ui_.ShowInfo(QStringLiteral("아이디를 입력해 주십시요!"));
        edtUserID->clear();
        edtUserID->setFocus();
        return;
    }
    if (Password().isEmpty()) {
        ui_.ShowInfo(QStringLiteral("패스워드를 입력해 주십시요!"));
        edtUserPass->clear();
        edtUserPass->setFocus();
        return;
    }
    // Accept is reached only when both trimmed fields are non-empty.
    done(DialogResult::Accept);
}

void TfrmLogin::btnCancelClick()
{
    done(DialogResult::Cancel);
}

void TfrmLogin::BitBtn1Click()
{
    profiles_->RunNewProfile();
}

// Escape and the close button would give QDialog's Rejected (0); done(200) makes them the same
// answer as Cancel.
void TfrmLogin::reject()
{
    done(DialogResult::Cancel);
}

} // namespace tovek
