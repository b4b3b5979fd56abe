#pragma once
// The colours the editor pages show: the stored options as they are, or, with the dark colour
// scheme on, carried over to a dark page (see editor/ColorScheme.h). The stored values never
// change, so switching the scheme off gives back exactly the colours that were set.
#include "shell/IdeOptions.h"

EditorOptions EditorLook(const EditorOptions& e);
