#include "core/app/BindSettings.h"

#include "core/platform/SingleInstance.h"
#include "core/ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tovek {

namespace {

QString WithExeSuffix(const char *name)
{
#ifdef Q_OS_WIN
    return QString::fromLatin1(name) + QStringLiteral(".exe");
#else
    return QString::fromLatin1(name);
#endif
}

} // namespace

QString BinderFiles::Client()
{
    return WithExeSuffix("tovek");
}

QString BinderFiles::Ini()
{
    return QStringLiteral("tovek.ini");
}

QString BinderFiles::Output()
{
    return WithExeSuffix("tovek2");
}

BindOutcome BindSettingsFile(const QString &folder, Ui &ui, const BlockProgress &progress,
                             const std::function<void()> &pumpEvents, const QString &lockFolder)
{
    const QDir dir(folder);
    const QString client = dir.filePath(BinderFiles::Client());
    const QString ini = dir.filePath(BinderFiles::Ini());
    const QString output = dir.filePath(BinderFiles::Output());

    if (!QFileInfo(client).isFile()) {
        ui.ShowInfo(
            QStringLiteral("현재 폴더에 웹하드 원본 %1 가 없습니다.").arg(BinderFiles::Client()));
        return BindOutcome::MissingClient;
    }
    if (!QFileInfo(ini).isFile()) {
        ui.ShowInfo(QStringLiteral("현재 폴더에 %1 파일이 없습니다.").arg(BinderFiles::Ini()));
        return BindOutcome::MissingIni;
    }
    // Only a look at the client's lock: the binder never holds it while it works.
    if (SingleInstanceLock::IsHeldByOther(lockFolder)) {
        ui.ShowInfo(QStringLiteral("프로그램이 실행중입니다. 종료후 시도해 주십시요!\r\n"));
        return BindOutcome::ClientRunning;
    }
    if (HasSettingsBlock(client)) {
        ui.ShowInfo(QStringLiteral("%1 파일에 이미 %2 파일이 합쳐져 있습니다.")
                        .arg(BinderFiles::Client(), BinderFiles::Ini()));
        return BindOutcome::AlreadyBound;
    }

    TMaker maker;
    maker.sourcePath = client;
    maker.files = QStringList{ini};
    maker.outputPath = output;
    maker.progress = progress;
    maker.pumpEvents = pumpEvents;
    bool joined = maker.Make();
    // A full disk can cut the copy short without any write reporting it (Qt takes the short
    // write as done), so the output's size is checked against what was joined.
    const qint64 blockSize =
        4 + 4 + 4 + BinderFiles::Ini().toUtf8().size() + QFileInfo(ini).size() + 4 + 4 + 4;
    joined = joined && QFileInfo(output).size() == QFileInfo(client).size() + blockSize;
    if (joined) {
        // The copy must start like the original does.
        const QFileDevice::Permissions exec = QFileDevice::ExeOwner | QFileDevice::ExeUser;
        joined = QFile::setPermissions(output, QFile::permissions(client) | exec);
    }
    if (!joined) {
        QFile::remove(output);
        ui.ShowInfo(QStringLiteral("합치기가 실패 하였습니다!"));
        return BindOutcome::Failed;
    }
    ui.ShowInfo(QStringLiteral("합치기가 성공 했습니다!"));
    return BindOutcome::Joined;
}

} // namespace tovek
