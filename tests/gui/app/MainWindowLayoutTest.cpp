/*
 * Checks the fixed geometry, texts, menus and busy handling of the main window without any
 * connection. SetUp builds a TfrmMain over an empty temporary program folder with automatic
 * connection off, shows it and flushes pending events so the layout has settled before any size is
 * read. Helpers collect header texts, header widths and menu entries, so each test states whole
 * rows as literal lists. The last test saves a screenshot to the build directory.
 */
#include "gui/app/TfrmMain.h"

#include "core/protocol/Session.h"
#include "gui/app/ToolBarBand.h"
#include "tests/gui/app/ScriptedWindowUi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

class MainWindowLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartContext ctx;
        ctx.exeFolder = dir.path() + QLatin1Char('/');
        ctx.exePath = ctx.exeFolder + QStringLiteral("tovek");
        window = std::make_unique<TfrmMain>(session, ui, ctx);
        window->startConnectionOnShow = false;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Lets deferred layout and resize events run so that the measured sizes are final.
        QApplication::processEvents();
    }

    QStringList HeaderTexts(QTreeView *view)
    {
        QStringList texts;
        for (int i = 0; i < view->model()->columnCount(); ++i)
            texts << view->model()->headerData(i, Qt::Horizontal).toString();
        return texts;
    }

    QList<int> HeaderWidths(QTreeView *view)
    {
        QList<int> widths;
        for (int i = 0; i < view->model()->columnCount(); ++i)
            widths << view->header()->sectionSize(i);
        return widths;
    }

    static QStringList MenuTexts(QMenu *menu)
    {
        QStringList texts;
        // A separator is recorded as "-", so menu lists match even where separators have no text.
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    QTemporaryDir dir;
    Session session;
    ScriptedWindowUi ui;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindowLayout, StartsWithItsSizeCaptionAndState)
{
    EXPECT_EQ(window->size(), QSize(989, 713));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvix 웹하드 Standard Version - tovek.ini"));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(222, 229, 247));
    EXPECT_EQ(window->PaintBox1->height(), 71);
    EXPECT_EQ(window->StatusText(PanelConnection), QStringLiteral("연결중비중"));
    EXPECT_FALSE(window->Image4->isVisible());
    EXPECT_TRUE(window->btnSetup->isVisible());
    // The quota box is placed far above the window, not hidden, so it stays out of sight.
    EXPECT_LT(window->GroupBox1->y(), -1000) << "the quota box stays out of sight";
    EXPECT_LT(window->pnlLoading->y(), 0);
    EXPECT_EQ(window->lblServerSize->text(), QStringLiteral("0 KB"));
    EXPECT_TRUE(ui.script.events.isEmpty());
    // Child object names must match the member names so they can be found by name.
    EXPECT_EQ(window->findChild<QToolButton *>(QStringLiteral("btnSetup")), window->btnSetup);
    EXPECT_EQ(window->findChild<QTreeView *>(QStringLiteral("VST_Server")), window->VST_Server);
}

TEST_F(MainWindowLayout, ToolBarButtonsAndHints)
{
    struct Case {
        QToolButton *button;
        QSize size;
        // An empty hint means the button carries no tooltip.
        const char16_t *hint;
    } cases[] = {
        {window->btnUpload, {100, 40}, u""},
        {window->btnDownload, {110, 40}, u""},
        {window->btnNewFolder, {40, 40}, u"새폴더"},
        {window->btnRename, {40, 40}, u"이름바꾸기"},
        {window->btnDelete, {40, 40}, u"삭제"},
        {window->btnRefresh, {40, 40}, u"다시 읽어오기"},
        {window->btnSetup, {40, 40}, u"설정"},
        {window->Image3, {40, 40}, u"홈페이지"},
        {window->Image4, {40, 41}, u"홈페이지"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.hint).toStdString());
        EXPECT_EQ(c.button->size(), c.size);
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf16(c.hint));
        // Every tool button must sit on PaintBox1, the 71-pixel tool bar.
        EXPECT_EQ(c.button->parentWidget(), window->PaintBox1);
    }
}

TEST_F(MainWindowLayout, PanesColumnsMenusAndTabs)
{
    EXPECT_EQ(HeaderTexts(window->VST_ServerTree), QStringList{QStringLiteral("Webhard SERVER")});
    EXPECT_EQ(window->VST_ServerTree->width(), 253);
    EXPECT_EQ(HeaderTexts(window->VST_Server),
              (QStringList{QStringLiteral("이름"), QStringLiteral("크기"),
                           QStringLiteral("수정한 날짜"), QStringLiteral("다운로드")}));
    EXPECT_EQ(HeaderWidths(window->VST_Server), (QList<int>{330, 120, 150, 80}));
    const auto align = [&](QTreeView *v, int c) {
        // Only the horizontal part of the alignment is compared, so vertical flags do not matter.
        return Qt::Alignment(
                   v->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(window->VST_Server, 1), Qt::AlignRight);
    EXPECT_EQ(align(window->VST_Server, 3), Qt::AlignRight);
    EXPECT_EQ(window->VST_Server->selectionMode(), QAbstractItemView::ExtendedSelection);

    EXPECT_EQ(HeaderTexts(window->VST_Local),
              (QStringList{QString(), QStringLiteral("이 름"), QStringLiteral("크기"),
                           QStringLiteral("항목 유형"), QStringLiteral("수정한 날짜")}));
    // The first, untitled local column is 22 pixels wide.
    EXPECT_EQ(HeaderWidths(window->VST_Local), (QList<int>{22, 320, 100, 100, 140}));
    EXPECT_EQ(window->ShellTreeView1->parentWidget()->width(), 253);

    EXPECT_EQ(
        MenuTexts(window->PopupMenu4),
        (QStringList{QStringLiteral("새폴더"), QStringLiteral("이름바꾸기"),
                     QStringLiteral("삭 제"), QStringLiteral("-"), QStringLiteral("새로고침")}));
    EXPECT_EQ(
        MenuTexts(window->PopupMenu1),
        (QStringList{QStringLiteral("새폴더"), QStringLiteral("이름바꾸기"),
                     QStringLiteral("삭 제"), QStringLiteral("-"), QStringLiteral("다운로드"),
                     QStringLiteral("-"), QStringLiteral("모두선택"), QStringLiteral("새로고침"),
                     QStringLiteral("-"), QStringLiteral("다운로드 URL 얻기")}));

    ASSERT_EQ(window->PageControl1->count(), 3);
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("파일 목록   "));
    EXPECT_EQ(window->PageControl1->tabText(1), QStringLiteral("이미지 목록"));
    EXPECT_EQ(window->PageControl1->tabText(2), QStringLiteral("디버그"));
    EXPECT_TRUE(window->chkServerFolderView->isChecked());
    EXPECT_TRUE(window->chkLocalFolderView->isChecked());
    EXPECT_TRUE(window->rdoSearchFile->isChecked());
    EXPECT_FALSE(window->rdoSearchFolder->isChecked());
    EXPECT_EQ(window->lblCurPath->text(), QStringLiteral("현재 위치: /"));

    // Upper band 241 high under the 71-pixel tool bar, the splitter 3 pixels.
    EXPECT_EQ(window->Splitter1->sizes().at(0), 241);
    EXPECT_EQ(window->Splitter1->handleWidth(), 3);
}

TEST_F(MainWindowLayout, StatusPanels)
{
    const int widths[] = {470, 200, 120};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->StatusPanels[i]->width(), widths[i]) << i;
    // The last panel takes the remaining width, so only a minimum is checked.
    EXPECT_GE(window->StatusPanels[3]->width(), 30);
    EXPECT_TRUE(window->StatusPanels[PanelConnection]->alignment() & Qt::AlignHCenter);
}

TEST_F(MainWindowLayout, ResizingKeepsRightHandControlsInPlace)
{
    // Covers the starting width, a wider one and a narrower one.
    for (int width : {989, 1300, 800}) {
        window->resize(width, 713);
        QApplication::processEvents();
        SCOPED_TRACE(width);
        // Image3 stays anchored 20 pixels from the right edge, with Image4 46 pixels to its left;
        // at width 1300 Image3 therefore ends at x 1280.
        EXPECT_EQ(window->Image3->x() + window->Image3->width(), width - 20);
        EXPECT_EQ(window->Image3->x() - window->Image4->x(), 46);
        EXPECT_EQ(window->JvXPContainer4->x() + window->JvXPContainer4->width(),
                  window->JvXPContainer1->width() - 3);
        // The upper band keeps its height; the lower band takes the change.
        EXPECT_EQ(window->Splitter1->sizes().at(0), 241);
    }
    // A taller window also leaves the upper splitter pane at 241.
    window->resize(989, 900);
    QApplication::processEvents();
    EXPECT_EQ(window->Splitter1->sizes().at(0), 241);
}

TEST_F(MainWindowLayout, LoadingPanelWhileBusy)
{
    // SetBusy nests like a counter: two true calls need two false calls before the loading panel
    // goes away.
    window->SetBusy(true);
    window->SetBusy(true);
    EXPECT_TRUE(window->IsLoadingShown());
    EXPECT_EQ(window->pnlLoading->pos(), QPoint(400, 210));
    EXPECT_EQ(window->pnlLoading->size(), QSize(185, 41));
    window->SetBusy(false);
    EXPECT_TRUE(window->IsLoadingShown()) << "nested busy spans keep the panel";
    window->SetBusy(false);
    EXPECT_FALSE(window->IsLoadingShown());
    // The busy depth seen by the scripted Ui returns to zero, so calls to it are balanced as well.
    EXPECT_EQ(ui.script.boxes.busyDepth, 0);
}

TEST_F(MainWindowLayout, LastMousePositionFromMovesAndLeftReleases)
{
    QWidget *list = window->VST_Server->viewport();
    QTest::mouseMove(list, QPoint(30, 20));
    EXPECT_EQ(window->LastMousePos(), list->mapToGlobal(QPoint(30, 20)));

    // A right release leaves the position; a left release records it.
    const QPoint right(60, 40);
    // Built by hand with mapped global positions, because the window reads global coordinates from
    // the event.
    QMouseEvent rightUp(QEvent::MouseButtonRelease, right, list->mapToGlobal(right),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &rightUp);
    EXPECT_EQ(window->LastMousePos(), list->mapToGlobal(QPoint(30, 20)));
    const QPoint left(70, 50);
    QMouseEvent leftUp(QEvent::MouseButtonRelease, left, list->mapToGlobal(left), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &leftUp);
    EXPECT_EQ(window->LastMousePos(), list->mapToGlobal(left));

    // Files let go over the list after a drag from a file manager: no mouse event comes.
    QStringList dropped;
    window->onFilesDropped = [&](const QStringList &paths) { dropped = paths; };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    const QPoint over(90, 60);
    // The enter event must be accepted or no drop would follow; the drop position then becomes the
    // last mouse position.
    QDragEnterEvent enter(over, Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(over), Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("/tmp/a.txt")});
    EXPECT_EQ(window->LastMousePos(), list->mapToGlobal(over));
}

TEST_F(MainWindowLayout, ToolBarTilesItsPictureAndSkipsAnEmptyOne)
{
    ToolBarBand band;
    band.resize(100, 71);
    band.SetTile(QPixmap(16, 71));
    band.grab();
    // 100 divided by 16 is 6.25, so 7 tiles across; one row, since the tile is as tall as the
    // 71-pixel band.
    EXPECT_EQ(band.LastTileCount(), 7); // ceil(100 / 16) across, one row down
    band.SetTile(QPixmap());
    band.grab();
    // A null pixmap draws nothing instead of tiling an empty image.
    EXPECT_EQ(band.LastTileCount(), 0);
}

TEST_F(MainWindowLayout, RenderedForInspection)
{
    window->SetStatusText(PanelLocalFolder, QStringLiteral("/home/user"));
    window->SetStatusText(PanelUploadLimit, QStringLiteral("파일당 업로드 제한: 2.00 GB"));
    window->SetStatusText(PanelQuota, QStringLiteral("1.00 MB/무제한"));
    window->Image4->show();
    // Shows the loading panel too, so the picture includes every overlay.
    window->SetBusy(true);
    QApplication::processEvents();
    // Saved into the build tree for manual inspection; only the save itself is checked.
    const QString path = QStringLiteral(TOVEK_BINARY_DIR "/tfrmmain.png");
    EXPECT_TRUE(window->grab().save(path));
    window->SetBusy(false);
}

} // namespace
} // namespace tovek::test
