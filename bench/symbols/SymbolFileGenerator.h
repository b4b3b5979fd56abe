#pragma once
// Writes symbol files of a given size with the mix a large project produces: up to 100 units
// with interface and private parts, types used before they are declared, records, arrays,
// enumerations, routines with comments and locals, ROM constants with "SYM" records, sections,
// and long LINE tables with FUNC addresses.
#include <QByteArray>

QByteArray generateSymbolFile(qint64 targetLines);
