#pragma once

#include "gui/dialogs/ProfileChoice.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovek {

class Ui;
class TfrmNewWebHard;

// Setup dialog: the current profile's user ID, server key, settings-script address and cipher
// mode; switching and making profiles, the temporary test-server mode, a desktop shortcut.
// Answers DialogResult::Accept (100), OtherProfile (150) or Cancel (200).
class TfrmSetup final : public QDialog
{
public:
    TfrmSetup(Ui &ui, TfrmNewWebHard &newWebHard, QWidget *parent = nullptr);
    ~TfrmSetup() override;

    // Filling before showing and reading afterwards (texts come back trimmed).
    void SetProfiles(const QStringList &names, const QString &selected);
    QStringList Profiles() const;
    QString SelectedProfile() const;
    void SetUserID(const QString &userId);
    QString UserID() const;
    void SetPublicKey(const QString &key);
    QString PublicKey() const;
    void SetIniURL(const QString &address);
    QString IniURL() const;
    void SetTestServerMode(bool on);
    bool TestServerMode() const;
    void SetSelfEncryption(bool on);
    bool SelfEncryption() const;
    void SetNewProfileHandler(NewProfileHandler handler);

    // Where the desktop shortcut points and where it is saved; empty: the running program
    // and the user's desktop folder.
    void SetShortcutPlaces(const QString &executable, const QString &desktopFolder);

    QLabel *Image1 = nullptr;
    QLabel *lblWebHard = nullptr;
    QComboBox *cmbWebHard = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QGroupBox *grpUser = nullptr;
    QLabel *lblUserID = nullptr;
    QLineEdit *edtUserID = nullptr;
    QGroupBox *grpSecurity = nullptr;
    QLabel *lblPublicKey = nullptr;
    QLineEdit *edtPublicKey = nullptr;
    QCheckBox *chkSelfEnc = nullptr;
    QGroupBox *grpServer = nullptr;
    QLabel *lblIniUrl = nullptr;
    QLabel *lblHttp = nullptr;
    QLineEdit *edtIniUrl = nullptr;
    QLabel *lblExample = nullptr;
    QCheckBox *chkTest = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *BitBtn2 = nullptr;

    void btnOKClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void chkTestClick();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Remembered {
        QString userId, publicKey, iniUrl;
        bool selfEnc = false;
    };

    Ui &ui_;
    std::unique_ptr<ProfileChoice> profiles_;
    Remembered remembered_;
    QString shortcutExecutable_;
    QString shortcutDesktop_;
};

} // namespace tovek
