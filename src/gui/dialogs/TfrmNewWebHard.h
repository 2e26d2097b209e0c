#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovek {

class Ui;

// Asks for the name of a new profile and creates its (empty) ini file in the program folder.
// Answers DialogResult::Accept (100) with the file made, NewProfileCancel (50) otherwise.
class TfrmNewWebHard final : public QDialog
{
public:
    TfrmNewWebHard(Ui &ui, QString exeFolder, QWidget *parent = nullptr);

    // The new profile's name as it is stored: edtID trimmed, in lower case.
    QString ProfileName() const;

    QLabel *lblID = nullptr;
    QLineEdit *edtID = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

public:
    void reject() override;

private:
    Ui &ui_;
    QString exeFolder_;
};

} // namespace tovek
