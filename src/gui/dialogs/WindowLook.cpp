/*
 * Sets the shared look of the dialogs. It provides a window font that falls back to NanumGothic
 * and banner labels drawn from a named SVG, which open the maker's home page on a left-button
 * release. It also holds that opener, which does nothing when the build holds no address.
 */
#include "gui/dialogs/WindowLook.h"

#include "core/app/BuildSettings.h"
#include "gui/resources/Resources.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace tovek {

namespace {

// Installed with the banner as its parent, so the filter is destroyed together with the banner.
class BannerClick final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            OpenMakerHome();
            // The release is consumed once the page is opened; every other event goes on to the
            // label as usual.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QFont WindowFont(const QString &family, int pixelSize)
{
    QFont font;
    QStringList families;
    // The requested family is tried first, with NanumGothic as the fallback; an empty family
    // leaves NanumGothic alone.
    if (!family.isEmpty())
        families << family;
    families << QStringLiteral("NanumGothic");
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

QLabel *MakeBanner(QWidget *parent, const QString &pictureName, const QRect &geometry)
{
    auto *banner = new QLabel(parent);
    banner->setGeometry(geometry);
    // The SVG is rendered at the banner's exact size, for example 375×72 in the login dialog.
    banner->setPixmap(SvgPixmap(pictureName, geometry.size()));
    banner->setCursor(Qt::PointingHandCursor);
    banner->installEventFilter(new BannerClick(banner));
    return banner;
}

void OpenMakerHome()
{
    const QString address = QString::fromUtf8(BuildSettings::MakerHomeUrl);
    // fromUserInput also accepts an address without a scheme, such as a bare host name.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

} // namespace tovek
