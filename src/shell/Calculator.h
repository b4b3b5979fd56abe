#pragma once
// The calculator program: the one named in the settings when it can be found, else the first
// common desktop calculator on PATH. Empty when there is none.
#include <QString>

QString FindCalculator(const QString& setting);
