#pragma once

#include "core/platform/ClientStart.h"
#include "core/protocol/ConnectUi.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace tovek {

struct Session;
class WindowUi;
class ToolBarBand;
class LoaderImage;

// The client's main window: tool bar, server tree and list above, local folders, file list,
// thumbnails and debug memo below, status bar. It owns the run's display; the session and
// the person answering boxes and dialogs come in from outside. It is also the ConnectUi the
// connection logic talks to: boxes go to the WindowUi, display calls land on the controls.
class TfrmMain final : public QMainWindow, public ConnectUi
{
public:
    TfrmMain(Session &session, WindowUi &ui, StartContext context, QWidget *parent = nullptr);
    ~TfrmMain() override;

    Session &session() { return session_; }
    const StartState &startState() const { return startState_; }

    // ---- Tool bar
    ToolBarBand *PaintBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QToolButton *btnUpload = nullptr;
    QToolButton *btnDownload = nullptr;
    QToolButton *btnNewFolder = nullptr;
    QToolButton *btnRename = nullptr;
    QToolButton *btnDelete = nullptr;
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnSetup = nullptr;
    QToolButton *Image3 = nullptr;
    QToolButton *Image4 = nullptr;
    QToolButton *btnHome = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QProgressBar *pbServerSize = nullptr;
    QLabel *lblServerSize = nullptr;

    // ---- Upper band: server
    QSplitter *Splitter1 = nullptr; // upper band against lower band
    QSplitter *splServer = nullptr; // server tree against server list
    QTreeView *VST_ServerTree = nullptr;
    QStandardItemModel *serverTreeModel = nullptr;
    QWidget *JvLookOut1 = nullptr;
    QLabel *lblCurPath = nullptr;
    QToolButton *btnServerUpFolder = nullptr;
    QLineEdit *edtKeyword = nullptr;
    QToolButton *btnSearch = nullptr;
    QRadioButton *rdoSearchFile = nullptr;
    QRadioButton *rdoSearchFolder = nullptr;
    QTreeView *VST_Server = nullptr;
    QStandardItemModel *serverListModel = nullptr;
    QMenu *PopupMenu4 = nullptr;     // server tree
    QAction *mnuAddFolder = nullptr; // "새폴더"
    QAction *N1 = nullptr;           // "이름바꾸기"
    QAction *mnuDelFolder = nullptr; // "삭 제"
    QAction *mnuPaste = nullptr;     // "새로고침"
    QMenu *PopupMenu1 = nullptr;     // server list
    QAction *MenuItem3 = nullptr;    // "새폴더"
    QAction *N3 = nullptr;           // "이름바꾸기"
    QAction *MenuItem5 = nullptr;    // "삭 제"
    QAction *MenuItem7 = nullptr;    // "다운로드"
    QAction *N2 = nullptr;           // "모두선택"
    QAction *MenuItem9 = nullptr;    // "새로고침"
    QAction *URL1 = nullptr;         // "다운로드 URL 얻기"

    // ---- Lower band: local computer
    QSplitter *splLocal = nullptr;
    QWidget *JvXPContainer2 = nullptr; // local path box and folder tree
    QComboBox *ShellComboBox1 = nullptr;
    QToolButton *btnOpenFolder = nullptr;
    QTreeView *ShellTreeView1 = nullptr;
    QFileSystemModel *shellModel = nullptr;
    QWidget *JvXPContainer1 = nullptr; // tabs and the folder check boxes
    QTabWidget *PageControl1 = nullptr;
    QWidget *tabLocalFileList = nullptr;
    QWidget *tabLocalImgViewer = nullptr;
    QWidget *TabSheet1 = nullptr; // "디버그"
    QTreeView *VST_Local = nullptr;
    QStandardItemModel *localListModel = nullptr;
    QToolButton *btnLocalUpFolder = nullptr;
    QListWidget *lvImages = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *JvXPContainer4 = nullptr;
    QCheckBox *chkServerFolderView = nullptr;
    QCheckBox *chkLocalFolderView = nullptr;

    // ---- Status bar and the loading panel
    std::array<QLabel *, 4> StatusPanels{};
    QFrame *pnlLoading = nullptr;
    QLabel *lblLoading = nullptr;
    LoaderImage *imgLoader = nullptr;

    // ---- Start-up and closing
    // The first showing posts the start-up continuation (connection); tests of the layout
    // switch it off.
    bool startConnectionOnShow = true;
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();

    // ---- Connection
    void StartConnection();
    void btnSetupClick();
    void Logout();
    // Runs after every successful connection: the server tree loads its top level here.
    std::function<void()> onConnected;
    // The update check that runs before the first connection when it is due.
    std::function<void()> onStartVersionCheck;

    // ---- Window behaviour
    void FormResize();
    void btnHomeClick();
    bool AppMessage(QObject *watched, QEvent *event);
    QPoint LastMousePos() const { return lastMousePos_; }
    QString LocalFolder() const;
    QString StatusText(int panel) const;
    bool IsLoadingShown() const;
    // Which pane the tool bar's folder buttons act on (0 none, 2 the server list).
    int activePane = 0;
    // Files dropped from a file manager onto the window; drops are refused while unset.
    std::function<void(const QStringList &paths)> onFilesDropped;

    // ---- ConnectUi
    void ShowInfo(const QString &message) override;
    Answer AskConfirm(const QString &message, bool withCancel = false) override;
    void ShowError(const QString &caption, const QString &message) override;
    void SetBusy(bool busy) override;
    void ProcessEvents() override;
    int ShowSetupDialog(SetupFields &fields) override;
    int ShowLoginDialog(LoginFields &fields) override;
    bool AskYesOnly(const QString &message) override;
    void SetCaption(const QString &caption) override;
    void SetStatusText(int panel, const QString &text) override;
    void SetServerSizeText(const QString &text) override;
    void SetImage4Visible(bool visible) override;
    void SetSetupButtonVisible(bool visible) override;
    void ResetServerView(bool focusServerList) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildLayout();
    QWidget *BuildToolBar();
    QWidget *BuildServerBand();
    QWidget *BuildLocalBand();
    void BuildStatusBar();
    void BuildHiddenPanels(QWidget *body);
    void NameControls();
    void ClearServerView();
    void AfterConnected();

    Session &session_;
    WindowUi &ui_;
    StartContext context_;
    StartState startState_;
    bool firstShowDone_ = false;
    bool destroyed_ = false;
    int busyDepth_ = 0;
    bool connecting_ = false; // a connection loop runs (its requests let clicks through)
    QPoint lastMousePos_;
};

} // namespace tovek
