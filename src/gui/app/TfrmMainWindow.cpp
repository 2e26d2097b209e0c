// The window's own small behaviours: keeping controls in place on resizing, the mouse
// position for drops, the home page button, the loading panel, dropped files.
#include "gui/app/TfrmMain.h"

#include "core/app/BuildSettings.h"
#include "gui/app/ToolBarBand.h"
#include "gui/app/WindowUi.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QFrame>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace tovek {

void TfrmMain::FormResize()
{
    // Keeps the check boxes 3 pixels from the right edge of their container, on the tab row.
    if (JvXPContainer4 && JvXPContainer1)
        JvXPContainer4->move(JvXPContainer1->width() - JvXPContainer4->width() - 3, 0);
    const int w = PaintBox1->width();
    const int top = (PaintBox1->height() - Image3->height()) / 2;
    // With a 989-wide bar and a 40-wide Image3, Image3 lands at x 929 and Image4 at 883, ending at
    // 923 with a 6-pixel gap.
    Image3->move(w - Image3->width() - 20, top);
    Image4->move(w - Image3->width() - 66, top);
    PaintBox1->update();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees both the right local container and, through the application filter set in
    // FormCreate, every event of the program.
    if (watched == JvXPContainer1 && event->type() == QEvent::Resize)
        FormResize();
    // AppMessage only records positions; the event always goes on to the base filter.
    AppMessage(watched, event);
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::AppMessage(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        lastMousePos_ = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        // Only a left-button release counts as the place where the mouse was let go.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            lastMousePos_ = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        break;
    case QEvent::DragMove:
    case QEvent::Drop:
        // A drag from a file manager brings no mouse messages of ours: where it moves and
        // where it is let go stand for them.
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            const auto *drop = static_cast<QDropEvent *>(event);
            lastMousePos_ = widget->mapToGlobal(drop->position().toPoint());
        }
        break;
    default:
        break;
    }
    return false; // never handled here
}

void TfrmMain::btnHomeClick()
{
    const QString address = QString::fromUtf8(BuildSettings::ProductHomeUrl);
    // An empty build setting leaves the home button without effect.
    if (address.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

QString TfrmMain::LocalFolder() const
{
    const QModelIndex index = ShellTreeView1->currentIndex();
    // With no current folder in the tree, the home folder is reported.
    const QString path = index.isValid() ? shellModel->filePath(index) : QDir::homePath();
    return QDir::toNativeSeparators(path);
}

void TfrmMain::SetBusy(bool busy)
{
    if (busy) {
        // Calls nest: the panel shows on the first true and hides only when a matching false
        // brings the count back to zero; a false at zero changes nothing here.
        if (busyDepth_++ == 0) {
            pnlLoading->move(400, 210);
            pnlLoading->raise();
            pnlLoading->show();
            imgLoader->SetRunning(true);
            pnlLoading->repaint();
        }
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        imgLoader->SetRunning(false);
        // Moved off screen rather than hidden, which is why IsLoadingShown checks the y position.
        pnlLoading->move(400, -1000);
    }
    // Passed on for every call, whatever the nesting count.
    ui_.SetBusy(busy);
}

bool TfrmMain::IsLoadingShown() const
{
    return pnlLoading->y() >= 0 && pnlLoading->isVisible();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Drops are accepted only when a handler is set and the data carries URLs.
    if (onFilesDropped && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Only local files are kept; if none remain the drop is refused.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (!onFilesDropped || paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    onFilesDropped(paths);
}

} // namespace tovek
