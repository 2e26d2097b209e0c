#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tovek {

// User management of the top administrator grade: the account list with its filter, the
// fields of one account, and the buttons that add, save, delete and continue as a user.
class TfrmUserMan final : public QDialog
{
public:
    explicit TfrmUserMan(QWidget *parent = nullptr);

    QPushButton *btnAdd = nullptr;
    QPushButton *btnDel = nullptr;
    QCheckBox *chkViewPer = nullptr;
    QLineEdit *edtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QTreeWidget *lvMain = nullptr;
    QLineEdit *edtID = nullptr;
    QLineEdit *edtPass = nullptr;
    QLineEdit *edtLimitSize = nullptr;
    QLineEdit *edtCurrentSize = nullptr;
    QComboBox *cmbGrade = nullptr;
    QCheckBox *chkPermission = nullptr;
    QPushButton *btnRefresh = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnCancelClick();
};

} // namespace tovek
