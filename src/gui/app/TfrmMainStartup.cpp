// Creation, first showing, closing and destruction of the main window.
#include "gui/app/TfrmMain.h"

#include "core/protocol/Connect.h"
#include "core/protocol/Session.h"
#include "gui/app/ToolBarBand.h"
#include "gui/app/WindowUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QToolButton>

namespace tovek {

TfrmMain::TfrmMain(Session &session, WindowUi &ui, StartContext context, QWidget *parent)
    : QMainWindow(parent), session_(session), ui_(ui), context_(std::move(context))
{
    BuildLayout();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

void TfrmMain::FormCreate()
{
    // Defaults, the joined settings block, public.inf and the chosen profile. The settings
    // reader's own error box may show; start-up goes on with what lies on disk.
    startState_ = PrepareSession(session_, context_, *this);
    SetCaption(ConnectingCaption(session_));

    // Every mouse message of the program passes AppMessage; file drops land on the window.
    qApp->installEventFilter(this);
    setAcceptDrops(true);

    GroupBox1->move(GroupBox1->x(), -2000);
    pnlLoading->move(pnlLoading->x(), -1000);
    SetStatusText(PanelConnection, QStringLiteral("연결중비중"));

    activePane = 0;
    firstShowDone_ = false;
    session_.login.TestServerMode = false;
    Image4->hide();
}

void TfrmMain::FormShow()
{
    PaintBox1->update();
    if (firstShowDone_)
        return;
    firstShowDone_ = true;
    if (startConnectionOnShow)
        QMetaObject::invokeMethod(this, &TfrmMain::StartConnection, Qt::QueuedConnection);
}

bool TfrmMain::FormCloseQuery()
{
    SaveOnClose(session_);
    return true;
}

void TfrmMain::FormDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (qApp)
        qApp->removeEventFilter(this);
    setAcceptDrops(false);
    serverTreeModel->removeRows(0, serverTreeModel->rowCount());
    serverListModel->removeRows(0, serverListModel->rowCount());
    localListModel->removeRows(0, localListModel->rowCount());
    lvImages->clear();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

} // namespace tovek
