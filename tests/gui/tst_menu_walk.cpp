// Walks every entry a user can click in the real main window — each entry of the menu bar's
// menus and their submenus (opened first, so entries made on opening are there), the popups of
// the editor area and of the error list, every tool button — and fails for one that has no
// action: no command registered under its name and no handler of its own. Entries are found as
// the window has them, so entries added later are walked too. A few are deliberately without
// action; they are listed below with the reason.
#include "UserSession.h"
#include "build/ui/TBuildSubsystem.h"
#include "docs/ui/TDocsSubsystem.h"

#include <QActionGroup>
#include <QDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QToolBar>
#include <QTimer>
#include <algorithm>

using testsupport::UserSession;

namespace {

// Entries that deliberately do nothing.
const std::pair<const char*, const char*> kWithoutAction[] = {
    {"NewPCodeItem", "PCode files have no template and no compiler support yet; the entry stays greyed"},
    {"ViewClipboardItem", "no clipboard viewer belongs to the IDE yet; the entry keeps its place in the Edit menu"},
};

const char* reasonWithoutAction(const QString& name)
{
    for (const auto& [entry, reason] : kWithoutAction)
        if (name == QLatin1String(entry))
            return reason;
    return nullptr;
}

// Handlers connected to `signal` of `o`. QObject::receivers is protected; a pointer to it taken
// through a subclass is an ordinary member pointer of QObject.
struct Receivers : QObject {
    static int of(const QObject* o, const char* signal)
    {
        int (QObject::*count)(const char*) const = &Receivers::receivers;
        return (o->*count)(signal);
    }
};

struct Entry {
    QString where;    // menu path or "tool bar", with the caption
    QPointer<QObject> control; // QAction or QAbstractButton; a triggered entry may rebuild a menu
    bool routed;      // one of the window's own entries, whose handler runs the command of its name
};

// Closes every dialog, message box and popup that comes up while it lives, and remembers what it closed.
class Closer : public QObject {
public:
    Closer()
    {
        m_timer.setInterval(15);
        connect(&m_timer, &QTimer::timeout, this, &Closer::poll);
        m_timer.start();
    }
    QStringList closed;
    void poll()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            closed << describe(popup);
            popup->close();
        }
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            closed << describe(dlg);
            dlg->reject();
        }
    }
    static QString describe(QWidget* w)
    {
        QString text = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            text += QLatin1Char(' ') + box->text();
        return QLatin1String(w->metaObject()->className()) + QLatin1Char(':') + text.simplified().left(60);
    }

private:
    QTimer m_timer;
};

} // namespace

class TstMenuWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<UserSession> m_s;
    QString m_ran; // the name whose probe ran last

    void collectMenu(QMenu* menu, const QString& path, QList<Entry>& out)
    {
        emit menu->aboutToShow(); // entries made or enabled when the menu opens
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString caption = a->text().remove(QLatin1Char('&'));
            if (QMenu* sub = a->menu()) {
                collectMenu(sub, path + " > " + caption, out);
                continue;
            }
            out << Entry{path + " > " + caption, a, m_s->form().action(a->objectName()) == a};
        }
        emit menu->aboutToHide();
    }

    QList<Entry> everyEntry()
    {
        QList<Entry> out;
        TIdeMainForm& form = m_s->form();
        for (QAction* top : form.menuBar()->actions())
            if (QMenu* m = top->menu())
                collectMenu(m, top->text().remove(QLatin1Char('&')), out);
        for (const char* popup : {"EditPopup", "Popup", "ErrorPopup"}) {
            const QList<QMenu*> menus = form.findChildren<QMenu*>(QLatin1String(popup));
            if (menus.isEmpty())
                qWarning("no popup %s", popup);
            for (QMenu* m : menus)
                collectMenu(m, QLatin1String(popup), out);
        }
        auto* bar = form.findChild<QToolBar*>(QStringLiteral("SpeedPanel"));
        for (QAbstractButton* b : bar ? bar->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
            if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
                continue; // the tool bar's own extension button
            out << Entry{"tool bar > " + b->objectName(), b, form.toolButton(b->objectName()) == b};
        }
        return out;
    }

    // A handler of its own: something connected to the entry's signal (or its group's, or its menu's).
    static bool hasOwnHandler(QObject* control)
    {
        if (auto* a = qobject_cast<QAction*>(control)) {
            if (Receivers::of(a, SIGNAL(triggered(bool))) > 0 || Receivers::of(a, SIGNAL(toggled(bool))) > 0)
                return true;
            if (a->actionGroup() && Receivers::of(a->actionGroup(), SIGNAL(triggered(QAction*))) > 0)
                return true;
            for (QObject* o : a->associatedObjects())
                if (qobject_cast<QMenu*>(o) && Receivers::of(o, SIGNAL(triggered(QAction*))) > 0)
                    return true;
            return false;
        }
        return Receivers::of(control, SIGNAL(clicked(bool))) > 0 || Receivers::of(control, SIGNAL(toggled(bool))) > 0;
    }

    // Triggers `e` while every name the walk found runs a probe instead of its command, and
    // answers the name whose command the entry asked for (empty: it ran a handler of its own).
    // A greyed entry is enabled for the moment: its handler is what is asked about.
    QString commandRunBy(Entry& e, const QStringList& names)
    {
        m_ran.clear();
        for (const QString& name : names)
            m_s->form().onCommand(name, [this, name] { m_ran = name; });
        Closer closer;
        if (QPointer<QAction> a = qobject_cast<QAction*>(e.control)) {
            const bool enabled = a->isEnabled();
            a->setEnabled(true);
            a->trigger();
            if (a)
                a->setEnabled(enabled);
        } else if (QPointer<QAbstractButton> b = qobject_cast<QAbstractButton*>(e.control)) {
            const bool enabled = b->isEnabled();
            b->setEnabled(true);
            b->click();
            if (b)
                b->setEnabled(enabled);
        }
        return m_ran;
    }

    void startWithSample()
    {
        m_s = std::make_unique<UserSession>();
        QVERIFY2(m_s->error().isEmpty(), qPrintable(m_s->error()));
        m_s->start();
        // Stub the openers, so nothing a walk triggers reaches the desktop.
        m_s->form().subsystems().docs->OpenDocument = [](const QString&) { return false; };
        m_s->form().subsystems().docs->StartProgram = [](const QString&, const QStringList&) { return false; };
        m_s->form().subsystems().build->OpenDocument = [](const QString&) { return false; };
        // With a project and a page, the menus made from them (reopen, unit infos) have entries.
        QVERIFY(m_s->loadSample("Blinky"));
        QVERIFY(m_s->openMainFile());
    }

private slots:
    void cleanup() { m_s.reset(); }

    void everyEntryHasAnAction()
    {
        startWithSample();
        QList<Entry> entries = everyEntry();
        // Each place was walked: every menu of the menu bar, each popup, the tool bar.
        QStringList places;
        for (QAction* top : m_s->form().menuBar()->actions())
            places << top->text().remove(QLatin1Char('&'));
        places << "EditPopup" << "Popup" << "ErrorPopup" << "tool bar";
        for (const QString& place : places)
            QVERIFY2(std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.where.startsWith(place + " > "); }),
                     qPrintable("no entry found in " + place));

        QStringList faults;
        QSet<QString> exempt;
        QSet<QString> commands; // names with a command of their own
        QStringList names;
        QList<Entry*> toProbe;  // a handler, but no command under the entry's name
        for (Entry& e : entries) {
            const QString name = e.control->objectName();
            if (!name.isEmpty()) {
                names << name;
                if (m_s->form().hasCommand(name))
                    commands << name;
            }
        }
        for (Entry& e : entries) {
            const QString name = e.control->objectName();
            const bool command = commands.contains(name);
            if (reasonWithoutAction(name)) {
                exempt << name;
                if (command || (!e.routed && hasOwnHandler(e.control)))
                    faults << e.where + " (" + name + "): has an action now; take it off the list of entries without one";
                continue;
            }
            if (command)
                continue;
            if (!e.routed && !hasOwnHandler(e.control))
                faults << e.where + (name.isEmpty() ? QString() : " (" + name + ")") + ": nothing connected";
            else if (!name.isEmpty())
                toProbe << &e;
        }
        // The window's own entries run a command by name, most their own, some another's (a menu
        // entry that stands for a tool button); others may route the same way. Which command an
        // entry runs is seen by triggering it while every name runs a probe, so no real command
        // runs here (handlers of the entries' own do: they open dialogs, which are closed).
        for (Entry* e : toProbe) {
            if (!e->control)
                continue; // went with a menu that an earlier entry rebuilt
            const QString name = e->control->objectName();
            const QString ran = commandRunBy(*e, names);
            if (ran == name)
                faults << e->where + " (" + name + "): runs the command of its name, which nobody registered";
            else if (!ran.isEmpty() && !commands.contains(ran))
                faults << e->where + " (" + name + "): runs the command " + ran + ", which nobody registered";
            else if (ran.isEmpty() && e->routed)
                faults << e->where + " (" + name + "): runs no command";
        }
        for (const auto& [entry, reason] : kWithoutAction)
            if (!exempt.contains(QLatin1String(entry)))
                faults << QString("%1 is on the list of entries without action but was not found").arg(entry);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }

    // The entries of the Info menu open a window, a dialog or a message each (the two that reach
    // the network are left out: they are walked above, not run).
    void infoEntriesShowSomething()
    {
        startWithSample();
        QApplication::setActiveWindow(&m_s->form()); // the project dialog was the active window last
        QVERIFY(QTest::qWaitForWindowActive(&m_s->form()));
        QMenu* info = m_s->form().menu("InfoMenu");
        QVERIFY(info);
        emit info->aboutToShow();
        const QList<QAction*> actions = info->actions();
        emit info->aboutToHide();

        QStringList silent, shown;
        for (QAction* a : actions) {
            const QString name = a->objectName();
            if (a->isSeparator() || a->menu() || name == "InternetUpdateItem" || name == "InternetForumItem")
                continue;
            if (m_s->editor())
                m_s->editor()->setFocus(); // "Help Syntax" asks about the word at the caret
            QSet<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    before << w;
            Closer closer;
            if (!m_s->clickMenu(name)) {
                shown << name + ": greyed";
                continue;
            }
            QTest::qWait(50);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.contains(w) && w != &m_s->form()) {
                    closer.closed << Closer::describe(w);
                    w->close();
                }
            closer.poll();
            if (closer.closed.isEmpty())
                silent << name;
            else
                shown << name + ": " + closer.closed.join(", ");
        }
        QVERIFY(!shown.isEmpty());
        QVERIFY2(silent.isEmpty(), qPrintable("nothing shown by: " + silent.join(", ") + "\nshown:\n" + shown.join('\n')));
    }
};

QTEST_MAIN(TstMenuWalk)
#include "tst_menu_walk.moc"
