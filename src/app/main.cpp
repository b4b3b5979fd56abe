#include "build/HeadlessBuild.h"
#include "kit/ProgramFolder.h"
#include "kit/ui/MessageBox.h"
#include "lsp/StdioServer.h"
#include "shell/CommandLine.h"
#include "shell/HandOver.h"
#include "shell/SingleInstance.h"
#include "shell/ui/HandOverChannel.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TQuarnApplication.h"
#include "shell/ui/ToolIcons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <optional>

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The program folder for this run; the tools the IDE starts read the same control file.
kit::ProgramFolderChoice chooseProgramFolder()
{
    const kit::ProgramFolderChoice choice = kit::chooseProgramFolder();
    kit::useProgramFolder(choice);
    qputenv("QUARN_CONTROL_FILE", QFile::encodeName(QDir(choice.folder).filePath(kit::ControlFileName)));
    return choice;
}

// What a run without a window has to say about its program folder, on the terminal.
void reportOnTerminal(const kit::ProgramFolderChoice& folder, QTextStream& log)
{
    if (!folder.error.isEmpty())
        log << folder.error << Qt::endl;
    if (const QString notice = kit::copyRefreshNotice(folder.refresh, folder.folder); !notice.isEmpty())
        log << QString(notice).replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::flush;
}

// "--make", "--compile" or "--syntax": build without a window (and beside a running IDE).
int runHeadless(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream log(stderr);
    reportOnTerminal(chooseProgramFolder(), log);
    const build::HeadlessParse parsed = build::ParseHeadlessArguments(argumentsOf(argc, argv));
    QTextStream out(stdout);
    return build::RunHeadlessBuild(*parsed.request, out, log);
}

// --help, --version and mistakes: a line on the terminal and out.
std::optional<int> answerOnTerminal(const cli::Parsed& parsed)
{
    switch (parsed.action) {
    case cli::Action::Help:
        QTextStream(stdout) << cli::HelpText();
        return 0;
    case cli::Action::Version:
        QTextStream(stdout) << cli::VersionText() << Qt::endl;
        return 0;
    case cli::Action::Error:
        QTextStream(stderr) << parsed.error << Qt::endl;
        return int(build::HeadlessNotFound);
    default:
        return std::nullopt;
    }
}

// Waits until the window system shows the window and lets it draw itself (at most 2 s): the
// window stands on the screen before the workspace comes back. Keys typed meanwhile wait.
void drawOnceShown(QWidget& window)
{
    QTimer limit; // its expiry also wakes the wait below
    limit.setSingleShot(true);
    limit.start(2000);
    const auto shown = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (!shown() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int main(int argc, char* argv[])
{
    if (lsp::WantsLanguageServer(argc, argv)) {
        QCoreApplication app(argc, argv);
        QTextStream log(stderr);
        reportOnTerminal(chooseProgramFolder(), log);
        return lsp::RunStdioLanguageServer();
    }
    const cli::Parsed parsed = cli::Parse(argumentsOf(argc, argv));
    if (const std::optional<int> code = answerOnTerminal(parsed))
        return *code;
    if (parsed.action == cli::Action::Headless)
        return runHeadless(argc, argv);

    TQuarnApplication app(argc, argv);
    TSingleInstance guard;
    if (!guard.TryAcquire()) {
        // Files named (a project double-clicked in the file manager): the running copy opens them.
        const QStringList files = shell::FilesToHandOver(parsed.files, QDir::currentPath());
        if (!files.isEmpty() && shell::HandFilesTo(guard.ChannelPath(), files) == shell::HandOverResult::Taken)
            return 0;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("QUARN"), QStringLiteral("QUARN already running!"),
                        QMessageBox::Abort);
        box.exec();
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("QUARN"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quarn"));
    const kit::ProgramFolderChoice folder = chooseProgramFolder();
    InitIconTheme();

    TIdeMainForm w;
    shell::HandOverListener handOver;
    if (!handOver.Listen(guard.ChannelPath()))
        QTextStream(stderr) << "A second copy cannot hand files over: " << handOver.ErrorString() << Qt::endl;
    QObject::connect(&handOver, &shell::HandOverListener::filesHanded, &w, &TIdeMainForm::OpenHandedFiles);
    // Without a window manager "maximised" is only a wish: fill the screen ourselves.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    drawOnceShown(w);
    if (!folder.error.isEmpty())
        kit::messageBox(&w, QMessageBox::Warning, folder.error);
    if (const QString notice = kit::copyRefreshNotice(folder.refresh, folder.folder); !notice.isEmpty())
        kit::messageBox(&w, QMessageBox::Information, notice);
    w.LoadSettings(parsed.files);
    return app.exec();
}
