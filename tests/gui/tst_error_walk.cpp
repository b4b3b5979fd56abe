// The first hour with the error list, walked as a user does it on a fresh copy of the shipped
// program folder: type an error, make with Ctrl+F9, read and follow the list, delete the marked
// line, make again, switch the unused report with its keys and the editor popup, restart.
#include "build/ui/TErrorPanel.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TPickBox.h"
#include "language/ui/TSysAdmin.h"
#include "symbols/ui/TRecordDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "BoxAnswerer.h"
#include "UserSession.h"

using testsupport::UserSession;

namespace {

// Caret to the start of line `line` (1-based) of the focused editor, by keys.
void toLine(UserSession& s, int line)
{
    // The user clicks into the page first (after a make the keys may be elsewhere).
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(&s.form());
    if (TSourceEditor* ed = s.editor())
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    // Ctrl+Home and Down keep column 1 (Home would stop after the indentation).
    s.key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 1; i < line; ++i)
        s.key(Qt::Key_Down);
}

// A new line typed after line `after`.
void typeLineAfter(UserSession& s, int after, const QString& text)
{
    toLine(s, after);
    s.key(Qt::Key_End);
    s.key(Qt::Key_Return);
    s.key(Qt::Key_Home, Qt::ShiftModifier); // drop what auto-indent put in
    s.type(text);
}

void deleteLine(UserSession& s, int line)
{
    toLine(s, line);
    s.key(Qt::Key_Down, Qt::ShiftModifier);
    s.key(Qt::Key_Delete);
}

TPickBox* errorBox(UserSession& s) { return qobject_cast<TPickBox*>(s.form().ErrorBox()); }

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList rows(UserSession& s) { return texts(errorBox(s)); }

QString iniValue(const QString& file, const char* section, const char* key)
{
    return TIniEditor(file, TFileLocation::PathInFileName).ReadStr(section, key, "<none>");
}

// Drags the handle above the error panel by `dy` pixels, as the mouse does.
void dragPanelEdge(QSplitter* splitter, int dy)
{
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(0, dy);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(handle, &release);
}

QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& start)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0).trimmed().startsWith(start))
            return parent->child(i);
    return nullptr;
}

// Clicks a tree row and opens it with the Right key.
void openNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QTest::keyClick(tree, Qt::Key_Right);
}

} // namespace

class TstErrorWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<UserSession> m_s;
    std::unique_ptr<testsupport::BoxAnswerer> m_boxes; // "n errors found": OK
    QString m_ppro;

    // The user's own copy of Blinky loaded through the administration, its main file open.
    TSourceEditor* startOnBlinky()
    {
        m_ppro = m_s->ownCopyOfSample("Blinky");
        if (m_ppro.isEmpty())
            return nullptr;
        m_s->start();
        if (!m_s->loadProject("MyBlinky"))
            return nullptr;
        TSourceEditor* main = m_s->openMainFile();
        if (main)
            main->setFocus();
        return main;
    }

private slots:
    void init()
    {
        m_s = std::make_unique<UserSession>();
        QCOMPARE(m_s->error(), QString());
        m_boxes = std::make_unique<testsupport::BoxAnswerer>();
        if (!QFileInfo(m_s->path("tools/pcompile")).isExecutable())
            QSKIP("the stand-in compiler is not built");
    }
    void cleanup()
    {
        m_s.reset();
        m_boxes.reset();
    }

    // Errors are counted in the status bar, each row says where it lies, and the panel opens tall
    // enough to read the rows under the comparison line, at the height the user gave it last.
    void listCountLocationAndHeight()
    {
        UserSession& s = *m_s;
        TSourceEditor* main = startOnBlinky();
        QVERIFY(main);
        typeLineAfter(s, 59, "  Foo := 1;");
        typeLineAfter(s, 60, "  Bar := 2;");
        s.make();
        TPickBox* box = errorBox(s);
        QTRY_VERIFY(s.form().ErrorPanel()->isVisible());
        QCOMPARE(box->count(), 2);
        QCOMPARE(s.form().StatusTextOf("ErrorCount"), QString("Errors: 2"));
        QCOMPARE(box->RowNote(0), QString("Blinky.pas:60"));
        QCOMPARE(box->RowNote(1), QString("Blinky.pas:61"));
        QVERIFY2(rows(s).first().contains("Foo") && !rows(s).first().contains("Blinky.pas"), qPrintable(rows(s).first()));
        QVERIFY(box->NoteWidth() >= box->fontMetrics().horizontalAdvance("Blinky.pas:61"));

        // Deleting the first marked line removes its entry from the count.
        deleteLine(s, 60);
        QCOMPARE(box->RowText(0), QString(">> removed <<"));
        QCOMPARE(s.form().StatusTextOf("ErrorCount"), QString("Errors: 1"));

        // The next make compares with this one; four rows fit under that line.
        s.make();
        auto* diff = s.form().findChild<QLabel*>("ErrorDiffLabel");
        QVERIFY(diff && diff->isVisible());
        QVERIFY2(diff->text().startsWith("Since the previous build"), qPrintable(diff->text()));
        QCOMPARE(s.form().StatusTextOf("ErrorCount"), QString("Errors: 1"));
        QVERIFY2(box->viewport()->height() >= 4 * box->RowHeight(),
                 qPrintable(QString::number(box->viewport()->height())));

        // The user makes the panel taller; a clean make hides it, a restart keeps the height.
        auto* splitter = s.form().findChild<QSplitter*>("SplitterV");
        QVERIFY(splitter);
        const int before = s.form().ErrorPanel()->height();
        dragPanelEdge(splitter, -80);
        const int given = s.form().ErrorPanel()->height();
        QVERIFY2(given > before + 40, qPrintable(QString("%1 -> %2").arg(before).arg(given)));
        s.editor()->setFocus();
        deleteLine(s, 60);
        s.make();
        QVERIFY(!s.form().ErrorPanel()->isVisible());
        QCOMPARE(s.form().StatusTextOf("ErrorCount"), QString("Errors: 0"));
        QVERIFY(s.close());
        QCOMPARE(iniValue(s.path("QUARN.ini"), "Diverse", "ErrorBox"), QString::number(given));

        s.start();
        TSourceEditor* again = s.editor();
        QVERIFY(again);
        again->setFocus();
        typeLineAfter(s, 59, "  Foo := 1;");
        s.make();
        QTRY_VERIFY(s.form().ErrorPanel()->isVisible());
        QVERIFY2(qAbs(s.form().ErrorPanel()->height() - given) <= 2,
                 qPrintable(QString("%1 instead of %2").arg(s.form().ErrorPanel()->height()).arg(given)));
    }

    // Ctrl+U and the editor popup switch the report; the switches stay through a make and a
    // restart; every switch command sits in the popup.
    void reportSwitchesSurviveMakeAndRestart()
    {
        UserSession& s = *m_s;
        TSourceEditor* main = startOnBlinky();
        QVERIFY(main);
        typeLineAfter(s, 31, "  Spare   : Byte;"); // a variable nothing uses
        s.make();
        QVERIFY(!s.form().ErrorPanel()->isVisible());

        s.key(Qt::Key_U, Qt::ControlModifier);
        QVERIFY(s.form().ErrorPanel()->isVisible());
        QVERIFY2(rows(s).join('\n').contains("Spare"), qPrintable(rows(s).join('\n')));
        QVERIFY(s.clickMenu("ShowUnusedPItem")); // procedures too, through the popup
        QVERIFY(s.menuEntry("ShowUnusedItem")->isChecked());
        QVERIFY(s.menuEntry("ShowUnusedPItem")->isChecked());
        QVERIFY(!s.menuEntry("ShowWarningsItem")->isChecked());

        s.editor()->setFocus();
        s.make();
        QVERIFY2(rows(s).join('\n').contains("Spare"), "the report is gone after a make");
        QVERIFY(s.menuEntry("ShowUnusedItem")->isChecked());

        QVERIFY(s.close());
        QCOMPARE(iniValue(m_ppro, "MainParams", "UnusedVarsX"), QString("True"));
        QCOMPARE(iniValue(m_ppro, "MainParams", "UnusedProcsX"), QString("True"));
        QCOMPARE(iniValue(m_ppro, "MainParams", "WarningsX"), QString("False"));

        s.start();
        QVERIFY(s.editor());
        QTRY_VERIFY(s.form().ErrorPanel()->isVisible());
        QVERIFY(rows(s).join('\n').contains("Spare"));
        s.editor()->setFocus();
        s.key(Qt::Key_U, Qt::ControlModifier); // off again
        QVERIFY(!rows(s).join('\n').contains("Spare"));
        QVERIFY(s.clickMenu("showallWarningsItem"));
        QVERIFY(rows(s).join('\n').contains("Spare"));
        emit s.form().menu("EditPopup")->aboutToShow(); // the user opens the popup to look
        for (const char* item : {"ShowUnusedItem", "ShowUnusedPItem", "ShowWarningsItem"})
            QVERIFY2(s.menuEntry(item)->isChecked(), item);
        QVERIFY(s.clickMenu("HideAllWarningsItem"));
        QVERIFY(!s.form().ErrorPanel()->isVisible());
        QVERIFY(s.close());
        QCOMPARE(iniValue(m_ppro, "MainParams", "UnusedVarsX"), QString("False"));
    }

    // A file of the list opened again later gets the mark the list gave its first entry.
    void reopenedFileGetsTheSameKindOfMark()
    {
        UserSession& s = *m_s;
        QVERIFY(startOnBlinky());
        typeLineAfter(s, 31, "  Spare   : Byte;");
        s.make();
        s.key(Qt::Key_U, Qt::ControlModifier);
        QVERIFY(s.form().ErrorPanel()->isVisible());
        // the first hint's file and mark kind, as listed
        TSourceEditor* first = s.editor();
        QVERIFY(first);
        const auto listed = first->errorMark(0);
        QVERIFY(listed.has_value());
        QVERIFY(listed->warning); // a hint
        const QString file = first->FileName();

        QVERIFY(file.endsWith("Blinky.pas")); // the main file
        QVERIFY(s.clickMenu("CloseFilePopItem"));
        QVERIFY(s.clickMenu("OpenMainFileItem"));
        TSourceEditor* reopened = nullptr;
        QTabWidget* pages = s.form().CurrentPageControl();
        for (int i = 0; i < pages->count(); ++i)
            if (auto* ed = qobject_cast<TSourceEditor*>(pages->widget(i)); ed && ed->FileName() == file)
                reopened = ed;
        QVERIFY(reopened);
        const auto mark = reopened->errorMark(0);
        QVERIFY(mark.has_value());
        QCOMPARE(mark->line, listed->line);
        QCOMPARE(mark->warning, true);
    }

    // After a restart the list of the last make comes back; an entry whose file was changed
    // since is greyed, and its mark stays on its line however short the line has become.
    void restoredEntriesOfChangedFilesAreStale()
    {
        UserSession& s = *m_s;
        QVERIFY(startOnBlinky());
        typeLineAfter(s, 59, "  Step := Step + Nowhere;");
        s.make();
        QTRY_VERIFY(s.form().ErrorPanel()->isVisible());
        QCOMPARE(errorBox(s)->count(), 1);
        TSourceEditor* main = s.editor();
        QVERIFY(main->errorMark(0)->column > 10);
        QCOMPARE(errorBox(s)->item(0)->foreground().color() == Qt::gray, false);

        // the line is cut short and saved, and the program closed without a make
        toLine(s, 60);
        s.key(Qt::Key_End, Qt::ShiftModifier);
        s.type("  Step;");
        s.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!main->isModified());
        QVERIFY(s.close());

        s.start();
        QTRY_VERIFY(s.form().ErrorPanel()->isVisible());
        QCOMPARE(errorBox(s)->count(), 1);
        QCOMPARE(errorBox(s)->item(0)->foreground().color(), QColor(Qt::gray));
        TSourceEditor* again = s.editor();
        QVERIFY(again);
        QVERIFY(again->errorMark(0).has_value());
        QCOMPARE(again->errorMark(0)->line, 60);
    }

    // The Project tree keeps what the user opened and selected through the next make.
    void projectTreeKeepsItsOpenNodes()
    {
        UserSession& s = *m_s;
        QVERIFY(startOnBlinky());
        s.make();
        auto* tree = s.form().findChild<QTreeWidget*>("TreeProject0");
        QVERIFY(tree);
        QTreeWidgetItem* variables = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == "variables")
                variables = tree->topLevelItem(i);
        QVERIFY(variables);
        s.form().findChild<QTabWidget*>("SysPageControl")->setCurrentIndex(1);
        openNode(tree, variables);
        QTreeWidgetItem* history = childNamed(variables, "History");
        QVERIFY(history);
        openNode(tree, history);
        QVERIFY(history->isExpanded());
        QCOMPARE(tree->currentItem(), history);

        s.editor()->setFocus();
        s.make();
        QTreeWidgetItem* variablesAgain = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == "variables")
                variablesAgain = tree->topLevelItem(i);
        QVERIFY(variablesAgain && variablesAgain != variables);
        QVERIFY(variablesAgain->isExpanded());
        QTreeWidgetItem* historyAgain = childNamed(variablesAgain, "History");
        QVERIFY(historyAgain && historyAgain->isExpanded());
        QCOMPARE(tree->currentItem(), historyAgain);
    }

    // "." after an element of an array of records lists the record's fields.
    void fieldsAfterAnArrayElement()
    {
        UserSession& s = *m_s;
        TSourceEditor* main = startOnBlinky();
        QVERIFY(main);
        s.make();
        s.editor()->setFocus();
        typeLineAfter(s, 62, "  History[Step + 1]");
        QStringList fields;
        QString caption;
        testsupport::onModal<TRecordDlg>([&](TRecordDlg* dlg) {
            caption = dlg->windowTitle();
            fields = texts(dlg->ListBox());
            dlg->reject();
        });
        s.key(Qt::Key_Period);
        QCOMPARE(caption, QString("Record Items for [History[Step + 1]]"));
        QCOMPARE(fields, QStringList({"Mode", "Name", "Value"}));
    }

    // System Admin, "Controls": each folder picker beside its own row, captions readable.
    void controlsPickersSitBesideTheirRows()
    {
        UserSession& s = *m_s;
        s.start();
        QString problems;
        testsupport::onModal<TSysAdmin>([&](TSysAdmin* admin) {
            auto* box = admin->findChild<TPickBox*>("ControlBox");
            if (!box) {
                problems = "no ControlBox";
                admin->reject();
                return;
            }
            admin->findChild<QTabWidget*>("NoteBook")->setCurrentWidget(box->parentWidget());
            QApplication::processEvents();
            const char* pickers[] = {"MakeFolder", "CompileFolder", "LinkFolder", "PostProcFolder", "SimFolder",
                                     "DebugFolder", "AsmFolder", "DisAsmFolder", "OptFolder", "PromFolder"};
            auto rowBeside = [&](QWidget* w) {
                const int y = box->viewport()->mapFromGlobal(w->mapToGlobal(w->rect().center())).y();
                for (int row = 0; row < box->count(); ++row) {
                    const QRect r = box->visualItemRect(box->item(row));
                    if (y >= r.top() && y <= r.bottom())
                        return row;
                }
                return -1;
            };
            for (int row = 0; row < 10; ++row)
                if (rowBeside(admin->findChild<QToolButton*>(pickers[row])) != row)
                    problems += QString("%1 beside row %2; ").arg(pickers[row]).arg(rowBeside(admin->findChild<QToolButton*>(pickers[row])));
            auto* appWiz = admin->findChild<QToolButton*>("AppWizFolder");
            if (box->ButtonCaption(rowBeside(appWiz)) != "  AppWiz")
                problems += "AppWizFolder beside \"" + box->ButtonCaption(rowBeside(appWiz)) + "\"; ";
            if (rowBeside(admin->findChild<QCheckBox*>("RomSimWait")) != 9)
                problems += "RomSimWait not beside row 10; ";
            const int margin = 2 * box->style()->pixelMetric(QStyle::PM_ButtonMargin);
            for (int row = 0; row < box->count(); ++row)
                if (box->fontMetrics().horizontalAdvance(box->ButtonCaption(row)) + margin > box->ButtonWidth())
                    problems += "caption \"" + box->ButtonCaption(row) + "\" clipped; ";
            admin->reject();
        });
        QVERIFY(s.clickMenu("SystemAdminItem"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
};

QTEST_MAIN(TstErrorWalk)
#include "tst_error_walk.moc"
