// pprog: the device programmer. Listens on the local socket "tProgMain"; new arguments arrive
// under key 0x2004B and bring the window to the front. A second start hands its arguments to
// the running programmer and ends. Every job taken is also written to the standard output, one
// line each. QUARN_PROGRAMMER_SOCKET names another socket (tests run beside a real programmer).
//   pprog <project.ppro>
#include "CodePart.h"
#include "ProgrammerLink.h"
#include "ToolProject.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString serverName()
{
    const QString name = qEnvironmentVariable("QUARN_PROGRAMMER_SOCKET");
    return name.isEmpty() ? QStringLiteral("tProgMain") : name;
}

QString describeJob(const QStringList& args)
{
    const tools::ValueResult<tools::ProjectInfo> project = tools::loadProject(tools::parseArguments(args).project);
    if (!project)
        return QStringLiteral("Job \"%1\": %2").arg(QString::fromUtf8(tools::encodeArguments(args)), project.message);
    const tools::ValueResult<tools::CodePart> code = tools::readCodePart(project->mainWithExtension(QStringLiteral("u")));
    quint32 bytes = 0;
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
    const QStringList arguments = app.arguments().mid(1);
    const QString server = serverName();

    const int timeoutMs = 2000; // the running programmer may be busy with a job
    if (tools::receiverListens(server, timeoutMs))
        return tools::sendMessage(server, tools::kKeyArguments, tools::encodeArguments(arguments), timeoutMs) ? 0 : 1;

    QWidget window;
    window.setObjectName(server);
    window.setWindowTitle(QStringLiteral("Device Programmer"));
    auto* layout = new QVBoxLayout(&window);
    auto* status = new QLabel(&window);
    layout->addWidget(status);
    auto* jobs = new QListWidget(&window);
    layout->addWidget(jobs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QWidget::close);
    layout->addWidget(buttons);

    QTextStream out(stdout);
    auto addJob = [&](const QStringList& args) {
        const QString job = describeJob(args);
        jobs->addItem(job);
        jobs->setCurrentRow(jobs->count() - 1);
        status->setText(QStringLiteral("Arguments: ") + QString::fromUtf8(tools::encodeArguments(args)));
        out << job << Qt::endl;
    };
    auto toFront = [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    };
    tools::ProgrammerListener listener;
    QObject::connect(&listener, &tools::ProgrammerListener::received, &window, [&](quint32 key, const QByteArray& payload) {
        if (key == tools::kKeyArguments) {
            addJob(tools::decodeArguments(payload));
            toFront();
        } else if (key == tools::kKeyActivate) {
            toFront();
        } else if (key == tools::kKeyClose) {
            window.close();
        }
    });
    if (!listener.listen(server))
        status->setText(QStringLiteral("Cannot listen on \"%1\"").arg(server));
    addJob(arguments);
    window.resize(520, 300);
    window.show();
    return app.exec();
}
