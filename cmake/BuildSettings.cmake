# Every built-in value of the programs is one cache variable here; the reference server's
# configuration defaults to the same values so a fresh build talks to it out of the box.
set(TOVEK_DEFAULT_KEY "coral_fjord" CACHE STRING "Default parameter key (before a profile, test server)")
set(TOVEK_PARAM_IV "tulip_zest" CACHE STRING "Parameter IV of the AES mode")
set(TOVEK_STORAGE_KEY "KeepDrawerTag" CACHE STRING "Key of the values stored in profile files")
set(TOVEK_STORAGE_IV "CFG_SLOT_WORD" CACHE STRING "IV of the values stored in profile files")
set(TOVEK_ENC_VERIFY_WORD "WHCHECK" CACHE STRING "Verification word the server checks after decrypting")
set(TOVEK_CLIENT_ID_WORD "TOVEKID" CACHE STRING "Client identification word sent as wid")
set(TOVEK_TEST_SERVER_INI_URL "127.0.0.1:8080/webhard/quorvin.php" CACHE STRING "Test server settings address, no scheme")
set(TOVEK_TEST_SERVER_USER "admin" CACHE STRING "Test server user")
set(TOVEK_TEST_SERVER_PASSWORD "tv123" CACHE STRING "Test server password")
set(TOVEK_TEST_SERVER_BASE "http://127.0.0.1:8080/webhard/" CACHE STRING "Built-in URL_MAIN default")
set(TOVEK_UPDATE_CHECK_URL "" CACHE STRING "Update-check address; empty: no check")
set(TOVEK_PRODUCT_HOME_URL "" CACHE STRING "Product home page opened by the tool bar")
set(TOVEK_MAKER_HOME_URL "" CACHE STRING "Maker home page opened by the dialog banners")
set(TOVEK_RELEASE_PUBLIC_KEY "" CACHE STRING "Ed25519 release public key (PEM or hex); empty refuses every update")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettingsConfig.h.in
               ${CMAKE_BINARY_DIR}/generated/core/app/BuildSettingsConfig.h @ONLY)
