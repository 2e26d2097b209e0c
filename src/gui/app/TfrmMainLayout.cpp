// The controls of the main window and where they sit.
#include "gui/app/TfrmMain.h"

#include "gui/app/ToolBarBand.h"
#include "gui/dialogs/WindowLook.h"
#include "gui/resources/Resources.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace tovek {

namespace {

// Fixed height of the tiled tool bar; it is also subtracted from the 713-pixel window height when
// the splitter sizes are set.
constexpr int ToolBarHeight = 71;
// Starting height of the server band: with a 713 window the local band gets 713 - 71 - 241 = 401.
constexpr int UpperBandHeight = 241;
// Starting width of the left pane in both bands; the right pane gets 989 - 253 - 3 = 733, the 3
// being the splitter handle.
constexpr int LeftPaneWidth = 253;

QToolButton *PictureButton(QWidget *parent, const QString &picture, QSize size, const QString &hint)
{
    // The picture is drawn at the requested size and the button is fixed to the same size, so it
    // fills the button with no frame.
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(SvgPixmap(picture, size)));
    button->setIconSize(size);
    button->setFixedSize(size);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    // No border or padding, so only the picture shows; hover lightens it and a press darkens it.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"
                                         "QToolButton:hover { background: rgba(255,255,255,60); }"
                                         "QToolButton:pressed { background: rgba(0,0,0,40); }"));
    return button;
}

QToolButton *SmallButton(QWidget *parent, const QString &picture, const QString &hint)
{
    // A 16-pixel icon in a fixed 22-pixel square.
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(SvgPixmap(picture, QSize(16, 16))));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(22, 22);
    button->setToolTip(hint);
    return button;
}

// A header-only model: the later list code fills rows into it or replaces it.
QStandardItemModel *HeaderModel(QObject *parent, const QStringList &captions,
                                const QList<Qt::Alignment> &alignments)
{
    // No rows, one column per caption.
    auto *model = new QStandardItemModel(0, int(captions.size()), parent);
    model->setHorizontalHeaderLabels(captions);
    // Only as many columns as there are alignments get one; vertical centring is added to each, so
    // AlignRight becomes right and vertically centred.
    for (int i = 0; i < alignments.size(); ++i)
        model->setHeaderData(i, Qt::Horizontal, int(alignments[i] | Qt::AlignVCenter),
                             Qt::TextAlignmentRole);
    return model;
}

void SetColumnWidths(QTreeView *view, const QList<int> &widths)
{
    // Column i gets widths[i]; columns past the list keep their default width.
    for (int i = 0; i < widths.size(); ++i)
        view->header()->resizeSection(i, widths[i]);
}

QTreeView *ListView(QWidget *parent)
{
    // A tree used as a flat list: no root decoration, whole rows selected, several rows at once,
    // no editing in place.
    auto *view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without stretching, the widths set by SetColumnWidths hold; columns can be dragged into
    // another order.
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(true);
    view->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return view;
}

} // namespace

void TfrmMain::BuildLayout()
{
    // Resources are set up first, as every SvgPixmap call below depends on them.
    InitResources();
    setFont(WindowFont(QStringLiteral("Verdana"), 12));
    setWindowIcon(QIcon(SvgPixmap(QStringLiteral("app"))));
    setWindowTitle(QStringLiteral("Tarvix 웹하드 Standard Version 1.0"));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(222, 229, 247));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *body = new QWidget(this);
    body->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildToolBar());

    Splitter1 = new QSplitter(Qt::Vertical, body);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(BuildServerBand());
    Splitter1->addWidget(BuildLocalBand());
    // Only the lower, local band grows or shrinks when the window changes height.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({UpperBandHeight, 713 - ToolBarHeight - UpperBandHeight});
    column->addWidget(Splitter1, 1);
    setCentralWidget(body);

    // NameControls runs last, as it calls setObjectName on every control pointer and needs them
    // all built.
    BuildStatusBar();
    BuildHiddenPanels(body);
    NameControls();

    // The window is sized first so that rect() below is the final size; centring uses the
    // available area of the primary screen, and with no screen the window keeps its default place.
    resize(989, 713);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *TfrmMain::BuildToolBar()
{
    PaintBox1 = new ToolBarBand(this);
    PaintBox1->setFixedHeight(ToolBarHeight);
    PaintBox1->SetTile(SvgPixmap(QStringLiteral("toolbar_tile")));

    Image1 = new QLabel(PaintBox1);
    Image1->setPixmap(SvgPixmap(QStringLiteral("logo")));
    Image1->setGeometry(8, 7, 176, 56);

    // Buttons are centred vertically in the bar: (71 - 40) / 2 = 15.
    const int top = (ToolBarHeight - 40) / 2;
    // Upload covers x 200 to 300, download 304 to 414, then the square buttons follow.
    btnUpload = PictureButton(PaintBox1, QStringLiteral("upload"), QSize(100, 40), QString());
    btnUpload->move(200, top);
    btnDownload = PictureButton(PaintBox1, QStringLiteral("download"), QSize(110, 40), QString());
    btnDownload->move(304, top);

    struct Square {
        // A reference to the member pointer, so the loop below assigns btnNewFolder and the others
        // directly.
        QToolButton *&button;
        const char *picture;
        const char16_t *hint;
    } squares[] = {
        {btnNewFolder, "newfolder", u"새폴더"}, {btnRename, "rename", u"이름바꾸기"},
        {btnDelete, "delete", u"삭제"},         {btnRefresh, "refresh", u"다시 읽어오기"},
        {btnSetup, "setup", u"설정"},
    };
    // Each square button is 40 wide with a 4-pixel gap, so they sit at 432, 476, 520, 564 and 608.
    int x = 432;
    for (Square &s : squares) {
        s.button = PictureButton(PaintBox1, QString::fromLatin1(s.picture), QSize(40, 40),
                                 QString::fromUtf16(s.hint));
        s.button->move(x, top);
        x += 44;
    }

    const QString homeHint = QStringLiteral("홈페이지");
    // Both use the home hint, but only Image3 and btnHome are wired to btnHomeClick here; their
    // places along the bar are set by FormResize.
    Image3 = PictureButton(PaintBox1, QStringLiteral("home"), QSize(40, 40), homeHint);
    Image4 = PictureButton(PaintBox1, QStringLiteral("users"), QSize(40, 41), homeHint);
    // Hidden, but its clicked signal still reaches btnHomeClick.
    btnHome = new QToolButton(PaintBox1);
    btnHome->hide();
    connect(Image3, &QToolButton::clicked, this, &TfrmMain::btnHomeClick);
    connect(btnHome, &QToolButton::clicked, this, &TfrmMain::btnHomeClick);
    connect(btnSetup, &QToolButton::clicked, this, &TfrmMain::btnSetupClick);

    // The quota box exists for the code that writes it but stays out of sight.
    GroupBox1 = new QGroupBox(QStringLiteral(" 사용용량현황 "), PaintBox1);
    // FormCreate moves it to the same y again.
    GroupBox1->setGeometry(700, -2000, 185, 60);
    pbServerSize = new QProgressBar(GroupBox1);
    pbServerSize->setGeometry(8, 18, 169, 14);
    lblServerSize = new QLabel(QStringLiteral("0 KB"), GroupBox1);
    lblServerSize->setGeometry(8, 36, 169, 16);
    return PaintBox1;
}

QWidget *TfrmMain::BuildServerBand()
{
    splServer = new QSplitter(Qt::Horizontal, this);
    splServer->setHandleWidth(3);
    splServer->setChildrenCollapsible(false);

    VST_ServerTree = new QTreeView(splServer);
    // Single column, with the header as its caption.
    serverTreeModel = new QStandardItemModel(0, 1, this);
    serverTreeModel->setHorizontalHeaderLabels({QStringLiteral("Webhard SERVER")});
    VST_ServerTree->setModel(serverTreeModel);
    VST_ServerTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VST_ServerTree->setMinimumWidth(120);
    VST_ServerTree->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu4 = new QMenu(this);
    mnuAddFolder = PopupMenu4->addAction(QStringLiteral("새폴더"));
    N1 = PopupMenu4->addAction(QStringLiteral("이름바꾸기"));
    mnuDelFolder = PopupMenu4->addAction(QStringLiteral("삭 제"));
    PopupMenu4->addSeparator();
    mnuPaste = PopupMenu4->addAction(QStringLiteral("새로고침"));
    // For a scroll area the position arrives in viewport coordinates, so it is mapped through the
    // viewport to place the menu.
    connect(VST_ServerTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu4->popup(VST_ServerTree->viewport()->mapToGlobal(pos));
    });

    auto *right = new QWidget(splServer);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);

    JvLookOut1 = new QWidget(right);
    JvLookOut1->setFixedHeight(30);
    auto *strip = new QHBoxLayout(JvLookOut1);
    strip->setContentsMargins(4, 2, 4, 2);
    strip->setSpacing(4);
    btnServerUpFolder =
        SmallButton(JvLookOut1, QStringLiteral("up_folder"), QStringLiteral("상위 폴더"));
    // The path label takes the width the strip has left over, through its stretch factor of 1.
    lblCurPath = new QLabel(QStringLiteral("현재 위치: /"), JvLookOut1);
    lblCurPath->setMinimumWidth(60);
    edtKeyword = new QLineEdit(JvLookOut1);
    edtKeyword->setFixedWidth(150);
    btnSearch = new QToolButton(JvLookOut1);
    btnSearch->setText(QStringLiteral("찾기"));
    btnSearch->setIcon(QIcon(SvgPixmap(QStringLiteral("search"), QSize(16, 16))));
    btnSearch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Both radio buttons share a parent, so they exclude each other; the file search is chosen by
    // default.
    rdoSearchFile = new QRadioButton(QStringLiteral("파일"), JvLookOut1);
    rdoSearchFolder = new QRadioButton(QStringLiteral("폴더"), JvLookOut1);
    rdoSearchFile->setChecked(true);
    strip->addWidget(btnServerUpFolder);
    strip->addWidget(lblCurPath, 1);
    strip->addWidget(edtKeyword);
    strip->addWidget(btnSearch);
    strip->addWidget(rdoSearchFile);
    strip->addWidget(rdoSearchFolder);
    rightColumn->addWidget(JvLookOut1);

    VST_Server = ListView(right);
    serverListModel = HeaderModel(this,
                                  {QStringLiteral("이름"), QStringLiteral("크기"),
                                   QStringLiteral("수정한 날짜"), QStringLiteral("다운로드")},
                                  {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight});
    VST_Server->setModel(serverListModel);
    SetColumnWidths(VST_Server, {330, 120, 150, 80});
    VST_Server->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    MenuItem3 = PopupMenu1->addAction(QStringLiteral("새폴더"));
    N3 = PopupMenu1->addAction(QStringLiteral("이름바꾸기"));
    MenuItem5 = PopupMenu1->addAction(QStringLiteral("삭 제"));
    PopupMenu1->addSeparator();
    MenuItem7 = PopupMenu1->addAction(QStringLiteral("다운로드"));
    PopupMenu1->addSeparator();
    N2 = PopupMenu1->addAction(QStringLiteral("모두선택"));
    MenuItem9 = PopupMenu1->addAction(QStringLiteral("새로고침"));
    PopupMenu1->addSeparator();
    URL1 = PopupMenu1->addAction(QStringLiteral("다운로드 URL 얻기"));
    // Select-all is wired straight to the list view.
    connect(N2, &QAction::triggered, VST_Server, &QTreeView::selectAll);
    connect(VST_Server, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->popup(VST_Server->viewport()->mapToGlobal(pos));
    });
    rightColumn->addWidget(VST_Server, 1);

    splServer->addWidget(VST_ServerTree);
    splServer->addWidget(right);
    splServer->setStretchFactor(0, 0);
    splServer->setStretchFactor(1, 1);
    // The right pane takes any extra width, as in the local band below.
    splServer->setSizes({LeftPaneWidth, 989 - LeftPaneWidth - 3});
    return splServer;
}

QWidget *TfrmMain::BuildLocalBand()
{
    splLocal = new QSplitter(Qt::Horizontal, this);
    splLocal->setHandleWidth(3);
    splLocal->setChildrenCollapsible(false);

    JvXPContainer2 = new QWidget(splLocal);
    auto *left = new QVBoxLayout(JvXPContainer2);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(2);
    auto *pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(0, 2, 2, 0); // the path box stays two pixels inside
    pathRow->setSpacing(2);
    ShellComboBox1 = new QComboBox(JvXPContainer2);
    ShellComboBox1->setEditable(true);
    // Typed paths are not added to the list of entries.
    ShellComboBox1->setInsertPolicy(QComboBox::NoInsert);
    btnOpenFolder =
        SmallButton(JvXPContainer2, QStringLiteral("folder_open"), QStringLiteral("폴더 열기"));
    pathRow->addWidget(ShellComboBox1, 1);
    pathRow->addWidget(btnOpenFolder);
    left->addLayout(pathRow);

    ShellTreeView1 = new QTreeView(JvXPContainer2);
    shellModel = new QFileSystemModel(this);
    // Only folders and drives are listed, without the . and .. entries.
    shellModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    shellModel->setRootPath(QDir::rootPath());
    ShellTreeView1->setModel(shellModel);
    // Columns after the first (size, type, date) are hidden, leaving only names.
    for (int i = 1; i < shellModel->columnCount(); ++i)
        ShellTreeView1->hideColumn(i);
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The home folder starts as the current folder, which LocalFolder reads, and the path box
    // starts with the same path in native separators.
    const QModelIndex home = shellModel->index(QDir::homePath());
    ShellTreeView1->setCurrentIndex(home);
    ShellTreeView1->scrollTo(home);
    ShellTreeView1->expand(home);
    ShellComboBox1->addItem(QDir::toNativeSeparators(QDir::homePath()));
    left->addWidget(ShellTreeView1, 1);

    JvXPContainer1 = new QWidget(splLocal);
    auto *right = new QVBoxLayout(JvXPContainer1);
    right->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(JvXPContainer1);
    right->addWidget(PageControl1);

    // No parent yet: addTab below puts the page inside the tab widget.
    tabLocalFileList = new QWidget;
    auto *listPage = new QVBoxLayout(tabLocalFileList);
    listPage->setContentsMargins(0, 0, 0, 0);
    listPage->setSpacing(0);
    VST_Local = ListView(tabLocalFileList);
    localListModel = HeaderModel(
        this,
        {QString(), QStringLiteral("이 름"), QStringLiteral("크기"), QStringLiteral("항목 유형"),
         QStringLiteral("수정한 날짜")},
        {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft});
    VST_Local->setModel(localListModel);
    SetColumnWidths(VST_Local, {22, 320, 100, 100, 140});
    listPage->addWidget(VST_Local);
    // In the list's top-left corner, over the icon column's header.
    btnLocalUpFolder =
        SmallButton(VST_Local, QStringLiteral("up_folder"), QStringLiteral("상위 폴더"));
    // The button is 22 wide, like the first column, and raise() keeps it above the header.
    btnLocalUpFolder->move(0, 0);
    btnLocalUpFolder->raise();
    PageControl1->addTab(tabLocalFileList, QStringLiteral("파일 목록   "));

    tabLocalImgViewer = new QWidget;
    auto *imagePage = new QVBoxLayout(tabLocalImgViewer);
    imagePage->setContentsMargins(0, 0, 0, 0);
    lvImages = new QListWidget(tabLocalImgViewer);
    lvImages->setViewMode(QListView::IconMode);
    lvImages->setResizeMode(QListView::Adjust);
    // Each cell is 120 x 157, room for a 105 x 95 icon and its caption; items cannot be dragged
    // around.
    lvImages->setGridSize(QSize(120, 157));
    lvImages->setIconSize(QSize(105, 95));
    lvImages->setMovement(QListView::Static);
    imagePage->addWidget(lvImages);
    PageControl1->addTab(tabLocalImgViewer, QStringLiteral("이미지 목록"));

    TabSheet1 = new QWidget;
    auto *debugPage = new QVBoxLayout(TabSheet1);
    debugPage->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(TabSheet1);
    // The debug page is read-only.
    Memo1->setReadOnly(true);
    debugPage->addWidget(Memo1);
    PageControl1->addTab(TabSheet1, QStringLiteral("디버그"));

    // Over the tab row at the right; FormResize keeps it there.
    JvXPContainer4 = new QWidget(JvXPContainer1);
    auto *checks = new QHBoxLayout(JvXPContainer4);
    checks->setContentsMargins(0, 0, 0, 0);
    checks->setSpacing(10);
    chkServerFolderView = new QCheckBox(QStringLiteral("폴더 표시(서버)"), JvXPContainer4);
    chkLocalFolderView = new QCheckBox(QStringLiteral("폴더 표시(내PC)"), JvXPContainer4);
    chkServerFolderView->setChecked(true);
    chkLocalFolderView->setChecked(true);
    checks->addWidget(chkServerFolderView);
    checks->addWidget(chkLocalFolderView);
    JvXPContainer4->adjustSize();
    // Exactly as high as the tab bar, so the check boxes sit in line with the tabs.
    JvXPContainer4->setFixedSize(JvXPContainer4->sizeHint().width(),
                                 PageControl1->tabBar()->sizeHint().height());
    JvXPContainer4->raise();
    // Resizes of this container reach eventFilter, which calls FormResize to keep the check boxes
    // at its right edge.
    JvXPContainer1->installEventFilter(this);

    splLocal->addWidget(JvXPContainer2);
    splLocal->addWidget(JvXPContainer1);
    splLocal->setStretchFactor(0, 0);
    splLocal->setStretchFactor(1, 1);
    splLocal->setSizes({LeftPaneWidth, 989 - LeftPaneWidth - 3});
    return splLocal;
}

void TfrmMain::BuildStatusBar()
{
    auto *bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The first three panels get fixed widths; the last gets a 30-pixel minimum.
    const int widths[] = {470, 200, 120, 30};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(bar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(widths[i]);
        if (i < 3)
            panel->setFixedWidth(widths[i]);
        // The connection panel shows its text centred.
        if (i == PanelConnection)
            panel->setAlignment(Qt::AlignCenter);
        // The last panel takes what the others leave, as the quota text needs it.
        bar->addWidget(panel, i == 3 ? 1 : 0);
        // The index i is also the panel number used by SetStatusText and StatusText.
        StatusPanels[i] = panel;
    }
}

void TfrmMain::BuildHiddenPanels(QWidget *body)
{
    pnlLoading = new QFrame(body);
    pnlLoading->setFrameShape(QFrame::Box);
    pnlLoading->setAutoFillBackground(true);
    QPalette pal = pnlLoading->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnlLoading->setPalette(pal);
    // Placed above the top edge, out of sight; SetBusy brings it to (400, 210) and sends it back.
    pnlLoading->setGeometry(400, -1000, 185, 41);
    imgLoader = new LoaderImage(pnlLoading);
    // Centred vertically in the 41-pixel panel: with the 32-pixel fallback size that is y = 4.
    imgLoader->move(6, (41 - imgLoader->height()) / 2);
    lblLoading = new QLabel(QStringLiteral("처리중입니다."), pnlLoading);
    // Starts right of the spinner and ends at 181, inside the 185-pixel panel.
    lblLoading->setGeometry(46, 0, 185 - 50, 41);
}

void TfrmMain::NameControls()
{
    // Controls carry their names as object names, for tests and tools that look them up.
    setObjectName(QStringLiteral("frmMain"));
    const std::pair<QObject *, const char *> controls[] = {
        {PaintBox1, "PaintBox1"},
        {Image1, "Image1"},
        {btnUpload, "btnUpload"},
        {btnDownload, "btnDownload"},
        {btnNewFolder, "btnNewFolder"},
        {btnRename, "btnRename"},
        {btnDelete, "btnDelete"},
        {btnRefresh, "btnRefresh"},
        {btnSetup, "btnSetup"},
        {Image3, "Image3"},
        {Image4, "Image4"},
        {btnHome, "btnHome"},
        {GroupBox1, "GroupBox1"},
        {pbServerSize, "pbServerSize"},
        {lblServerSize, "lblServerSize"},
        {Splitter1, "Splitter1"},
        {splServer, "splServer"},
        {VST_ServerTree, "VST_ServerTree"},
        {serverTreeModel, "serverTreeModel"},
        {JvLookOut1, "JvLookOut1"},
        {lblCurPath, "lblCurPath"},
        {btnServerUpFolder, "btnServerUpFolder"},
        {edtKeyword, "edtKeyword"},
        {btnSearch, "btnSearch"},
        {rdoSearchFile, "rdoSearchFile"},
        {rdoSearchFolder, "rdoSearchFolder"},
        {VST_Server, "VST_Server"},
        {serverListModel, "serverListModel"},
        {PopupMenu4, "PopupMenu4"},
        {mnuAddFolder, "mnuAddFolder"},
        {N1, "N1"},
        {mnuDelFolder, "mnuDelFolder"},
        {mnuPaste, "mnuPaste"},
        {PopupMenu1, "PopupMenu1"},
        {MenuItem3, "MenuItem3"},
        {N3, "N3"},
        {MenuItem5, "MenuItem5"},
        {MenuItem7, "MenuItem7"},
        {N2, "N2"},
        {MenuItem9, "MenuItem9"},
        {URL1, "URL1"},
        {splLocal, "splLocal"},
        {JvXPContainer2, "JvXPContainer2"},
        {ShellComboBox1, "ShellComboBox1"},
        {btnOpenFolder, "btnOpenFolder"},
        {ShellTreeView1, "ShellTreeView1"},
        {shellModel, "shellModel"},
        {JvXPContainer1, "JvXPContainer1"},
        {PageControl1, "PageControl1"},
        {tabLocalFileList, "tabLocalFileList"},
        {tabLocalImgViewer, "tabLocalImgViewer"},
        {TabSheet1, "TabSheet1"},
        {VST_Local, "VST_Local"},
        {localListModel, "localListModel"},
        {btnLocalUpFolder, "btnLocalUpFolder"},
        {lvImages, "lvImages"},
        {Memo1, "Memo1"},
        {JvXPContainer4, "JvXPContainer4"},
        {chkServerFolderView, "chkServerFolderView"},
        {chkLocalFolderView, "chkLocalFolderView"},
        {pnlLoading, "pnlLoading"},
        {lblLoading, "lblLoading"},
        {imgLoader, "imgLoader"},
    };
    for (const auto &[control, name] : controls)
        control->setObjectName(QLatin1String(name));
    // Status panels are named StatusPanel0, StatusPanel1 and so on by their index.
    for (int i = 0; i < int(StatusPanels.size()); ++i)
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
}

} // namespace tovek
