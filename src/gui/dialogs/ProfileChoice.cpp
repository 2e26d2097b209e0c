/*
 * Keeps a profile combo box in step with its dialog. A selection the user changes closes the
 * dialog with OtherProfile. The filling_ flag mutes that signal while Fill or RunNewProfile
 * changes the list itself.
 */
#include "gui/dialogs/ProfileChoice.h"

#include "gui/dialogs/DialogResults.h"
#include "gui/dialogs/TfrmNewWebHard.h"

#include <QComboBox>
#include <QDialog>

namespace tovek {

ProfileChoice::ProfileChoice(QDialog &dialog, QComboBox &combo, TfrmNewWebHard &newWebHard)
    : dialog_(dialog), combo_(combo), newWebHard_(newWebHard)
{
    QObject::connect(&combo_, &QComboBox::currentIndexChanged, &dialog_,
                     [this](int index) { SelectionChanged(index); });
}

void ProfileChoice::Fill(const QStringList &names, const QString &selected)
{
    filling_ = true;
    combo_.clear();
    combo_.addItems(names);
    // indexOf gives -1 for no exact match, and index -1 leaves nothing selected; for example,
    // names {"a","b"} with selected "c".
    combo_.setCurrentIndex(names.indexOf(selected));
    filling_ = false;
}

QStringList ProfileChoice::Names() const
{
    QStringList names;
    for (int i = 0; i < combo_.count(); ++i)
        names << combo_.itemText(i);
    return names;
}

QString ProfileChoice::Selected() const
{
    // With nothing selected the result is an empty string rather than any leftover text.
    return combo_.currentIndex() < 0 ? QString() : combo_.currentText();
}

void ProfileChoice::RunNewProfile()
{
    // Any other result, such as 50, leaves the list and the dialog as they were.
    if (newWebHard_.exec() != DialogResult::Accept)
        return;
    const QString name = newWebHard_.ProfileName();
    // The handler runs before the insertion and the closing, so the caller's profile is already
    // current when exec returns 150.
    if (onNewProfile)
        onNewProfile(name);
    filling_ = true;
    combo_.insertItem(0, name);
    combo_.setCurrentIndex(0);
    filling_ = false;
    dialog_.done(DialogResult::OtherProfile);
}

void ProfileChoice::SelectionChanged(int index)
{
    // Index -1 comes from clear() or from an empty list and never closes the dialog.
    if (filling_ || index < 0)
        return;
    dialog_.done(DialogResult::OtherProfile);
}

} // namespace tovek
