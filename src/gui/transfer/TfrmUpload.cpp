/*
 * Builds the fixed-size transfer dialog by hand with absolute pixel geometry: a banner, two group
 * boxes of captioned figures each ending in a progress row, and a Stop button. Small helpers in
 * the anonymous namespace create caption labels, maroon value labels and bars parented to their
 * group, so Qt frees them with the dialog. Each widget gets an object name equal to its public
 * member's name. Other code writes figures and progress through the public pointers, and the Stop
 * button only rejects the dialog.
 */
#include "gui/transfer/TfrmUpload.h"

#include "gui/dialogs/WindowLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tovek {

namespace {

// Captions are 20 px tall and 76 px wide by default, which leaves room for the figure that Figure
// places 78 px to the right.
QLabel *Caption(const QString &text, QWidget *parent, int x, int y, int width = 76)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 20);
    return label;
}

// Figures are shown in maroon beside their captions.
QLabel *Value(QWidget *parent, int x, int y, int width, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 20);
    label->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    return label;
}

QProgressBar *Bar(QWidget *parent, int x, int y, int width)
{
    auto *bar = new QProgressBar(parent);
    bar->setGeometry(x, y, width, 18);
    // The bar runs from 0 to 100, so callers set whole percentages; the number itself is shown in
    // the separate percent label, not on the bar.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

// These are the x offsets of the two figure columns inside a group; Figure tells them apart by
// comparing x with LeftColumn.
constexpr int LeftColumn = 14;
constexpr int RightColumn = 330;

// A caption with its figure beside it; the right column's figures are narrower.
QLabel *Figure(QWidget *group, const QString &caption, const QString &name, int x, int y)
{
    Caption(caption, group, x, y);
    // Any x other than LeftColumn gets the narrow width. For example, a left figure spans x 92 to
    // 318, and a right one spans x 408 to 598, inside the 608 px group.
    QLabel *value = Value(group, x + 78, y, x == LeftColumn ? 226 : 190);
    value->setObjectName(name);
    return value;
}

// The "전송 상태" row: caption, bar and the percentage at its right end.
void StatusRow(QWidget *group, int y, const QString &barName, QProgressBar *&bar,
               const QString &percentName, QLabel *&percent)
{
    Caption(QStringLiteral("전송 상태 :"), group, LeftColumn, y);
    // The bar spans x 92 to 542 and the percent label x 548 to 600 on the same row; the bar is 18
    // px tall against the labels' 20, so it sits 1 px lower to stay centred.
    bar = Bar(group, 92, y + 1, 450);
    bar->setObjectName(barName);
    // The bar and the label go back through reference parameters, so the constructor can store
    // them straight into its members.
    percent = new QLabel(QStringLiteral("0 %"), group);
    percent->setObjectName(percentName);
    percent->setGeometry(548, y, 52, 20);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

TfrmUpload::TfrmUpload(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("웹하드 - 업로드"));
    setFont(WindowFont(QStringLiteral("Tahoma"), 12));
    // Every geometry below is laid out for exactly 624 by 438.
    setFixedSize(624, 438);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Image1 = MakeBanner(this, QStringLiteral("banner_transfer"), QRect(0, 0, 623, 149));
    Image1->setObjectName(QStringLiteral("Image1"));

    grpCurrent = new QGroupBox(QStringLiteral(" 현재 파일 "), this);
    grpCurrent->setObjectName(QStringLiteral("grpCurrent"));
    grpCurrent->setGeometry(8, 156, 608, 132);
    lblCurFileName = Figure(grpCurrent, QStringLiteral("파일 이름 :"),
                            QStringLiteral("lblCurFileName"), LeftColumn, 24);
    lblCurExpireTime = Figure(grpCurrent, QStringLiteral("경과 시간 :"),
                              QStringLiteral("lblCurExpireTime"), LeftColumn, 48);
    lblCurRemainTime = Figure(grpCurrent, QStringLiteral("남은 시간 :"),
                              QStringLiteral("lblCurRemainTime"), LeftColumn, 72);
    lblCurFileSIze = Figure(grpCurrent, QStringLiteral("파일 크기 :"),
                            QStringLiteral("lblCurFileSIze"), RightColumn, 24);
    lblCurUploadSize = Figure(grpCurrent, QStringLiteral("전송 크기 :"),
                              QStringLiteral("lblCurUploadSize"), RightColumn, 48);
    lblCurUploadSpeed = Figure(grpCurrent, QStringLiteral("전송 속도 :"),
                               QStringLiteral("lblCurUploadSpeed"), RightColumn, 72);
    StatusRow(grpCurrent, 98, QStringLiteral("pbarCurrent"), pbarCurrent,
              QStringLiteral("lblCurStatus"), lblCurStatus);

    grpTotal = new QGroupBox(QStringLiteral(" 전체 상태 "), this);
    grpTotal->setObjectName(QStringLiteral("grpTotal"));
    grpTotal->setGeometry(8, 294, 608, 106);
    lblTotalTransSize = Figure(grpTotal, QStringLiteral("전 송 량 : "),
                               QStringLiteral("lblTotalTransSize"), LeftColumn, 24);
    lblTotalRemainCnt = Figure(grpTotal, QStringLiteral("남은 갯수 :"),
                               QStringLiteral("lblTotalRemainCnt"), RightColumn, 24);
    lblTotalRemainSize = Figure(grpTotal, QStringLiteral("남은 크기 :"),
                                QStringLiteral("lblTotalRemainSize"), LeftColumn, 48);
    lblTotalRemainTime = Figure(grpTotal, QStringLiteral("남은 시간 :"),
                                QStringLiteral("lblTotalRemainTime"), RightColumn, 48);
    StatusRow(grpTotal, 74, QStringLiteral("pbarTotal"), pbarTotal,
              QStringLiteral("lblTotalStatus"), lblTotalStatus);
    // Only the whole transfer's percent label is bold; the current file's percent label keeps the
    // window font.
    QFont bold = lblTotalStatus->font();
    bold.setBold(true);
    lblTotalStatus->setFont(bold);

    BitBtn1 = new QPushButton(QStringLiteral("중 지"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(524, 405, 92, 28);
    // With autoDefault off, the button does not become the dialog's default button when it takes
    // focus.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmUpload::BitBtn1Click);
}

void TfrmUpload::BitBtn1Click()
{
    // reject() ends the dialog with QDialog::Rejected, which is the result that exec() callers see
    // when Stop is pressed.
    reject();
}

} // namespace tovek
