// psim: the simulator (and, with -D, the debugger). Shows what it was started for and what the
// last build left, and stays until the user closes it.
//   psim <project.ppro> [-D]
#include "CodePart.h"
#include "ToolProject.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

// Opens a read-only window that describes a simulator or debugger start: the raw arguments, the
// project they name, and what the compiled symbol file of its main file holds. When a step fails,
// its message goes into the text in place of the details that would follow it, so the window opens
// in every case. It stays until the user closes it, and the exit code is the event loop's.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList raw = app.arguments().mid(1);
    const tools::ToolArguments args = tools::parseArguments(raw);
    // Only the presence of the D option separates the two roles. It picks the label and the window
    // title and nothing else.
    const QString role = args.has(QStringLiteral("D")) ? QStringLiteral("Debugger") : QStringLiteral("Simulator");

    QStringList info;
    info << QStringLiteral("Arguments: ") + raw.join(' ');
    const tools::ValueResult<tools::ProjectInfo> project = tools::loadProject(args.project);
    if (!project) {
        info << project.message;
    } else {
        info << QStringLiteral("Project:   ") + project->projectFile << QStringLiteral("Main file: ") + project->mainFile
             << QStringLiteral("Processor: ") + project->cpuName;
        // The symbol file is the project's main file with the extension "u".
        const tools::ValueResult<tools::CodePart> code = tools::readCodePart(project->mainWithExtension(QStringLiteral("u")));
        if (!code) {
            info << code.message;
        } else {
            // Addresses print as "$" and six zero-padded hex digits, so a section starting at
            // 0x400 reads "$000400".
            for (const tools::CodeSection& s : code->sections)
                info << QStringLiteral("Section %1: $%2, %3 bytes").arg(s.name).arg(s.start, 6, 16, QChar('0')).arg(s.size);
            info << QStringLiteral("Routines:  %1").arg(code->funcs.size());
            for (const tools::CodeFunc& f : code->funcs)
                info << QStringLiteral("  %1.%2 at $%3").arg(f.unit, f.name).arg(f.start, 6, 16, QChar('0'));
        }
    }

    QWidget window;
    window.setWindowTitle(role + (project ? QStringLiteral(" - ") + project->projectName : QString()));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(role + QStringLiteral(" ready"), &window));
    auto* text = new QPlainTextEdit(&window);
    text->setReadOnly(true);
    text->setPlainText(info.join('\n'));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QWidget::close);
    layout->addWidget(buttons);
    window.resize(560, 360);
    window.show();
    return app.exec();
}
