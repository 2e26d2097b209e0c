#include "gui/dialogs/TfrmSetup.h"

#include "core/app/BuildSettings.h"
#include "core/platform/DesktopShortcut.h"
#include "core/text/TextHelpers.h"
#include "core/ui/Ui.h"
#include "gui/dialogs/DialogResults.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/WindowLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tovek {

namespace {

// A plain label at a fixed rectangle, owned by parent. It is returned so a caller can keep and
// name it, as is done for lblExample; the other notes are left unnamed.
QLabel *Note(const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TfrmSetup::TfrmSetup(Ui &ui, TfrmNewWebHard &newWebHard, QWidget *parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(QStringLiteral("설정"));
    setFont(WindowFont());
    setFixedSize(625, 475);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Image1 = MakeBanner(this, QStringLiteral("banner_setup"), QRect(0, 0, 625, 80));
    Image1->setObjectName(QStringLiteral("Image1"));

    lblWebHard = new QLabel(QStringLiteral("웹 하 드 :"), this);
    lblWebHard->setObjectName(QStringLiteral("lblWebHard"));
    lblWebHard->setGeometry(20, 95, 70, 24);
    cmbWebHard = new QComboBox(this);
    cmbWebHard->setObjectName(QStringLiteral("cmbWebHard"));
    cmbWebHard->setGeometry(92, 95, 200, 24);
    BitBtn4 = new QPushButton(QStringLiteral("New"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setGeometry(300, 94, 68, 26);
    BitBtn3 = new QPushButton(QStringLiteral("바탕화면 바로가기 만들기"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(420, 94, 190, 26);

    grpUser = new QGroupBox(QStringLiteral(" 사용자 정보 "), this);
    grpUser->setObjectName(QStringLiteral("grpUser"));
    grpUser->setGeometry(15, 130, 595, 68);
    lblUserID = new QLabel(QStringLiteral("아이디 : "), grpUser);
    lblUserID->setObjectName(QStringLiteral("lblUserID"));
    lblUserID->setGeometry(16, 28, 60, 24);
    edtUserID = new QLineEdit(grpUser);
    edtUserID->setObjectName(QStringLiteral("edtUserID"));
    edtUserID->setGeometry(80, 28, 200, 24);
    // Each line of a note is its own label at its own rectangle; the second line is indented with
    // spaces to sit under the first.
    Note(QStringLiteral("* 패스워드는 접속시 기본 필수 입력"), grpUser, QRect(310, 22, 270, 18));
    Note(QStringLiteral("   해야합니다."), grpUser, QRect(310, 41, 270, 18));

    grpSecurity = new QGroupBox(QStringLiteral(" 보안 인증 "), this);
    grpSecurity->setObjectName(QStringLiteral("grpSecurity"));
    grpSecurity->setGeometry(15, 208, 595, 124);
    lblPublicKey = new QLabel(QStringLiteral("128비트 암호 KEY : "), grpSecurity);
    lblPublicKey->setObjectName(QStringLiteral("lblPublicKey"));
    lblPublicKey->setGeometry(16, 28, 124, 24);
    edtPublicKey = new QLineEdit(grpSecurity);
    edtPublicKey->setObjectName(QStringLiteral("edtPublicKey"));
    edtPublicKey->setGeometry(142, 28, 300, 24);
    Note(QStringLiteral("* 서버 설정파일(예>config.php)에 $ENC_KEY 변수에"), grpSecurity,
         QRect(16, 60, 560, 18));
    Note(QStringLiteral("   지정하신 암호 KEY를 입력해 주시기 바랍니다."), grpSecurity,
         QRect(16, 78, 560, 18));
    chkSelfEnc = new QCheckBox(
        QStringLiteral("자체 암호화 방식 사용-암호화 모듈(mcrypt)이 없을 경우"), grpSecurity);
    chkSelfEnc->setObjectName(QStringLiteral("chkSelfEnc"));
    chkSelfEnc->setGeometry(16, 98, 560, 22);
    // The style sheet colours only this check box, not the rest of the group.
    chkSelfEnc->setStyleSheet(QStringLiteral("QCheckBox { color: #ff0000; }"));

    grpServer = new QGroupBox(QStringLiteral(" 서버 설정 "), this);
    grpServer->setObjectName(QStringLiteral("grpServer"));
    grpServer->setGeometry(15, 342, 595, 82);
    lblIniUrl = new QLabel(QStringLiteral("서버 설정파일 주소"), grpServer);
    lblIniUrl->setObjectName(QStringLiteral("lblIniUrl"));
    lblIniUrl->setGeometry(16, 26, 120, 24);
    lblHttp = new QLabel(QStringLiteral("http:// "), grpServer);
    lblHttp->setObjectName(QStringLiteral("lblHttp"));
    lblHttp->setGeometry(142, 26, 48, 24);
    edtIniUrl = new QLineEdit(grpServer);
    edtIniUrl->setObjectName(QStringLiteral("edtIniUrl"));
    edtIniUrl->setGeometry(190, 26, 390, 24);
    lblExample = Note(QStringLiteral("(예: webhard.mydomain.co.kr/webhard/quorvin.php)"), grpServer,
                      QRect(190, 54, 390, 18));
    lblExample->setObjectName(QStringLiteral("lblExample"));

    chkTest =
        new QCheckBox(QStringLiteral("테스트 서버 사용하기 (설정은 임시로 사용됩니다.)"), this);
    chkTest->setObjectName(QStringLiteral("chkTest"));
    chkTest->setGeometry(20, 438, 400, 24);
    chkTest->setStyleSheet(QStringLiteral("QCheckBox { color: #800000; }"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(446, 436, 78, 28);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(532, 436, 78, 28);
    for (QPushButton *button : {BitBtn4, BitBtn3, btnOK, BitBtn2})
        button->setAutoDefault(false);

    // Created after cmbWebHard exists because ProfileChoice connects to it at once; it refers to
    // this dialog and the combo and is destroyed with the dialog.
    profiles_ = std::make_unique<ProfileChoice>(*this, *cmbWebHard, newWebHard);

    // Only the ID box submits on Enter; the key and address boxes have no returnPressed handler.
    connect(edtUserID, &QLineEdit::returnPressed, this, &TfrmSetup::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSetup::btnOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSetup::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmSetup::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmSetup::BitBtn4Click);
    // clicked, not toggled: the caller's SetTestServerMode must not overwrite the boxes.
    connect(chkTest, &QCheckBox::clicked, this, &TfrmSetup::chkTestClick);
}

TfrmSetup::~TfrmSetup() = default;

void TfrmSetup::SetProfiles(const QStringList &names, const QString &selected)
{
    profiles_->Fill(names, selected);
}

QStringList TfrmSetup::Profiles() const
{
    return profiles_->Names();
}

QString TfrmSetup::SelectedProfile() const
{
    return profiles_->Selected();
}

void TfrmSetup::SetUserID(const QString &userId)
{
    edtUserID->setText(userId);
}

QString TfrmSetup::UserID() const
{
    return TrimText(edtUserID->text());
}

void TfrmSetup::SetPublicKey(const QString &key)
{
    edtPublicKey->setText(key);
}

QString TfrmSetup::PublicKey() const
{
    // Trimmed, so a key made only of spaces fails the check in btnOKClick.
    return TrimText(edtPublicKey->text());
}

void TfrmSetup::SetIniURL(const QString &address)
{
    edtIniUrl->setText(address);
}

QString TfrmSetup::IniURL() const
{
    return TrimText(edtIniUrl->text());
}

void TfrmSetup::SetTestServerMode(bool on)
{
    chkTest->setChecked(on);
}

bool TfrmSetup::TestServerMode() const
{
    return chkTest->isChecked();
}

void TfrmSetup::SetSelfEncryption(bool on)
{
    chkSelfEnc->setChecked(on);
}

bool TfrmSetup::SelfEncryption() const
{
    return chkSelfEnc->isChecked();
}

void TfrmSetup::SetNewProfileHandler(NewProfileHandler handler)
{
    profiles_->onNewProfile = std::move(handler);
}

void TfrmSetup::SetShortcutPlaces(const QString &executable, const QString &desktopFolder)
{
    shortcutExecutable_ = executable;
    shortcutDesktop_ = desktopFolder;
}

void TfrmSetup::showEvent(QShowEvent *event)
{
    // The raw texts and the cipher box are saved on every show, so unticking the test box restores
    // exactly what the caller set before exec. Any edits made while the test box was ticked are
    // lost. The test box itself is not part of the snapshot.
    remembered_ = {edtUserID->text(), edtPublicKey->text(), edtIniUrl->text(),
                   chkSelfEnc->isChecked()};
    QDialog::showEvent(event);
}

void TfrmSetup::chkTestClick()
{
    // clicked is emitted after the state has changed, so isChecked() already gives the new state.
    if (chkTest->isChecked()) {
        edtUserID->setText(QString::fromUtf8(BuildSettings::TestServerUser));
        edtPublicKey->setText(QString::fromUtf8(BuildSettings::DefaultKey));
        edtIniUrl->setText(QString::fromUtf8(BuildSettings::TestServerIniUrl));
        // Test mode always turns self-encryption off; unticking brings back the saved choice.
        chkSelfEnc->setChecked(false);
    } else {
        edtUserID->setText(remembered_.userId);
        edtPublicKey->setText(remembered_.publicKey);
        edtIniUrl->setText(remembered_.iniUrl);
        chkSelfEnc->setChecked(remembered_.selfEnc);
    }
}

void TfrmSetup::btnOKClick()
{
    // The key is checked before the address, so only one message shows per attempt; clear()
    // removes any leftover spaces.
    if (PublicKey().isEmpty()) {
        ui_.ShowInfo(QStringLiteral("128비트 암호키가 입력되어 있지 않습니다!"));
        edtPublicKey->clear();
        edtPublicKey->setFocus();
        return;
    }
    edtIniUrl->setText(ReplaceAllNoCase(IniURL(), QStringLiteral("http://"), QString()));
    if (IniURL().isEmpty()) {
        ui_.ShowInfo(QStringLiteral("웹하드 서버 설정 파일의 주소가 입력되어 있지 않습니다!"));
        edtIniUrl->clear();
        edtIniUrl->setFocus();
        return;
    }
    done(DialogResult::Accept);
}

void TfrmSetup::BitBtn2Click()
{
    done(DialogResult::Cancel);
}

void TfrmSetup::BitBtn3Click()
{
    // With no executable set by SetShortcutPlaces, the shortcut points at the running program.
    const QString executable = shortcutExecutable_.isEmpty()
                                   ? QCoreApplication::applicationFilePath()
                                   : shortcutExecutable_;
    const DesktopShortcutResult made = CreateDesktopShortcut(executable, shortcutDesktop_);
    // Success shows a fixed text and failure shows CreateDesktopShortcut's own message; the dialog
    // stays open either way.
    ui_.ShowInfo(made.ok ? QStringLiteral("생성 되었습니다!") : made.message);
}

void TfrmSetup::BitBtn4Click()
{
    profiles_->RunNewProfile();
}

// Escape and the close button would give QDialog's Rejected (0); done(200) makes them the same
// answer as Cancel.
void TfrmSetup::reject()
{
    done(DialogResult::Cancel);
}

} // namespace tovek
