#pragma once

#include <QPixmap>
#include <QString>

namespace tovek {

// Registers the pictures of tovek.qrc; the library is static, so a program calls this once
// (the windows of this library call it themselves).
void InitResources();

// The picture :/tovek/icons/<name>.svg drawn at its own size (or at size when given).
QPixmap SvgPixmap(const QString &name, const QSize &size = QSize());

} // namespace tovek
