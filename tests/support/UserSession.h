#pragma once
// A user's session with the real program: the main window started on a fresh copy of the shipped
// program folder (build/dist: control file, language file, templates, samples, stand-in tools),
// driven through what a user touches — keys sent to the focused widget (so shortcuts go through
// the actions and their enabled state), menu entries, dialog buttons — and checked on disk.
#include "OnModal.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "projects/ui/TProjectAdmin.h"
#include "shell/ui/ProjectSlots.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace testsupport {

// Copies `from` into `to` recursively, keeping permissions (the tools stay executable). The
// program itself is left out: the session runs the window in this process.
inline QString copyProgramFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        if (rel == QLatin1String("quarn"))
            continue;
        const QString target = to + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(path, target))
            return QStringLiteral("cannot copy ") + rel;
    }
    return {};
}

class UserSession {
public:
    // The copy of the shipped program folder; empty when it could not be made (see error()).
    UserSession()
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        m_error = copyProgramFolder(QStringLiteral(QUARN_DIST_DIR), m_dir.path());
        workIn(m_dir.path());
    }
    ~UserSession()
    {
        m_form.reset();
        kit::setProgramDirForTesting(QString());
    }
    UserSession(const UserSession&) = delete;
    UserSession& operator=(const UserSession&) = delete;

    QString error() const { return m_error; }
    QString programDir() const { return m_root; }
    QString path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }
    // Works in another program folder from now on (a per-user copy of an installed one).
    void workIn(const QString& folder)
    {
        m_root = QDir::cleanPath(folder);
        kit::setProgramDirForTesting(m_root);
    }
    TIdeMainForm& form() { return *m_form; }

    // Starts the program as main() does (a file or project may be named on the command line).
    // `askForProject` lets a first start ask for a project, as a real one does.
    TIdeMainForm& start(const QStringList& arguments = {}, bool askForProject = false)
    {
        TProjectSlots::SetAskForProjectAtStart(askForProject);
        m_form = std::make_unique<TIdeMainForm>();
        m_form->resize(1400, 900);
        m_form->show();
        m_form->LoadSettings(arguments);
        TProjectSlots::SetAskForProjectAtStart(false);
        if (QTest::qWaitForWindowExposed(m_form.get())) {
            QApplication::setActiveWindow(m_form.get());
            if (!QTest::qWaitForWindowActive(m_form.get()))
                qWarning("the main window did not become active");
        }
        return *m_form;
    }
    // Closes the window the way the user does; true when it closed.
    bool close()
    {
        if (!m_form)
            return true;
        const bool closed = m_form->close();
        if (closed)
            m_form.reset();
        return closed;
    }
    TIdeMainForm& restart(const QStringList& arguments = {})
    {
        if (!close())
            qWarning("the window stayed open");
        m_form.reset();
        return start(arguments);
    }

    // ---- what the user touches -----------------------------------------------------------

    // The widget with the keyboard focus, else the window.
    QWidget* focus() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w : m_form.get();
    }
    // A user's keys come after the window has settled (queued updates done).
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QCoreApplication::processEvents();
        QTest::keyClick(focus(), k, mods);
    }
    void keys(const QKeySequence& seq)
    {
        QCoreApplication::processEvents();
        QTest::keySequence(focus(), seq);
    }
    void type(const QString& text)
    {
        QCoreApplication::processEvents();
        QTest::keyClicks(focus(), text);
    }
    // Make with Ctrl+F9 as a keyboard sends it (Ctrl down, F9 down and up, Ctrl up): the build
    // keys act when F9 is released.
    void make()
    {
        QCoreApplication::processEvents();
        QTest::keyPress(focus(), Qt::Key_Control);
        QTest::keyPress(focus(), Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(focus(), Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(focus(), Qt::Key_Control);
    }

    // A menu entry by its object name, only if the user can reach it: it must sit in a menu
    // and be enabled, as the user would see it (the menu runs its about-to-show first).
    QAction* menuEntry(const QString& name) const
    {
        QAction* a = m_form->action(name);
        if (!a)
            a = m_form->findChild<QAction*>(name);
        return a;
    }
    // Clicks a menu entry; false (with a warning naming the entry) when it is missing or greyed.
    bool clickMenu(const QString& name)
    {
        QAction* a = menuEntry(name);
        if (!a) {
            qWarning("no menu entry %s", qPrintable(name));
            return false;
        }
        const QList<QMenu*> menus = menusOf(a);
        for (QMenu* m : menus)
            emit m->aboutToShow();
        const bool enabled = a->isEnabled() && !menus.isEmpty();
        // A click closes the menus first, then the entry acts.
        for (QMenu* m : menus)
            emit m->aboutToHide();
        if (!enabled) {
            qWarning("menu entry %s is %s", qPrintable(name), menus.isEmpty() ? "in no menu" : "greyed out");
            return false;
        }
        a->trigger();
        // A window manager gives the main window back its activation when a dialog it opened
        // closes; the offscreen platform does not.
        if (!QApplication::activeWindow() && m_form)
            QApplication::setActiveWindow(m_form.get());
        return true;
    }
    QAbstractButton* toolButton(const QString& name) const { return m_form->toolButton(name); }

    // The editor page that is current in the current slot.
    TSourceEditor* editor() const
    {
        QTabWidget* pages = m_form->CurrentPageControl();
        return pages ? qobject_cast<TSourceEditor*>(pages->currentWidget()) : nullptr;
    }

    // Before the first start: a writable copy of a bundled sample in the session's "Projects"
    // folder, registered in group A as the user's own project "My<name>" (a project named like a
    // sample opens the sample). Its project file.
    QString ownCopyOfSample(const QString& name)
    {
        const QString from = path(QStringLiteral("Samples/Pelmor/") + name);
        const QString to = path(QStringLiteral("Projects/My") + name);
        if (!copyProgramFolder(from, to).isEmpty())
            return {};
        const QString projectFile = to + QLatin1Char('/') + name + QStringLiteral(".ppro");
        QFile ini(path(QStringLiteral("QUARN.ini")));
        if (!ini.open(QIODevice::Append))
            return {};
        ini.write(QStringLiteral("[Projects_Pelmor]\nA|My%1=%2\n").arg(name, projectFile).toUtf8());
        return projectFile;
    }

    // Loads a project of the administration's group A ("MyBlinky", see ownCopyOfSample) with a click on its
    // name and "Load". True when the slot holds the project afterwards.
    bool loadProject(const QString& name)
    {
        return loadFromAdmin(QStringLiteral("ProjListBox0"), QStringLiteral("ProjLoadBtn"), name, QStringLiteral("GroupTabA"));
    }
    // Loads a bundled sample from the administration's samples page the same way.
    bool loadSample(const QString& name)
    {
        return loadFromAdmin(QStringLiteral("ProjListBoxS"), QStringLiteral("ProjLoadBtnS"), name, QString());
    }

    // Opens the current project's main file with "File" → "Open &MainFile".
    TSourceEditor* openMainFile()
    {
        if (!clickMenu(QStringLiteral("OpenMainFileItem")))
            return nullptr;
        return editor();
    }

private:
    bool loadFromAdmin(const QString& listName, const QString& loadName, const QString& name, const QString& groupTab)
    {
        bool chosen = false;
        onModal<TProjectAdmin>([&](TProjectAdmin* admin) {
            auto* list = admin->findChild<QListWidget*>(listName);
            auto* load = admin->findChild<QPushButton*>(loadName);
            QList<QListWidgetItem*> items = list ? list->findItems(name, Qt::MatchExactly) : QList<QListWidgetItem*>();
            if (!load || items.isEmpty()) {
                admin->reject();
                return;
            }
            // Its page first, then the group tab if the list is one of the groups.
            for (QWidget* w = list->parentWidget(); w && w != admin; w = w->parentWidget()) {
                auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
                auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
                if (tabs)
                    tabs->setCurrentWidget(w);
                else if (stack)
                    stack->setCurrentWidget(w);
            }
            if (auto* tab = groupTab.isEmpty() ? nullptr : admin->findChild<QAbstractButton*>(groupTab))
                tab->click();
            QTest::qWait(20);
            list->scrollToItem(items.first());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
            chosen = true;
            load->click();
        });
        if (!clickMenu(QStringLiteral("LoadProjectItem")))
            return false;
        // The project that was asked for, not one of the same name elsewhere.
        const QString folder = groupTab.isEmpty() ? path(QStringLiteral("Samples/Pelmor/") + name)
                                                  : path(QStringLiteral("Projects/") + name);
        return chosen && QDir(m_form->CurrentProj().ProjectDir) == QDir(folder);
    }

    // The menus showing `a`, outermost first (opening a submenu opens its parents).
    static QList<QMenu*> menusOf(QAction* a)
    {
        QList<QMenu*> menus;
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o)) {
                QList<QMenu*> chain{m};
                while (QAction* up = chain.first()->menuAction()) {
                    QMenu* parent = nullptr;
                    for (QObject* po : up->associatedObjects())
                        if ((parent = qobject_cast<QMenu*>(po)))
                            break;
                    if (!parent)
                        break;
                    chain.prepend(parent);
                }
                menus += chain;
            }
        return menus;
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_error;
    std::unique_ptr<TIdeMainForm> m_form;
};

// Reads a whole file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testsupport
