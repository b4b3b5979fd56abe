#pragma once
// How an editor's text becomes a file and back. The editor holds UTF-8; a file is read as UTF-8
// when valid, else Latin-1 (every byte kept), and written in the encoding it was read in, with
// every line ended as the file's lines were (CR LF or LF; the majority when they were mixed).
#include "kit/Result.h"
#include "kit/TextCodec.h"
#include <QByteArray>
#include <QString>

namespace editor {

enum class LineEnd { CrLf, Lf };

struct LoadedText {
    QByteArray utf8;   // what the editor shows, ready for one set-text call
    kit::TextEncoding encoding = kit::TextEncoding::Utf8;
    LineEnd lineEnd = LineEnd::CrLf;
};

// The line ends most lines of `bytes` have ("\r\n" against a lone "\n"); `fallback` when there
// are none or as many of each.
LineEnd detectLineEnd(const QByteArray& bytes, LineEnd fallback);
inline QByteArray lineBreak(LineEnd end) { return end == LineEnd::Lf ? QByteArray("\n") : QByteArray("\r\n"); }

// Files larger than this are refused rather than read into memory.
constexpr qint64 kMaxTextFileSize = qint64(512) * 1024 * 1024;

// `newFileLineEnd` is taken for a file without line ends.
ValueResult<LoadedText> readTextFile(const QString& path, LineEnd newFileLineEnd = LineEnd::CrLf);

// What must be appended to the editor's text before it is saved: when the last line contains
// "END" (any case) an empty line is added once, so that the next save adds nothing.
QByteArray endRuleSuffix(const QByteArray& doc, LineEnd end = LineEnd::CrLf);

// Every line of `doc` (ended by CR LF, LF or CR, or by the end of the text) followed by `end`.
QByteArray toLines(const QByteArray& doc, LineEnd end);
inline QByteArray toCrLfLines(const QByteArray& doc) { return toLines(doc, LineEnd::CrLf); }

// The bytes written for the editor text `docUtf8`: lines ended by `end` in the file's encoding.
// `used` tells the encoding actually written (Latin-1 text that gained other characters becomes UTF-8).
QByteArray fileBytesForSave(const QByteArray& docUtf8, kit::TextEncoding encoding, kit::TextEncoding* used = nullptr,
                            LineEnd end = LineEnd::CrLf);

} // namespace editor
