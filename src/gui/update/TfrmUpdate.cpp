/*
 * Builds the fixed-size update dialog with absolute geometry: a white header holding a bold title,
 * a description and a 48 px icon, then a sunken divider, and below it a file-name line, a 0 to 100
 * progress bar and a right-aligned size line, all for the caller to fill in. Each widget is a
 * child of the dialog or of the header, so Qt frees it with the dialog. Cancel ends the dialog
 * with the result code 200.
 */
#include "gui/update/TfrmUpdate.h"

#include "gui/dialogs/WindowLook.h"
#include "gui/resources/Resources.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tovek {

TfrmUpdate::TfrmUpdate(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("업데이트"));
    // With no arguments, WindowFont uses its defaults: an empty family and 12 px.
    setFont(WindowFont());
    setFixedSize(494, 214);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setGeometry(0, 0, 494, 66);
    // A plain child QWidget paints its palette's Window colour only when autoFillBackground is on;
    // without it the white would not show.
    pnlHeader->setAutoFillBackground(true);
    QPalette white = pnlHeader->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlHeader->setPalette(white);

    lblTitle = new QLabel(QStringLiteral("업데이트 설치"), pnlHeader);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblTitle->setGeometry(18, 12, 380, 20);
    lblDescription = new QLabel(
        QStringLiteral("Tarvix웹하드의 최신버전을 체크하여 업데이트를 진행합니다."), pnlHeader);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(30, 36, 390, 20);
    Image1 = new QLabel(pnlHeader);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(432, 9, 48, 48);
    // The icon is rendered at exactly the label's 48 by 48, so it is not scaled again.
    Image1->setPixmap(SvgPixmap(QStringLiteral("update"), QSize(48, 48)));

    auto *line = new QFrame(this);
    line->setGeometry(0, 66, 494, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    lblFName = new QLabel(this);
    lblFName->setObjectName(QStringLiteral("lblFName"));
    lblFName->setGeometry(20, 84, 453, 20);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(20, 110, 453, 20);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);
    lblSize = new QLabel(this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    lblSize->setGeometry(20, 136, 453, 20);
    lblSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    JvXPButton2 = new QPushButton(QStringLiteral("취 소"), this);
    JvXPButton2->setObjectName(QStringLiteral("JvXPButton2"));
    JvXPButton2->setGeometry(393, 172, 80, 28);
    JvXPButton2->setAutoDefault(false);
    connect(JvXPButton2, &QPushButton::clicked, this, &TfrmUpdate::JvXPButton2Click);
}

void TfrmUpdate::JvXPButton2Click()
{
    // done(200) makes exec() return 200, not QDialog::Rejected (0), so callers must test for 200
    // to detect Cancel.
    done(200);
}

} // namespace tovek
