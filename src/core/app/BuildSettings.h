#pragma once

#include "core/app/BuildSettingsConfig.h"

// Built-in values of the programs, one place each; overridden through CMake cache variables.
namespace tovek::BuildSettings {

inline constexpr const char *DefaultKey = TOVEK_CFG_DEFAULT_KEY;
inline constexpr const char *ParamIV = TOVEK_CFG_PARAM_IV;
inline constexpr const char *StorageKey = TOVEK_CFG_STORAGE_KEY;
inline constexpr const char *StorageIV = TOVEK_CFG_STORAGE_IV;
inline constexpr const char *EncVerifyWord = TOVEK_CFG_ENC_VERIFY_WORD;
inline constexpr const char *ClientIdWord = TOVEK_CFG_CLIENT_ID_WORD;
inline constexpr const char *TestServerIniUrl = TOVEK_CFG_TEST_SERVER_INI_URL;
inline constexpr const char *TestServerUser = TOVEK_CFG_TEST_SERVER_USER;
inline constexpr const char *TestServerPassword = TOVEK_CFG_TEST_SERVER_PASSWORD;
inline constexpr const char *TestServerBase = TOVEK_CFG_TEST_SERVER_BASE;
inline constexpr const char *UpdateCheckUrl = TOVEK_CFG_UPDATE_CHECK_URL;
inline constexpr const char *ProductHomeUrl = TOVEK_CFG_PRODUCT_HOME_URL;
inline constexpr const char *MakerHomeUrl = TOVEK_CFG_MAKER_HOME_URL;
inline constexpr const char *ReleasePublicKey = TOVEK_CFG_RELEASE_PUBLIC_KEY;

// Version of the program as shown in the caption and compared by the update check.
inline constexpr const char *VersionString = "1.1.1";

} // namespace tovek::BuildSettings
