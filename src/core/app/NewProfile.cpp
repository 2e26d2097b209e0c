/*
 * Checks a typed profile name in turn and returns at the first failure, carrying the message to
 * show; a file is created only for a name that is non-empty, passes IsValidName and is not taken.
 * Taken names come from ListProfileNames, so only ini files that already hold a PublicKey count.
 */
#include "core/app/NewProfile.h"

#include "core/app/ProfileStore.h"
#include "core/text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace tovek {

NewProfileResult CreateNewProfile(const QString &folder, const QString &typed)
{
    const QString name = TrimText(typed);
    NewProfileResult result;
    result.name = name.toLower();
    if (name.isEmpty()) {
        result.status = NewProfileStatus::Empty;
        result.message = QStringLiteral("웹하드 아이디를 입력해 주십시요!");
        return result;
    }
    if (!IsValidName(name)) {
        result.status = NewProfileStatus::InvalidName;
        result.message = QStringLiteral("사용할수 없는 아이디입니다.");
        return result;
    }
    // Both sides are compared in lower case, so "Work" is refused when work.ini exists.
    for (const QString &existing : ListProfileNames(folder)) {
        if (existing.toLower() == result.name) {
            result.status = NewProfileStatus::Exists;
            result.message = QStringLiteral("존재하는 아이디 입니다. 다시 입력해 주십시요!");
            return result;
        }
    }
    const QString fileName = result.name + QStringLiteral(".ini");
    const bool made = CreateProfileFile(folder, fileName);
    // Success needs both a reported save and the file being found afterwards under its lower-case
    // name.
    if (made && QFileInfo::exists(QDir(folder).filePath(fileName))) {
        result.status = NewProfileStatus::Created;
        return result;
    }
    result.status = NewProfileStatus::CreateFailed;
    result.message =
        QStringLiteral("알수없는 이유로 생성에 실패 하였습니다.\r\n다른 이름을 사용해 주십시요!");
    return result;
}

} // namespace tovek
