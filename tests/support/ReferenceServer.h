#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tovek::test {

// Starts the reference storage server (server/run) on a free loopback port with a fresh data
// folder, and stops it with all its processes when destroyed.
//
// Seeded accounts (every fresh data folder):
//   admin / tv123   grade 10, unlimited quota (0)
//   user1 / pass1   grade 0, quota 10 MiB (10485760 bytes)
//
// Configuration keys for SetConfig (DATA/config.json, read at every request, so a running
// server switches at once). "true"/"false" are stored as booleans, whole numbers as numbers,
// anything else as text:
//   enc_key            parameter key of both cipher modes            (coral_fjord)
//   param_iv           IV of the AES mode                            (tulip_zest)
//   verify_word        expected enc_verify                           (WHCHECK)
//   client_id_word     expected wid of the settings/update scripts   (TOVEKID)
//   utf8               true: names travel in UTF-8; false: CP949     (true)
//   trans_method       TRANS_METHOD answered by the settings script  (POST)
//   url_main           URL_MAIN; empty: http://<request host>/webhard/
//   settings_script    name of the settings script                   (quorvin.php)
//   update_script      name of the update-check script               (version_check.php)
//   url_get_folder_list, url_get_file_list, url_get_child_list, url_file_post, url_wh_order,
//   url_file_download  script names (get_folder_list.php, get_file_list.php,
//                      get_child_list.php, file_post.php, wh_order.php, download.php)
//   aes_available      false: AES requests answer ###_NOT_INSTALL_MCRYPT_###   (true)
//   self_enc_allowed   false: self-mode requests answer ###_INSTALL_MCRYPT_### (true)
//   db_fail            true: commands answer ###_DB_CONNECT_FAIL_###            (false)
//   db_path            database file; a path that does not exist also fails   (DATA/tovek.sqlite)
//   storage_dir        file storage; a path that cannot be created answers
//                      ###_UPLOAD_FOLDER_MAKE_FAIL_###, one that cannot be written
//                      ###_NO_WRITE_PRIVILEGES_### (e.g. "/proc/x/y" and "/proc")  (DATA/storage)
//   per_file_limit     per-file upload limit in bytes                (2147483647)
//   disk_reserve       bytes that must stay free; more than the disk has answers
//                      uploads with ###_NOT_ENOUGH_DISK_SPACE_###   (0)
//   version_no, version_string, update_url   answers of the update-check script (11, 1.1.1, "")
class ReferenceServer
{
public:
    struct Options {
        bool fpm = false;   // nginx + php-fpm instead of PHP's built-in server
        int workers = 4;
    };

    ReferenceServer() = default;
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    // false with a message in lastError() when the server cannot be started.
    bool Start(const Options &o);
    bool Start() { return Start(Options{}); }
    void Stop();
    bool IsRunning() const;

    int Port() const { return port; }
    QString IniUrl() const;    // "127.0.0.1:PORT/webhard/quorvin.php", no scheme (as profiles store it)
    QString BaseUrl() const;   // "http://127.0.0.1:PORT/webhard/"
    QString DataDir() const;   // DATA: config.json, tovek.sqlite, storage/, server.log

    bool SetConfig(const QString &key, const QString &value);

    // Direct seeding of the data folder; each returns the new id, or -1 (see lastError()).
    int AddUser(const QString &id, const QString &password, int grade = 0, qint64 quotaBytes = 0,
                bool blocked = false);
    int AddFolder(const QString &userId, const QString &path);   // "a/b": created as needed
    int AddFile(const QString &userId, const QString &folderPath, const QString &name,
                const QByteArray &content);

    QString lastError() const { return error; }

private:
    bool StartOnce(const Options &o);
    bool WaitUntilAnswering();
    int Seed(const QStringList &args);

    std::unique_ptr<QTemporaryDir> dataDir;
    std::unique_ptr<QProcess> process;
    int port = 0;
    QString error;
};

} // namespace tovek::test
