#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace tovek::test {

// Texts of a window that do not fit their controls ("name: needs N, has M"), so a clipped
// caption shows up as a failure instead of in a screenshot nobody looked at.
inline QStringList ClippedTexts(const QWidget &window)
{
    QStringList clipped;
    const auto report = [&clipped](const QWidget *w, const QString &text, int need) {
        if (need > w->width())
            clipped << QStringLiteral("%1 \"%2\": needs %3, has %4")
                           .arg(w->objectName(), text)
                           .arg(need)
                           .arg(w->width());
    };
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && !label->wordWrap())
            report(label, label->text(), label->sizeHint().width());
    }
    for (const QCheckBox *box : window.findChildren<QCheckBox *>())
        report(box, box->text(), box->sizeHint().width());
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        report(button, button->text(),
               QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12);
    for (const QGroupBox *group : window.findChildren<QGroupBox *>())
        report(group, group->title(),
               QFontMetrics(group->font()).horizontalAdvance(group->title()) + 24);
    // Controls that stick out of their parent are cut off too.
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        const QWidget *parent = child->parentWidget();
        if (parent && child->isVisibleTo(&window) && !parent->rect().contains(child->geometry()))
            clipped << QStringLiteral("%1 %2 lies outside its parent")
                           .arg(QString::fromLatin1(child->metaObject()->className()),
                                child->objectName());
    }
    return clipped;
}

// Writes the window's picture to $TOVEK_SCREENSHOT_DIR/<name>.png when that is set.
inline void SaveScreenshot(QWidget &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("TOVEK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace tovek::test
