#pragma once
// Moving a file or folder to the user's desktop trash, and making sure it got there.
#include "kit/Result.h"
#include <QString>

namespace kit {

// Moves `path` to the trash. The trash folders are created when missing. Fails, saying why, when
// it could not go there; `path` is then where it was.
Result moveToTrash(const QString& path);

} // namespace kit
