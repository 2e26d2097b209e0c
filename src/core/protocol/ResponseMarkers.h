#pragma once

// Texts the server puts into its answers. Found by substring search anywhere in the
// answer, except SEP, which is a whole line of a list answer.
namespace tovek::Markers {

inline constexpr const char *Ok = "###_OK_###";
inline constexpr const char *Exist = "###_EXIST_###";
inline constexpr const char *Sep = "###_SEP_###";
inline constexpr const char *FileDirExist = "FILE_DIR_EXIST";
inline constexpr const char *FileAlreadyExist = "FILE_ALEADY_EXIST";
inline constexpr const char *NotEnoughDiskSpace = "###_NOT_ENOUGH_DISK_SPACE_###";
inline constexpr const char *NotEnoughSpace = "###_NOT_ENOUGH_SPACE_###";
inline constexpr const char *FileUploadFail = "###_FILE_UPLOAD_FAIL_###";

// Server and login errors, looked for after every command (CheckServerError).
inline constexpr const char *NotInstallMcrypt = "###_NOT_INSTALL_MCRYPT_###";
inline constexpr const char *InstallMcrypt = "###_INSTALL_MCRYPT_###";
inline constexpr const char *DbConnectFail = "###_DB_CONNECT_FAIL_###";
inline constexpr const char *EncVerifyFail = "###_ENC_VERIFY_FAIL_###";
inline constexpr const char *UserPassDifferent = "###_USER_PASS_DIFFERENT_###";
inline constexpr const char *UserNotExist = "###_USER_NOT_EXIST_###";
inline constexpr const char *UserNotPermission = "###_USER_NOT_PERMISSIONT_###";
inline constexpr const char *UploadFolderMakeFail = "###_UPLOAD_FOLDER_MAKE_FAIL_###";
inline constexpr const char *NoWritePrivileges = "###_NO_WRITE_PRIVILEGES_###";

} // namespace tovek::Markers
