#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tovek {

// The update window: a white header, the status line, the download's progress and size,
// and the cancel button.
class TfrmUpdate final : public QDialog
{
public:
    explicit TfrmUpdate(QWidget *parent = nullptr);

    QWidget *pnlHeader = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblFName = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *lblSize = nullptr;
    QPushButton *JvXPButton2 = nullptr;

    void JvXPButton2Click();
};

} // namespace tovek
