#include "gui/transfer/TfrmUpload.h"

#include "gui/dialogs/WindowLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tovek {

namespace {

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
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

} // namespace

TfrmUpload::TfrmUpload(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("웹하드 - 업로드"));
    setFont(WindowFont(QStringLiteral("Tahoma"), 12));
    setFixedSize(624, 438);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Image1 = MakeBanner(this, QStringLiteral("banner_transfer"), QRect(0, 0, 623, 149));
    Image1->setObjectName(QStringLiteral("Image1"));

    grpCurrent = new QGroupBox(QStringLiteral(" 현재 파일 "), this);
    grpCurrent->setObjectName(QStringLiteral("grpCurrent"));
    grpCurrent->setGeometry(8, 156, 608, 132);
    Caption(QStringLiteral("파일 이름 :"), grpCurrent, 14, 24);
    lblCurFileName = Value(grpCurrent, 92, 24, 226);
    lblCurFileName->setObjectName(QStringLiteral("lblCurFileName"));
    Caption(QStringLiteral("경과 시간 :"), grpCurrent, 14, 48);
    lblCurExpireTime = Value(grpCurrent, 92, 48, 226);
    lblCurExpireTime->setObjectName(QStringLiteral("lblCurExpireTime"));
    Caption(QStringLiteral("남은 시간 :"), grpCurrent, 14, 72);
    lblCurRemainTime = Value(grpCurrent, 92, 72, 226);
    lblCurRemainTime->setObjectName(QStringLiteral("lblCurRemainTime"));
    Caption(QStringLiteral("파일 크기 :"), grpCurrent, 330, 24);
    lblCurFileSIze = Value(grpCurrent, 408, 24, 190);
    lblCurFileSIze->setObjectName(QStringLiteral("lblCurFileSIze"));
    Caption(QStringLiteral("전송 크기 :"), grpCurrent, 330, 48);
    lblCurUploadSize = Value(grpCurrent, 408, 48, 190);
    lblCurUploadSize->setObjectName(QStringLiteral("lblCurUploadSize"));
    Caption(QStringLiteral("전송 속도 :"), grpCurrent, 330, 72);
    lblCurUploadSpeed = Value(grpCurrent, 408, 72, 190);
    lblCurUploadSpeed->setObjectName(QStringLiteral("lblCurUploadSpeed"));
    Caption(QStringLiteral("전송 상태 :"), grpCurrent, 14, 98);
    pbarCurrent = Bar(grpCurrent, 92, 99, 450);
    pbarCurrent->setObjectName(QStringLiteral("pbarCurrent"));
    lblCurStatus = new QLabel(QStringLiteral("0 %"), grpCurrent);
    lblCurStatus->setObjectName(QStringLiteral("lblCurStatus"));
    lblCurStatus->setGeometry(548, 98, 52, 20);
    lblCurStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grpTotal = new QGroupBox(QStringLiteral(" 전체 상태 "), this);
    grpTotal->setObjectName(QStringLiteral("grpTotal"));
    grpTotal->setGeometry(8, 294, 608, 106);
    Caption(QStringLiteral("전 송 량 : "), grpTotal, 14, 24);
    lblTotalTransSize = Value(grpTotal, 92, 24, 226);
    lblTotalTransSize->setObjectName(QStringLiteral("lblTotalTransSize"));
    Caption(QStringLiteral("남은 갯수 :"), grpTotal, 330, 24);
    lblTotalRemainCnt = Value(grpTotal, 408, 24, 190);
    lblTotalRemainCnt->setObjectName(QStringLiteral("lblTotalRemainCnt"));
    Caption(QStringLiteral("남은 크기 :"), grpTotal, 14, 48);
    lblTotalRemainSize = Value(grpTotal, 92, 48, 226);
    lblTotalRemainSize->setObjectName(QStringLiteral("lblTotalRemainSize"));
    Caption(QStringLiteral("남은 시간 :"), grpTotal, 330, 48);
    lblTotalRemainTime = Value(grpTotal, 408, 48, 190);
    lblTotalRemainTime->setObjectName(QStringLiteral("lblTotalRemainTime"));
    Caption(QStringLiteral("전송 상태 :"), grpTotal, 14, 74);
    pbarTotal = Bar(grpTotal, 92, 75, 450);
    pbarTotal->setObjectName(QStringLiteral("pbarTotal"));
    lblTotalStatus = new QLabel(QStringLiteral("0 %"), grpTotal);
    lblTotalStatus->setObjectName(QStringLiteral("lblTotalStatus"));
    lblTotalStatus->setGeometry(548, 74, 52, 20);
    lblTotalStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblTotalStatus->font();
    bold.setBold(true);
    lblTotalStatus->setFont(bold);

    BitBtn1 = new QPushButton(QStringLiteral("중 지"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(524, 405, 92, 28);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmUpload::BitBtn1Click);
}

void TfrmUpload::BitBtn1Click()
{
    reject();
}

} // namespace tovek
