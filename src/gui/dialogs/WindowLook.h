#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tovek {

// Font of a window: the named family first, NanumGothic for the Hangul the family lacks.
QFont WindowFont(const QString &family = QString(), int pixelSize = 12);

// A banner picture at the top of a window; a click opens the maker's home page (if one is set).
QLabel *MakeBanner(QWidget *parent, const QString &pictureName, const QRect &geometry);

// Opens the maker's home page in the default browser; an empty address does nothing.
void OpenMakerHome();

} // namespace tovek
