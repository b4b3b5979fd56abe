// Times what the IDE does after a build: from the compiler's exit to the error list, the error
// marks and the trees brought up to date, against the compiler's own run time (from its start to
// its exit, seen by the IDE), in the same run:
//   bench_buildtrip PROGDIR ROUNDS
// PROGDIR is a program folder whose workspace reopens a project (bench_workspace unitproject).
// The real main window is started on it and "Make" is run ROUNDS times (after one warm-up); each
// round prints "compiler_ms X after_exit_ms Y", where the IDE's part ends with the last work done
// before its event loop has stayed idle for 100 ms.
#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "build/ToolProcesses.h"
#include "kit/Paths.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h> // counts only the IDE's part under valgrind --tool=callgrind
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

QElapsedTimer clock_;
double nowMs() { return double(clock_.nsecsElapsed()) / 1e6; }

// Runs the event loop until it has stayed asleep for 100 ms; returns when it last went to sleep.
// Nothing of the benchmark's own may wake the loop periodically meanwhile, or it never settles.
double settle()
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QEventLoop loop;
    double asleepSince = nowMs();
    double settled = -1;
    QTimer limit; // wakes the loop when nothing else does
    limit.setSingleShot(true);
    limit.start(20000);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] { asleepSince = nowMs(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &loop, [&] {
        if (settled < 0 && nowMs() - asleepSince >= 100) {
            settled = asleepSince;
            loop.quit();
        }
    });
    loop.exec();
    if (settled < 0)
        std::fprintf(stderr, "the event loop did not stay idle for 100 ms within 20 s\n");
    return settled >= 0 ? settled : asleepSince;
}

// A message box ("errors found", a question) would wait for a user: it is closed as soon as it is
// shown, and its text goes to the log.
class BoxCloser : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                std::fprintf(stderr, "box: %s\n", qPrintable(box->text()));
                QTimer::singleShot(0, box, [box] { box->close(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) {
        std::fprintf(stderr, "usage: %s PROGDIR ROUNDS\n", argv[0]);
        return 2;
    }
    kit::setProgramDirForTesting(a[1]);
    qputenv("QUARN_CONTROL_FILE", QFile::encodeName(QDir(a[1]).filePath(QStringLiteral("Pelmor.Ctrl"))));
    const int rounds = a[2].toInt();
    clock_.start();
    BoxCloser boxes;
    app.installEventFilter(&boxes);

    TIdeMainForm window;
    window.resize(1400, 900);
    window.show();
    window.LoadSettings({});
    build::TBuildSubsystem* building = window.subsystems().build;
    if (!building || !window.CurrentProj().IsLoaded()) {
        std::fprintf(stderr, "no project was reopened from %s\n", qPrintable(a[1]));
        return 1;
    }
    build::TBuildController* controller = building->Controller();
    double started = -1, exited = -1;
    QObject::connect(controller, &build::TBuildController::toolStarted, [&](int index, const QString&) {
        started = nowMs();
        if (QProcess* p = controller->processes()->entry(index).process)
            QObject::connect(p, &QProcess::finished, [&] {
                exited = nowMs();
                // With --collect-atstart=no, callgrind counts from here to the end of settle().
                CALLGRIND_TOGGLE_COLLECT;
            });
    });
    settle();
    for (int round = 0; round <= rounds; ++round) {
        started = exited = -1;
        controller->MakeBtnClick();
        const double done = settle();
        CALLGRIND_TOGGLE_COLLECT;
        if (started < 0 || exited < 0) {
            std::fprintf(stderr, "round %d: the compiler did not run\n", round);
            return 1;
        }
        std::printf("%d compiler_ms %.2f\n%d after_exit_ms %.2f\n", round, exited - started, round, done - exited);
        std::fflush(stdout);
    }
    return 0;
}
