#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tovek {

// The modal transfer window: banner, the current file's figures, the whole transfer's
// figures and the Stop button. Created once and reused for every download and upload.
class TfrmUpload final : public QDialog
{
public:
    explicit TfrmUpload(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QGroupBox *grpCurrent = nullptr;
    QLabel *lblCurFileName = nullptr;
    QLabel *lblCurExpireTime = nullptr;
    QLabel *lblCurRemainTime = nullptr;
    QLabel *lblCurFileSIze = nullptr;
    QLabel *lblCurUploadSize = nullptr;
    QLabel *lblCurUploadSpeed = nullptr;
    QProgressBar *pbarCurrent = nullptr;
    QLabel *lblCurStatus = nullptr;
    QGroupBox *grpTotal = nullptr;
    QLabel *lblTotalTransSize = nullptr;
    QLabel *lblTotalRemainCnt = nullptr;
    QLabel *lblTotalRemainSize = nullptr;
    QLabel *lblTotalRemainTime = nullptr;
    QProgressBar *pbarTotal = nullptr;
    QLabel *lblTotalStatus = nullptr;
    QPushButton *BitBtn1 = nullptr;

    void BitBtn1Click();
};

} // namespace tovek
