#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tovek {

class Ui;

// The binder's one window: joins tovek.ini onto a copy of the client with one button.
class TfrmExeMan final : public QWidget
{
public:
    // folder: where the client, the profile file and the output lie (the binder's own folder).
    TfrmExeMan(Ui &ui, QString folder, QWidget *parent = nullptr);

    // Where the client's single-instance lock is looked for (empty: its usual place).
    void SetLockFolder(const QString &folder) { lockFolder_ = folder; }

    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *JvXPProgressBar1 = nullptr;
    QPushButton *BitBtn3 = nullptr;

    void BitBtn3Click();

private:
    Ui &ui_;
    QString folder_;
    QString lockFolder_;
};

} // namespace tovek
