#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;

namespace tovek {

class TfrmNewWebHard;

// Called after a new profile file was made, before the dialog closes with OtherProfile (150):
// the caller makes it the current profile (ProfileName, ini name, LoadProfile).
using NewProfileHandler = std::function<void(const QString &profileName)>;

// The profile list and "New" button shared by TfrmLogin and TfrmSetup: any change of the
// selection by the user closes the dialog with 150; filling the list by the caller does not.
class ProfileChoice final
{
public:
    ProfileChoice(QDialog &dialog, QComboBox &combo, TfrmNewWebHard &newWebHard);

    // Items in order; selected is compared exactly, no match leaves nothing selected.
    void Fill(const QStringList &names, const QString &selected);
    QStringList Names() const;
    QString Selected() const;

    // The "New" button: shows TfrmNewWebHard; on 100 hands the name to the handler,
    // puts it first in the list, selects it and closes the dialog with 150.
    void RunNewProfile();

    NewProfileHandler onNewProfile;

private:
    void SelectionChanged(int index);

    QDialog &dialog_;
    QComboBox &combo_;
    TfrmNewWebHard &newWebHard_;
    bool filling_ = false;
};

} // namespace tovek
