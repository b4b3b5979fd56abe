#pragma once
// The files a successful compilation leaves for the IDE and the companion tools.
#include "Compilation.h"

#include <QByteArray>

namespace pc {

QByteArray symbolFileText(Compilation& c);   // main file + ".u"
QByteArray listingText(Compilation& c);      // main file + ".asm"
QStringList listingHeader(Compilation& c);    // the lines before the code body
inline int listingHeaderLines(Compilation& c) { return int(listingHeader(c).size()); }
QByteArray enumerationText(Compilation& c);  // main file + ".enu"
QByteArray reportText(Compilation& c);       // main file + ".rept"
QByteArray symbolTableText(Compilation& c);  // project file + ".sym"
QByteArray descriptionText(Compilation& c);  // project file + ".pdpro"
// Text of a compiled unit before packing: "|||" information lines, then the interface part.
QByteArray unitText(Compilation& c, const Unit& unit);

} // namespace pc
