#pragma once

#include "gui/dialogs/ProfileChoice.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovek {

class Ui;
class TfrmNewWebHard;

// Login dialog: pick a profile, type the user ID and password, make a new profile, or give up.
// Answers DialogResult::Accept (100), OtherProfile (150) or Cancel (200).
class TfrmLogin final : public QDialog
{
public:
    TfrmLogin(Ui &ui, TfrmNewWebHard &newWebHard, QWidget *parent = nullptr);
    ~TfrmLogin() override;

    // Filling before showing and reading afterwards.
    void SetProfiles(const QStringList &names, const QString &selected);
    QStringList Profiles() const;
    QString SelectedProfile() const;
    void SetUserID(const QString &userId);
    QString UserID() const; // trimmed
    void SetPassword(const QString &password);
    QString Password() const; // trimmed
    void SetNewProfileHandler(NewProfileHandler handler);

    QLabel *Image1 = nullptr;
    QLabel *lblWebHard = nullptr;
    QComboBox *cmbWebHard = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *lblUserID = nullptr;
    QLineEdit *edtUserID = nullptr;
    QLabel *lblUserPass = nullptr;
    QLineEdit *edtUserPass = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOKClick();
    void btnCancelClick();
    void BitBtn1Click();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui &ui_;
    std::unique_ptr<ProfileChoice> profiles_;
};

} // namespace tovek
