// Large symbol sets in the trees of one slot: a group of thousands of symbols makes its nodes
// when it is first opened, with the same texts, order, children and jumps as a small group;
// a reading on the worker thread replaces the symbols when done, and a later reading drops it.
#include "symbols/ui/TSymbolSlot.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

QStringList childTexts(const QTreeWidgetItem* item)
{
    QStringList out;
    for (int k = 0; k < item->childCount(); ++k)
        out << item->child(k)->text(0);
    return out;
}

// A program with `variables` Word variables V0, V1, ... in its global part (one per line from
// line 10), a record type and a variable of it after them.
QByteArray programWith(int variables, const QByteArray& prefix = "V")
{
    QByteArray text = ".DEFINITIONS\nFILE Big.pas\nPROGRAM Big;\nIMPLEMENT Big\n";
    text += "TYPE TPair, RECORD; 3\nFIELD Lo, BYTE; 4\nFIELD Hi, WORD; 5\nEND\n";
    for (int k = 0; k < variables; ++k)
        text += "VAR " + prefix + QByteArray::number(k) + ", WORD, RAM, $" + QByteArray::number(0x100 + 2 * k, 16) +
                "; " + QByteArray::number(10 + k) + "\n";
    text += "VAR Pair, TPair, RAM, $0080; 7\n";
    text += ".CODESTART\n.ROMSTART $0000\n.SECTION CODE $0000 $0100\n.ROMEND $1FFF\n";
    return text;
}

} // namespace

class TstSymbolScale : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        for (auto& t : m_widgets)
            t = new QTreeWidget(&m_host);
        m_slot = std::make_unique<TSymbolSlot>(m_widgets);
    }
    void cleanup()
    {
        m_slot.reset();
        for (auto& t : m_widgets)
            delete t;
    }

    void largeGroupMakesItsNodesWhenOpened()
    {
        const int count = int(TSymbolTree::kEagerGroupSize) + 10;
        writeSymbols(programWith(count));
        m_slot->ReadSymbols(input());
        QTreeWidget* project = m_widgets[1];
        QTreeWidgetItem* variables = project->topLevelItem(2);
        QCOMPARE(variables->text(0), QStringLiteral("variables"));
        // Nothing made yet, yet the group shows it can be opened.
        QCOMPARE(variables->childCount(), 0);
        QCOMPARE(variables->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        // Small groups are filled at once, as always.
        QCOMPARE(childTexts(project->topLevelItem(1)), QStringList({"TPair Record"}));

        variables->setExpanded(true);
        QCOMPARE(variables->childCount(), count + 1);
        QCOMPARE(variables->child(0)->text(0), QStringLiteral("V0 Word"));
        QCOMPARE(variables->child(count - 1)->text(0), QStringLiteral("V%1 Word").arg(count - 1));
        QTreeWidgetItem* pair = variables->child(count);
        QCOMPARE(pair->text(0), QStringLiteral("Pair Record"));
        // A node made late opens onto its members like any other.
        pair->setExpanded(true);
        QCOMPARE(childTexts(pair), QStringList({"Lo Byte", "Hi Word"}));

        // A double-click on a member jumps to the variable's declaration.
        SymbolJump jumped;
        m_slot->setJumpHooks([&](const SymbolJump& j, const tSymbDef&) { jumped = j; }, {}, [] {});
        project->setCurrentItem(pair->child(1));
        m_slot->tree(TreeKind::Project)->activateCurrent();
        QCOMPARE(QFileInfo(jumped.file).fileName(), QStringLiteral("Big.pas"));
        QCOMPARE(jumped.line, 7);

        // Reading again (after a make) shows the same group open and the same node selected;
        // the type-ahead search of the tree finds a node made late.
        m_slot->ReadSymbols(input());
        variables = project->topLevelItem(2);
        QVERIFY(variables->isExpanded());
        QCOMPARE(variables->childCount(), count + 1);
        QCOMPARE(project->currentItem()->text(0), QStringLiteral("Hi Word"));
        QCOMPARE(project->findItems(QStringLiteral("V1500 Word"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    }

    void backgroundReadingReplacesTheSymbolsWhenDone()
    {
        writeSymbols(programWith(3));
        m_slot->ReadSymbols(input());
        QTreeWidgetItem* variables = m_widgets[1]->topLevelItem(2);
        variables->setExpanded(true);

        writeSymbols(programWith(5, "W"));
        QSemaphore gate;
        m_slot->workerStarts = [&gate] { gate.acquire(); };
        int done = 0;
        m_slot->readInBackground(input(), [&](const TSymbolSlot::BackgroundReading& r) {
            ++done;
            QVERIFY(r.outcome.found);
        });
        QVERIFY(m_slot->isReading());
        // Until the worker is done the old symbols stay in the trees and in the database.
        QCoreApplication::processEvents();
        QCOMPARE(childTexts(m_widgets[1]->topLevelItem(2)).value(0), QStringLiteral("V0 Word"));
        QVERIFY(m_slot->database().findGlobal(QStringLiteral("V2")));
        gate.release();
        QTRY_COMPARE(done, 1);
        QVERIFY(!m_slot->isReading());
        QVERIFY(!m_slot->database().findGlobal(QStringLiteral("V2")));
        QVERIFY(m_slot->database().findGlobal(QStringLiteral("W4")));
        // What the user had open stays open.
        QVERIFY(m_widgets[1]->topLevelItem(2)->isExpanded());
        QCOMPARE(childTexts(m_widgets[1]->topLevelItem(2)),
                 QStringList({"W0 Word", "W1 Word", "W2 Word", "W3 Word", "W4 Word", "Pair Record"}));
    }

    // A reading started later (here one on this thread, or closing the project) wins over a
    // worker still running: the worker's result is dropped unseen.
    void laterReadingDropsTheWorkersResult_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("read again") << false;
        QTest::newRow("project closed") << true;
    }
    void laterReadingDropsTheWorkersResult()
    {
        QFETCH(bool, close);
        writeSymbols(programWith(3, "Old"));
        QSemaphore gate;
        m_slot->workerStarts = [&gate] { gate.acquire(); };
        int done = 0;
        m_slot->readInBackground(input(), [&](const TSymbolSlot::BackgroundReading&) { ++done; });
        if (close) {
            m_slot->clearAll();
        } else {
            writeSymbols(programWith(3, "New"));
            m_slot->ReadSymbols(input());
        }
        QVERIFY(!m_slot->isReading());
        gate.release();
        QTRY_VERIFY(!m_slot->isWorking());
        QCoreApplication::processEvents();
        QCOMPARE(done, 0);
        QVERIFY(!m_slot->database().findGlobal(QStringLiteral("Old0")));
        QCOMPARE(m_slot->database().findGlobal(QStringLiteral("New0")) != nullptr, !close);
    }

private:
    SymbolReadInput input() const
    {
        SymbolReadInput in;
        in.projectName = QStringLiteral("Big");
        in.mainFile = m_dir.filePath(QStringLiteral("Big.pas"));
        return in;
    }
    void writeSymbols(const QByteArray& text)
    {
        QFile f(m_dir.filePath(QStringLiteral("Big.u")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(text), text.size());
    }

    QTemporaryDir m_dir;
    QWidget m_host;
    std::array<QTreeWidget*, 4> m_widgets{};
    std::unique_ptr<TSymbolSlot> m_slot;
};

QTEST_MAIN(TstSymbolScale)
#include "tst_symbol_scale.moc"
