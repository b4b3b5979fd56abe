/*
 * Builds one "start" button per entry of kNetTools in two group boxes, indexed like the table.
 * ReadPaths runs on each show and after Setup; it resolves every tool's path and enables the
 * buttons that have one. StartTool passes the path to Start and closes the dialog. Start is empty
 * until the caller sets it, and RunSetup defaults to the network locations window.
 */
#include "tools/ui/TNetToolsDlg.h"

#include "kit/TIniEditor.h"
#include "tools/ToolLocations.h"
#include "tools/ui/TToolLocs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace utilities {

TNetToolsDlg::TNetToolsDlg(TIniEditor& ini, const QString& programDir, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_programDir(programDir)
{
    setObjectName(QStringLiteral("NetToolsDlg"));
    setWindowTitle(QStringLiteral("TCP/IP - UDP Tools"));
    auto* lay = new QVBoxLayout(this);
    // The grid is set at index 0 before its first use, so the loop depends on the group created
    // there.
    QGridLayout* grid = nullptr;
    for (int i = 0; i < kNetToolCount; ++i) {
        // The first five belong to the UDP stack, the last three to the TCP/IP stack.
        if (i == 0 || i == 5) {
            auto* group = new QGroupBox(i == 0 ? QStringLiteral("UDP stack") : QStringLiteral("TCP/IP stack"), this);
            grid = new QGridLayout(group);
            lay->addWidget(group);
        }
        // Each tool goes on a new row below the current group's existing rows.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QLatin1String(kNetTools[i].name), this), row, 0);
        auto* btn = new QPushButton(QStringLiteral("start"), this);
        btn->setObjectName(QStringLiteral("StartBtn%1").arg(i));
        btn->setAutoDefault(false);
        connect(btn, &QPushButton::clicked, this, [this, i] { StartTool(i); });
        grid->addWidget(btn, row, 1);
        m_start << btn;
    }
    auto* buttons = new QHBoxLayout;
    auto* setup = new QPushButton(QStringLiteral("Setup"), this);
    setup->setObjectName(QStringLiteral("SetupBtn"));
    setup->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, &TNetToolsDlg::SetupClick);
    auto* exit = new QPushButton(QStringLiteral("exit"), this);
    exit->setObjectName(QStringLiteral("ExitBtn"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(setup);
    buttons->addStretch();
    buttons->addWidget(exit);
    lay->addLayout(buttons);

    RunSetup = [this] {
        TNetToolLocs locs(m_ini, m_programDir, this);
        locs.exec();
    };
}

void TNetToolsDlg::ReadPaths()
{
    // Rebuilt from scratch so that m_paths[i] stays tool i after every reread.
    m_paths.clear();
    for (int i = 0; i < kNetToolCount; ++i) {
        // A tool at its default place counts as configured before the locations window ever
        // wrote that place into the settings.
        const QString path = resolveForLaunch(m_ini, m_programDir, QLatin1String(kNetTools[i].key),
                                              QLatin1String(kNetTools[i].defaultFile));
        m_paths << path;
        m_start[i]->setEnabled(!path.isEmpty());
    }
}

void TNetToolsDlg::StartTool(int tool)
{
    const QString path = m_paths.value(tool);
    // The file is checked again because it may have gone since ReadPaths ran. An out-of-range tool
    // also gives an empty path here.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (Start)
        Start(path, {}, QFileInfo(path).absolutePath());
    // The dialog closes after the launch attempt, whatever Start returns.
    accept();
}

void TNetToolsDlg::SetupClick()
{
    if (RunSetup)
        RunSetup();
    // Paths are reread so the buttons follow the locations saved in the setup window.
    ReadPaths();
}

void TNetToolsDlg::showEvent(QShowEvent* event)
{
    ReadPaths();
    QDialog::showEvent(event);
}

} // namespace utilities
