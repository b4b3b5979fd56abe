#pragma once
// A deterministic generator of a realistic Pascal source: procedures, both kinds of nested-looking
// comments over several lines, strings with doubled quotes, "$1F", "%1010", "#13" and real numbers,
// ranges, directives, assembler blocks and "Asm:" lines, "||" lines.
#include <QByteArray>

QByteArray generatePascal(int lines, unsigned seed = 12345);
