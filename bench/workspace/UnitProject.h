#pragma once
// A generated project of many units: a main program that uses every unit, and units of about the
// given number of lines, each with its interface, routines, variables and a start block, written
// in the Pascal the stand-in compiler reads.
#include <QByteArray>
#include <QString>

struct UnitProjectShape {
    int units = 99;
    int linesPerUnit = 300;
    int unitsWithErrors = 0; // the first ones get a statement with an undeclared name each
};

QByteArray generateUnit(int number, const UnitProjectShape& shape);
QByteArray generateMainProgram(const UnitProjectShape& shape);
QString unitName(int number); // "U001"
