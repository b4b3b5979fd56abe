#include "build/HeadlessBuild.h"
#include "kit/ui/MessageBox.h"
#include "lsp/StdioServer.h"
#include "shell/SingleInstance.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TQuarnApplication.h"
#include "shell/ui/ToolIcons.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTextStream>
#include <cstdio>

namespace {

// "--make", "--compile" or "--syntax": build without a window (and beside a running IDE).
std::optional<int> runHeadless(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const build::HeadlessParse parsed = build::ParseHeadlessArguments(arguments);
    if (!parsed.request)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream log(stderr);
    if (!parsed.error.isEmpty()) {
        log << parsed.error << Qt::endl;
        return int(build::HeadlessNotFound);
    }
    return build::RunHeadlessBuild(*parsed.request, out, log);
}

} // namespace

int main(int argc, char* argv[])
{
    if (lsp::WantsLanguageServer(argc, argv)) {
        QCoreApplication app(argc, argv);
        return lsp::RunStdioLanguageServer();
    }
    if (const std::optional<int> code = runHeadless(argc, argv))
        return *code;
    TQuarnApplication app(argc, argv);
    TSingleInstance guard;
    if (!guard.TryAcquire()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("QUARN"), QStringLiteral("QUARN already running!"),
                        QMessageBox::Abort);
        box.exec();
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("QUARN"));
    InitIconTheme();

    TIdeMainForm w;
    // Without a window manager "maximised" is only a wish: fill the screen ourselves.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    w.LoadSettings(app.arguments().mid(1));
    return app.exec();
}
