/*
 * Ties the serial monitor dock to the IDE. Both serial monitor commands call ShowMonitor(), which
 * builds the dock on first use. Programmer start and end suspend and resume its link, and opening
 * a project or changing the current slot offers the project's speed again.
 */
#include "serial/ui/TSerialController.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/TextCodec.h"
#include "serial/PortSetup.h"
#include "serial/ui/SerialLink.h"
#include "serial/ui/TSerialMonitor.h"

#include <QFile>

namespace serial {

namespace {
// A main file larger than this is no program source; its defines are not looked for.
constexpr qint64 kMaxMainFileBytes = 4 * 1024 * 1024;
} // namespace

TSerialController::TSerialController(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide)
{
    setObjectName(QStringLiteral("SerialController"));
    ide.onCommand(QLatin1String(commands::SerialMonitorItem), [this] { ShowMonitor(); });
    ide.onCommand(QLatin1String(commands::SerialMonitorBtn), [this] { ShowMonitor(); });
    host::IdeEvents& events = ide.events();
    // Before the monitor exists there is no port to lend, so the event is ignored.
    connect(&events, &host::IdeEvents::programmerStarted, this, [this] {
        if (m_monitor)
            m_monitor->link().suspend();
    });
    connect(&events, &host::IdeEvents::programmerEnded, this, [this] {
        if (m_monitor)
            m_monitor->link().resume();
    });
    auto followProject = [this] {
        if (m_monitor)
            m_monitor->setDefaultBaudRate(ProjectBaudRate());
    };
    connect(&events, &host::IdeEvents::projectOpened, this, followProject);
    connect(&events, &host::IdeEvents::currentSlotChanged, this, followProject);
}

int TSerialController::ProjectBaudRate() const
{
    const tProjRec& proj = m_ide.CurrentProj();
    if (!proj.IsLoaded() || proj.MainFile.isEmpty())
        return FallbackBaudRate;
    QFile file(proj.MainFile);
    // A missing, unreadable or oversized main file gives FallbackBaudRate, as does a project with
    // none.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMainFileBytes)
        return FallbackBaudRate;
    return DefaultBaudRate(kit::decodeText(file.readAll()).text);
}

void TSerialController::ShowMonitor()
{
    if (!m_monitor) {
        m_monitor = new TSerialMonitor(m_ide.window());
        m_ide.window()->addDockWidget(Qt::BottomDockWidgetArea, m_monitor);
        m_monitor->setDefaultBaudRate(ProjectBaudRate());
    } else {
        // Later calls only refresh the port list; the speed box is not reset.
        m_monitor->refreshPorts();
    }
    m_monitor->show();
    m_monitor->raise();
    m_monitor->takeFocus();
}

} // namespace serial
