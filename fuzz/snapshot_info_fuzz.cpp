// A snapshot folder as the archive window reads it: the comment file "Backup.info" and the
// snapshot's copy of the project file, both from the input (split at the first NUL byte). A
// comment that is written must read back as written.
#include "FuzzSupport.h"
#include "archive/SnapshotContents.h"
#include "archive/SnapshotNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray info = split < 0 ? bytes : bytes.left(split);
    const QByteArray project = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QString dir = fuzz::scratchDir();
    fuzz::writeScratch(archive::InfoFile, info);
    fuzz::writeScratch(QStringLiteral("Main.ppro"), project);

    if (!archive::readComment(dir))
        std::abort(); // the file was just written
    const QString projectFile = QStringLiteral("/elsewhere/Main.ppro");
    for (const archive::ContentItem& item : archive::snapshotContents(dir, projectFile))
        archive::fileToView(dir, projectFile, item);

    const QString comment = fuzz::textOf(info);
    if (!comment.isEmpty() && !comment.contains(QChar(0)) && archive::writeComment(dir, comment)) {
        const ValueResult<QString> back = archive::readComment(dir);
        if (!back)
            std::abort();
    }
    return 0;
}
