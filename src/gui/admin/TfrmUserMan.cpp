/*
 * Builds the user-management dialog's fixed layout: a top row of add, delete, filter and search
 * controls, the account list, a framed panel for one account's fields, and a bottom row of
 * buttons. Small helpers create captions, buttons and number fields at absolute positions. The
 * constructor keeps each control in a public member so other code can reach it. Only the close
 * button is connected here. Every control has the dialog or its frame as parent, so Qt deletes
 * them together with the dialog.
 */
#include "gui/admin/TfrmUserMan.h"

#include "gui/dialogs/WindowLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace tovek {

namespace {

// Fixed 24-pixel-high label at the given position; the parent owns it and no pointer is kept.
QLabel *Caption(const QString &text, QWidget *parent, int x, int y, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 24);
    return label;
}

QPushButton *Button(const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    // Push buttons inside a QDialog are auto-default by default, so Enter typed in a field would
    // press the focused button; this keeps Enter from clicking any of them.
    button->setAutoDefault(false);
    return button;
}

// Whole numbers of at most four digits.
QLineEdit *NumberEdit(QWidget *parent, const QRect &geometry)
{
    // Starts at "0", so an untouched field already holds a valid number.
    auto *edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setGeometry(geometry);
    edit->setMaxLength(4);
    // The range 0 to 9999 matches the four-character limit, so "12345" can't be typed. The
    // validator is parented to the edit and is deleted with it.
    edit->setValidator(new QIntValidator(0, 9999, edit));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

} // namespace

TfrmUserMan::TfrmUserMan(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("사용자 관리"));
    setFont(WindowFont());
    // All children use absolute geometry for this size. For example, the list at x 10 with width
    // 516 ends at 526, which leaves the same 10-pixel margin on the right.
    setFixedSize(536, 557);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    btnAdd = Button(QStringLiteral("추 가"), this, QRect(10, 10, 66, 26));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDel = Button(QStringLiteral("삭 제"), this, QRect(82, 10, 66, 26));
    btnDel->setObjectName(QStringLiteral("btnDel"));
    chkViewPer = new QCheckBox(QStringLiteral("차단된 사용자만 보기"), this);
    chkViewPer->setObjectName(QStringLiteral("chkViewPer"));
    chkViewPer->setGeometry(160, 12, 160, 22);
    Caption(QStringLiteral("검색 : "), this, 326, 11, 40);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setGeometry(366, 11, 100, 24);
    btnSearch = Button(QStringLiteral("찾기"), this, QRect(472, 10, 54, 26));
    btnSearch->setObjectName(QStringLiteral("btnSearch"));

    lvMain = new QTreeWidget(this);
    lvMain->setObjectName(QStringLiteral("lvMain"));
    lvMain->setGeometry(10, 44, 516, 296);
    lvMain->setRootIsDecorated(false);
    lvMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMain->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMain->setAllColumnsShowFocus(true);
    lvMain->setHeaderLabels({QStringLiteral("No"), QStringLiteral("아이디"),
                             QStringLiteral("패스워드"), QStringLiteral("등급"),
                             QStringLiteral("사용가능"), QStringLiteral("허용량(MB)"),
                             QStringLiteral("사용량(MB)")});
    // These seven widths must line up with the seven header labels above. They add up to 494, less
    // than the list's 516. Because the last section does not stretch, the remaining 22 pixels stay
    // empty.
    const int widths[] = {40, 90, 76, 46, 62, 90, 90};
    for (int column = 0; column < 7; ++column)
        lvMain->setColumnWidth(column, widths[column]);
    lvMain->header()->setStretchLastSection(false);

    auto *fields = new QFrame(this);
    fields->setGeometry(10, 350, 516, 150);
    fields->setFrameShape(QFrame::StyledPanel);

    Caption(QStringLiteral("아이디: "), fields, 14, 14, 66);
    edtID = new QLineEdit(fields);
    edtID->setObjectName(QStringLiteral("edtID"));
    edtID->setGeometry(82, 14, 150, 24);
    Caption(QStringLiteral("패스워드: "), fields, 262, 14, 70);
    edtPass = new QLineEdit(fields);
    edtPass->setObjectName(QStringLiteral("edtPass"));
    edtPass->setGeometry(334, 14, 150, 24);
    edtPass->setEchoMode(QLineEdit::Password);

    Caption(QStringLiteral("허용량:"), fields, 14, 48, 66);
    edtLimitSize = NumberEdit(fields, QRect(82, 48, 70, 24));
    edtLimitSize->setObjectName(QStringLiteral("edtLimitSize"));
    Caption(QStringLiteral("(MB)"), fields, 156, 48, 34);
    Caption(QStringLiteral("(0=무제한)"), fields, 190, 48, 70);
    Caption(QStringLiteral("사용량:"), fields, 262, 48, 70);
    edtCurrentSize = NumberEdit(fields, QRect(334, 48, 70, 24));
    edtCurrentSize->setObjectName(QStringLiteral("edtCurrentSize"));
    // Shows the used amount only; the user can't edit it.
    edtCurrentSize->setReadOnly(true);
    Caption(QStringLiteral("(MB)"), fields, 408, 48, 34);

    Caption(QStringLiteral("등 급:"), fields, 14, 82, 66);
    cmbGrade = new QComboBox(fields);
    cmbGrade->setObjectName(QStringLiteral("cmbGrade"));
    cmbGrade->setGeometry(82, 82, 150, 24);
    // Items are added in grade order, so an item's index equals its grade: 0 for the first item, 1
    // to 9 for the plain numbers, and 10 for the last item.
    cmbGrade->addItem(QStringLiteral("0(Guest)"));
    for (int grade = 1; grade <= 9; ++grade)
        cmbGrade->addItem(QString::number(grade));
    cmbGrade->addItem(QStringLiteral("10(최고관리자)"));
    cmbGrade->setCurrentIndex(0);
    chkPermission = new QCheckBox(QStringLiteral("차 단"), fields);
    chkPermission->setObjectName(QStringLiteral("chkPermission"));
    chkPermission->setGeometry(262, 83, 80, 22);

    btnRefresh = Button(QStringLiteral("새로고침"), this, QRect(10, 516, 90, 30));
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    BitBtn1 = Button(QStringLiteral("사용자 로그인"), this, QRect(106, 516, 110, 30));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btnOK = Button(QStringLiteral("저 장"), this, QRect(340, 516, 90, 30));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = Button(QStringLiteral("닫 기"), this, QRect(436, 516, 90, 30));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Closing goes through reject(), so exec() returns QDialog::Rejected.
    connect(btnCancel, &QPushButton::clicked, this, &TfrmUserMan::btnCancelClick);
}

void TfrmUserMan::btnCancelClick()
{
    // reject() hides the dialog but does not delete it, so the same dialog and its field contents
    // can be shown again.
    reject();
}

} // namespace tovek
