/*
 * Two small painted widgets: ToolBarBand repeats a tile picture over its whole area and counts the
 * tiles drawn on each paint, and LoaderImage turns a picture about its centre in 30-degree steps
 * on an 80 ms timer while running, returning to 0 degrees when stopped.
 */
#include "gui/app/ToolBarBand.h"

#include "gui/resources/Resources.h"

#include <QPainter>
#include <QTimerEvent>

namespace tovek {

ToolBarBand::ToolBarBand(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ToolBarBand::SetTile(const QPixmap &tile)
{
    tile_ = tile;
    update();
}

void ToolBarBand::paintEvent(QPaintEvent *)
{
    // Reset on every paint and left at 0 when no tile is set; a 989 x 71 band with a 100 x 71 tile
    // draws 10.
    lastTileCount_ = 0;
    const int w = tile_.width();
    const int h = tile_.height();
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(this);
    for (int y = 0; y < height(); y += h) {
        for (int x = 0; x < width(); x += w) {
            painter.drawPixmap(x, y, tile_);
            ++lastTileCount_;
        }
    }
}

LoaderImage::LoaderImage(QWidget *parent)
    : QWidget(parent), picture_(SvgPixmap(QStringLiteral("loader")))
{
    // Without a picture it keeps a 32 x 32 size and paints nothing.
    setFixedSize(picture_.isNull() ? QSize(32, 32) : picture_.size());
}

void LoaderImage::SetRunning(bool running)
{
    if (running && timerId_ == 0) {
        timerId_ = startTimer(80);
    } else if (!running && timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
        angle_ = 0;
        update();
    }
}

bool LoaderImage::IsRunning() const
{
    return timerId_ != 0;
}

void LoaderImage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId_)
        return;
    // Twelve steps make a full turn, about once a second at 80 ms.
    angle_ = (angle_ + 30) % 360;
    update();
}

void LoaderImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle_);
    painter.drawPixmap(QPointF(-picture_.width() / 2.0, -picture_.height() / 2.0), picture_);
}

} // namespace tovek
