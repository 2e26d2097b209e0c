#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The settings block joined onto the client executable:
// exe | count | entries (size, name length, name, content)... | block length | tail | tail length | signature
namespace tovek {

class Ui;

inline constexpr quint32 SettingsBlockSignature = 0x3D6B222E;

// Progress of a copy: (bytes done, bytes in all).
using BlockProgress = std::function<void(qint64 done, qint64 total)>;

// Whether the file ends in the signature; an empty path means the running executable.
bool HasSettingsBlock(const QString &path = QString());

struct ExtractResult {
    bool extracted = false;  // a block was found and written out completely
    bool failed = false;     // a broken block or an unwritable file; the error box was shown
    QStringList names;       // bare file names written into the destination folder
};

// Writes the joined files of exePath into destFolder. A broken block shows the error box
// "Error extracting files" ("SE error") through ui; files written before the fault stay.
ExtractResult ExtractSettings(const QString &exePath, const QString &destFolder, Ui &ui,
                              const BlockProgress &progress = {});

// The block writer: output = source + block holding files. Refuses names with a folder part.
class TMaker
{
public:
    QString sourcePath;
    QStringList files;
    QString outputPath;
    QByteArray tail;
    BlockProgress progress;
    std::function<void()> pumpEvents;

    bool Make();
    QString lastError;  // what went wrong, for tools that print it
};

} // namespace tovek
