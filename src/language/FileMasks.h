#pragma once
// The control file's file masks and comment delimiters as "Define Syntax and File Masks" edits them.
#include <QChar>
#include <QString>
#include <array>

namespace language {

constexpr int FileMaskFields = 10;  // Desc1, Mask1, ... Desc5, Mask5
constexpr int MaxDescLength = 32;
constexpr int MaxMaskLength = 50;
using FileMaskFieldArray = std::array<QString, FileMaskFields>;

// Splits at "|": each field trimmed; the last (Mask5) takes everything after the ninth "|"
// unchanged; missing fields are empty.
FileMaskFieldArray splitFileMasks(const QString& masks);
// Joins the fields with "|", stopping before the first empty field.
QString joinFileMasks(const FileMaskFieldArray& fields);

// A delimiter's code as shown when the dialog opens: decimal, "000" for no delimiter.
QString delimiterCodeText(const QString& delimiter);
// A delimiter's code after typing it: three digits ("032"), "000" for no delimiter.
QString delimiterCodeDigits(const QString& delimiter);
// The delimiter for a typed code: above 255 gives 255, anything that does not convert gives 0.
QChar delimiterFromCode(const QString& code);

} // namespace language
