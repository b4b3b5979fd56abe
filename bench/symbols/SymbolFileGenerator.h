#pragma once
// Writes symbol files of a given size with the mix a large project produces: up to 100 units
// with interface and private parts, types used before they are declared, records, arrays,
// enumerations, routines with comments and locals, ROM constants with "SYM" records, sections,
// and long LINE tables with FUNC addresses.
#include <QByteArray>

// `definitionPercent`: the share of the lines spent on declarations (the rest are LINE tables).
QByteArray generateSymbolFile(qint64 targetLines, int definitionPercent = 40);
// Declaration records (TYPE, VAR, CONST, FIELD, routines and their locals) in a symbol file.
qint64 countDeclarations(const QByteArray& symbolFile);
