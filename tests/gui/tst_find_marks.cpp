// The find dialog marks every match in the page while it is open and says which one the next
// search reaches: walked with Ctrl+F in the real main window on a bundled sample, typing the text
// and clicking the options as a user does.
#include "OnModal.h"
#include "UserSession.h"
#include "search/ui/FindMarks.h"
#include "search/ui/TSearchDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using testsupport::onModal;
using testsupport::UserSession;

namespace {

// The texts the find marks cover, in order.
QStringList markedTexts(QsciScintilla* ed)
{
    QStringList out;
    const long length = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long pos = 0;
    while (pos < length) {
        const long end = ed->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, search::kFindMarkIndicator, pos);
        if (ed->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, search::kFindMarkIndicator, pos))
            out << ed->text(int(pos), int(end));
        if (end <= pos)
            break;
        pos = end;
    }
    return out;
}

int countIn(const QString& text, const QString& pattern, QRegularExpression::PatternOptions options)
{
    return int(text.count(QRegularExpression(QRegularExpression::escape(pattern), options)));
}

void click(QWidget* dlg, const char* name)
{
    auto* b = dlg->findChild<QAbstractButton*>(QLatin1String(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

} // namespace

class TstFindMarks : public QObject {
    Q_OBJECT
private slots:
    void matchesAreMarkedWhileTheDialogIsOpen();
};

void TstFindMarks::matchesAreMarkedWhileTheDialogIsOpen()
{
    UserSession s;
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));
    TSourceEditor* ed = s.openMainFile();
    QVERIFY(ed);
    const QString text = ed->text();
    const int anyCase = countIn(text, "led", QRegularExpression::CaseInsensitiveOption);
    const int sameCase = countIn(text, "Led", QRegularExpression::NoPatternOption);
    QVERIFY2(anyCase > sameCase && sameCase > 1, "the sample has the word in more than one case");
    s.key(Qt::Key_End, Qt::ControlModifier);

    struct Seen {
        QStringList marks;
        QString count;
    };
    QList<Seen> seen;
    onModal<TSearchDlg>([&](TSearchDlg* dlg) {
        const auto look = [&] { seen.append({markedTexts(ed), dlg->MatchCountLabel()->text()}); };
        QTest::keyClicks(QApplication::focusWidget(), "Le"); // the proposal is selected: typing replaces it
        look();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
        look();
        click(dlg, "CaseBox");
        look();
        click(dlg, "BeginCursorBtn"); // from the caret at the end: the next search wraps to the first
        look();
        click(dlg, "BackwardBtn");
        look();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(s.clickMenu("FindItem"));
    QCOMPARE(seen.size(), 5);
    QCOMPARE(seen[0].marks.size(), countIn(text, "le", QRegularExpression::CaseInsensitiveOption));
    QCOMPARE(seen[1].marks.size(), anyCase);
    for (const QString& m : seen[1].marks)
        QCOMPARE(m.toLower(), QStringLiteral("led"));
    QCOMPARE(seen[1].count, QStringLiteral("1 of %1").arg(anyCase)); // from the start, the first
    QCOMPARE(seen[2].marks, QStringList(QList<QString>(sameCase, "Led")));
    QCOMPARE(seen[2].count, QStringLiteral("1 of %1").arg(sameCase));
    QCOMPARE(seen[3].count, QStringLiteral("1 of %1").arg(sameCase));
    QCOMPARE(seen[4].count, QStringLiteral("%1 of %1").arg(sameCase)); // backwards from the end, the last
    // Closing the dialog takes the marks away.
    QCOMPARE(markedTexts(ed), QStringList());
}

QTEST_MAIN(TstFindMarks)
#include "tst_find_marks.moc"
