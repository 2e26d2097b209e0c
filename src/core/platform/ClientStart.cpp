/*
 * Builds a run's session state at start and saves it at close. PrepareSession resets every session
 * part and unpacks any settings block joined onto the executable into its folder. It then reads
 * the global settings and the chosen profile from that folder. SaveOnClose writes both back into
 * the same folder.
 */
#include "core/platform/ClientStart.h"

#include "core/app/ProfileStore.h"
#include "core/app/SettingsBlock.h"
#include "core/protocol/Session.h"

#include <QDir>
#include <QFile>

namespace tovek {

namespace {

QString WithTrailingSeparator(const QString &folder)
{
    // Empty stays empty, so later paths become bare file names relative to the working directory.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

StartState PrepareSession(Session &session, const StartContext &context, Ui &ui)
{
    StartState state;

    // A fresh run: no login, no settings, the built-in server and profile values.
    session.login = LoginState{};
    session.config = ServerConfig{};
    session.profile = Profile{};
    session.global = GlobalSettings{};
    session.userIdOverride.clear();
    session.versionString = QString::fromLatin1(BuildSettings::VersionString);
    session.exeFolder = WithTrailingSeparator(context.exeFolder);
    const QString folder = session.exeFolder;

    // A joined settings block is written out before anything is read from the folder.
    const ExtractResult block = ExtractSettings(context.exePath, folder, ui);
    state.extracted = block.extracted;
    state.extractedNames = block.names;

    session.profile.PublicKey = QString::fromLatin1(BuildSettings::DefaultKey);
    session.profile.IV = QString::fromLatin1(BuildSettings::ParamIV);

    // A missing global settings file is first written with the defaults, then read back.
    if (!QFile::exists(folder + QString::fromLatin1(GlobalSettingsFileName)))
        SaveGlobalSettings(folder, session.global);
    LoadGlobalSettings(folder, session.global);

    const StartArgs &args = context.args;
    QString name = !args.profileName.isEmpty() ? args.profileName : session.global.LastUseWebHard;
    if (!args.userId.isEmpty())
        session.userIdOverride = args.userId;
    if (!args.serviceName.isEmpty())
        session.login.ServiceName = args.serviceName;
    if (name.isEmpty())
        name = QStringLiteral("tovek");

    session.global.LastUseWebHard = name;
    // The chosen name is written back at once, so the next start without arguments opens the same
    // profile.
    SaveGlobalSettings(folder, session.global);

    session.profile.ProfileName = name;
    session.profile.IniFileName = name + QStringLiteral(".ini");
    LoadProfile(folder, session.profile);
    // A user id from the command line wins over the one stored in the profile.
    if (!session.userIdOverride.isEmpty())
        session.profile.UserID = session.userIdOverride;

    // Joined settings live in memory for this run only; files the block did not write stay.
    if (state.extracted && state.extractedNames.contains(session.profile.IniFileName)) {
        // The profile is already loaded into memory, so removing its file here does not change
        // this run.
        state.profileFileRemoved = QFile::remove(folder + session.profile.IniFileName);
    }

    session.config.UTF8 = true;
    return state;
}

void SaveOnClose(Session &session)
{
    if (session.login.TestServerMode)
        return;
    Profile &profile = session.profile;
    if (!profile.ProfileName.isEmpty()) {
        session.global.LastUseWebHard = profile.ProfileName;
        // The ini name is rebuilt from the profile name, so a renamed profile saves under its new
        // name and becomes the last used one.
        profile.IniFileName = profile.ProfileName + QStringLiteral(".ini");
    }
    SaveProfile(session.exeFolder, profile, session.login.LoggedIn);
    SaveGlobalSettings(session.exeFolder, session.global);
}

} // namespace tovek
