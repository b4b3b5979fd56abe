#include "shell/ui/ProgramIcon.h"

// The resource lives in a static library: it must be registered by name before first use.
static void registerIconResource() { Q_INIT_RESOURCE(quarn_icon); }

QIcon ProgramIcon()
{
    static const bool registered = (registerIconResource(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/quarn/quarn.svg"));
}
