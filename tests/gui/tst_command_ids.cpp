// Every command id subsystems use names a control the main window creates: a misspelt or
// renamed one would leave a button or menu entry that silently does nothing.
#include "commands/CommandIds.h"
#include "shell/ui/TIdeMainForm.h"

#include <QtTest>

class TstCommandIds : public QObject {
    Q_OBJECT
private slots:
    void eachIdNamesAControlOfTheMainWindow()
    {
        TIdeMainForm form;
        for (const char* id : commands::kAll) {
            const QString name = QLatin1String(id);
            QVERIFY2(form.action(name) || form.toolButton(name) || form.menu(name), id);
        }
    }
};

QTEST_MAIN(TstCommandIds)
#include "tst_command_ids.moc"
