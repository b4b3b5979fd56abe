// pprog: the device programmer. Listens on the local socket "tProgMain"; new arguments arrive
// under key 0x2004B and bring the window to the front. A second start hands its arguments to
// the running programmer and ends.
//   pprog <project.ppro>
#include "CodePart.h"
#include "ToolProject.h"
#include "kit/ui/TAppMessenger.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The same name serves as the socket name and the window's object name.
const QString kServer = QStringLiteral("tProgMain");

QString describeJob(const QString& argumentText)
{
    // QProcess::splitCommand applies its own quoting rules to the joined text before the project
    // argument is picked out.
    const QStringList args = QProcess::splitCommand(argumentText);
    const ValueResult<tools::ProjectInfo> project = tools::loadProject(tools::parseArguments(args).project);
    if (!project)
        return QStringLiteral("Job \"%1\": %2").arg(argumentText, project.message);
    const ValueResult<tools::CodePart> code = tools::readCodePart(project->mainWithExtension(QStringLiteral("u")));
    quint32 bytes = 0;
    // Only the CODE section and sections whose names contain CONST count toward the bytes to
    // program.
    if (code)
        for (const tools::CodeSection& s : code->sections)
            if (s.name == QLatin1String("CODE") || s.name.contains(QLatin1String("CONST")))
                bytes += s.size;
    return QStringLiteral("%1 -> %2: %3").arg(project->projectName, project->cpuName,
                                              code ? QStringLiteral("%1 bytes to program").arg(bytes) : code.message);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Arguments are joined with single blanks and no quoting.
    const QString argumentText = app.arguments().mid(1).join(' ');

    TAppMessenger messenger;
    // When a programmer already listens, this start only passes on its arguments and ends with 0.
    if (messenger.ClassExists(kServer)) {
        messenger.SendToClass(kServer, argumentText.toUtf8(), TAppMessenger::KeyArguments, int(argumentText.toUtf8().size()));
        return 0;
    }

    QWidget window;
    window.setObjectName(kServer);
    window.setWindowTitle(QStringLiteral("Device Programmer"));
    auto* layout = new QVBoxLayout(&window);
    auto* status = new QLabel(&window);
    layout->addWidget(status);
    auto* jobs = new QListWidget(&window);
    layout->addWidget(jobs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QWidget::close);
    layout->addWidget(buttons);

    // Each job is added at the end, selected, and its raw argument text shown in the status line.
    auto addJob = [&](const QString& text) {
        jobs->addItem(describeJob(text));
        jobs->setCurrentRow(jobs->count() - 1);
        status->setText(QStringLiteral("Arguments: ") + text);
    };
    auto toFront = [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    };
    // Keys other than arguments, activate and close are ignored.
    QObject::connect(&messenger, &TAppMessenger::OnWindowMsg, &window, [&](quint32 key, const QByteArray& payload) {
        if (key == TAppMessenger::KeyArguments) {
            addJob(QString::fromUtf8(payload));
            toFront();
        } else if (key == TAppMessenger::KeyActivate) {
            toFront();
        } else if (key == TAppMessenger::KeyClose) {
            window.close();
        }
    });
    // A failure to listen is only shown; the window still opens for its own job.
    if (!messenger.Listen(kServer))
        status->setText(QStringLiteral("Cannot listen on \"%1\"").arg(kServer));
    // The first job comes from this start's own arguments, even when there are none.
    addJob(argumentText);
    window.resize(520, 300);
    window.show();
    return app.exec();
}
