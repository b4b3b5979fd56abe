// GUI tests start the main window on empty program folders; the question for a project that a
// real first start asks would wait for a user. A test that wants it turns it on again.
#include "shell/ui/ProjectSlots.h"

namespace {
const bool g_quietStart = [] {
    TProjectSlots::SetAskForProjectAtStart(false);
    return true;
}();
} // namespace
