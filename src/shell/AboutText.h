#pragma once
// The text of "About": the program, its version and commit, and the program folder in use.
#include "kit/ProgramFolder.h"

#include <QString>

QString AboutText(const kit::ProgramFolderChoice& folder);
