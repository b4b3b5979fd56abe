#pragma once
// The real main window on a scratch program folder with one editor page open ("Page.pas"), for
// tests that close the program and start it again on the same folder, as a user does.
#include "SampleSlot.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "shell/ui/TIdeMainForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace testsupport {

struct RestartableWindow {
    QTemporaryDir dir;
    std::unique_ptr<TIdeMainForm> form;

    // Makes the program folder the program's and writes the page; false when that failed.
    bool prepare(const QByteArray& pageText)
    {
        if (!dir.isValid())
            return false;
        kit::setProgramDirForTesting(dir.path());
        QFile page(pagePath());
        return page.open(QIODevice::WriteOnly) && page.write(pageText) == pageText.size();
    }
    QString pagePath() const { return dir.filePath(QStringLiteral("Page.pas")); }
    // Starts the program on the folder, shown, with the page open; false when the page did not open.
    bool start()
    {
        form = std::make_unique<TIdeMainForm>();
        form->LoadSettings({});
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        if (!openSamplePage(*form, pagePath()))
            return false;
        form->UpdateButtons();
        return true;
    }
    // Closes the program unless the test did (it writes its settings) and starts it again.
    bool restart()
    {
        if (form->isVisible())
            form->close();
        form.reset();
        return start();
    }
    TIniEditor file(const QString& name = QStringLiteral("QUARN.ini")) const
    {
        return TIniEditor(dir.filePath(name), TFileLocation::PathInFileName);
    }
    ~RestartableWindow()
    {
        form.reset();
        kit::setProgramDirForTesting(QString());
    }
};

} // namespace testsupport
