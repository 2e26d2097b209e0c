/*
 * Registers the static library's icon bundle once and renders its SVG icons into transparent
 * pixmaps; SvgPixmap registers the bundle itself, so callers need no setup step first.
 */
#include "gui/resources/Resources.h"

#include <QPainter>
#include <QSvgRenderer>

static void InitTovekQrc()
{
    Q_INIT_RESOURCE(tovek);
}

namespace tovek {

void InitResources()
{
    // The static is initialised only on the first call, so later calls register nothing again.
    static const bool done = (InitTovekQrc(), true);
    (void)done;
}

QPixmap SvgPixmap(const QString &name, const QSize &size)
{
    InitResources();
    QSvgRenderer renderer(QStringLiteral(":/tovek/icons/%1.svg").arg(name));
    const QSize target = size.isValid() ? size : renderer.defaultSize();
    QPixmap pixmap(target);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), target));
    }
    return pixmap;
}

} // namespace tovek
