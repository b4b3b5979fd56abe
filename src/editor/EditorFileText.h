#pragma once
// How an editor's text becomes a file and back. The editor holds UTF-8; a file is read as UTF-8
// when valid, else Latin-1 (every byte kept), and written in the encoding it was read in, with
// every line ended by CR LF.
#include "kit/Result.h"
#include "kit/TextCodec.h"
#include <QByteArray>
#include <QString>

namespace editor {

struct LoadedText {
    QByteArray utf8;   // what the editor shows, ready for one set-text call
    kit::TextEncoding encoding = kit::TextEncoding::Utf8;
};

// Files larger than this are refused rather than read into memory.
constexpr qint64 kMaxTextFileSize = qint64(512) * 1024 * 1024;

ValueResult<LoadedText> readTextFile(const QString& path);

// What must be appended to the editor's text before it is saved: when the last line contains
// "END" (any case) an empty line is added once, so that the next save adds nothing.
QByteArray endRuleSuffix(const QByteArray& doc);

// Every line of `doc` (ended by CR LF, LF or CR, or by the end of the text) followed by CR LF.
QByteArray toCrLfLines(const QByteArray& doc);

// The bytes written for the editor text `docUtf8`: CR LF lines in the file's encoding.
// `used` tells the encoding actually written (Latin-1 text that gained other characters becomes UTF-8).
QByteArray fileBytesForSave(const QByteArray& docUtf8, kit::TextEncoding encoding,
                            kit::TextEncoding* used = nullptr);

} // namespace editor
