// The Pascal lexer on a real QScintilla editor: styles from the scanner and the dictionary, the
// range per line, incremental restyling that stops where the range is unchanged, and the mark.
#include "editor/BlockFolding.h"
#include "editor/LongLines.h"
#include "editor/TSynPasSyn.h"
#include "editor/ui/PascalLexer.h"
#include "language/TDictionary.h"

#include <Qsci/qsciscintilla.h>
#include <QFile>
#include <QtTest>
#include <cctype>

namespace {

QByteArray sampleText()
{
    QFile f(QStringLiteral(QUARN_FIXTURES "/editor/sample.pas"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

long send(QsciScintilla& ed, unsigned msg, unsigned long w = 0, long l = 0)
{
    return ed.SendScintilla(msg, w, l);
}

void styleAll(QsciScintilla& ed)
{
    // Styles what is not styled yet, as painting the end of the text would.
    send(ed, QsciScintillaBase::SCI_COLOURISE, send(ed, QsciScintillaBase::SCI_GETENDSTYLED), -1);
}

QByteArray allStyles(QsciScintilla& ed)
{
    QByteArray styles;
    const long n = send(ed, QsciScintillaBase::SCI_GETLENGTH);
    styles.reserve(n);
    for (long i = 0; i < n; ++i)
        styles.append(char(send(ed, QsciScintillaBase::SCI_GETSTYLEAT, i)));
    return styles;
}

int styleAtText(QsciScintilla& ed, const char* needle)
{
    const long pos = ed.text().toLatin1().indexOf(needle);
    return int(send(ed, QsciScintillaBase::SCI_GETSTYLEAT, pos));
}

} // namespace

class TestPascalLexer : public QObject {
    Q_OBJECT
private:
    // The styles of `text` styled in one pass on a new page.
    QByteArray freshStyles(const QString& text)
    {
        QsciScintilla fresh;
        PascalLexer freshLexer(&m_scanner);
        fresh.setLexer(&freshLexer);
        fresh.setText(text);
        styleAll(fresh);
        return allStyles(fresh);
    }

private slots:
    void init()
    {
        m_dict.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
        m_scanner.SetDictionary(&m_dict);
        m_scanner.MarkWord(QString(), 0, 0);
    }

    void stylesTokensFromScannerAndDictionary()
    {
        QsciScintilla ed;
        PascalLexer lexer(&m_scanner);
        ed.setLexer(&lexer);
        ed.setText(QString::fromLatin1(sampleText()));
        styleAll(ed);

        QCOMPARE(styleAtText(ed, "(* a comment"), int(tkComment));
        QCOMPARE(styleAtText(ed, "two lines *)"), int(tkComment));
        QCOMPARE(styleAtText(ed, "'it''s"), int(tkString));
        QCOMPARE(styleAtText(ed, "$1F +"), int(tkNumber));
        QCOMPARE(styleAtText(ed, "counter :"), int(tkIdentifier));
        QCOMPARE(styleAtText(ed, "ldi"), int(tkAsm));
        QCOMPARE(styleAtText(ed, "; load"), int(tkComment));
        QCOMPARE(styleAtText(ed, "mov r17"), int(tkAsm));
        QCOMPARE(styleAtText(ed, "cli;"), int(tkIdentifier)); // an "Asm:" line keeps normal kinds

        // Reserved words take their dictionary look; words of the same look share a style.
        const int begin = styleAtText(ed, "begin\n  counter");
        QVERIFY(begin >= PascalLexer::FirstLookStyle);
        QCOMPARE(lexer.color(begin), QColor(0, 0, 0x80));
        QVERIFY(lexer.font(begin).bold());
        QCOMPARE(styleAtText(ed, "procedure"), begin);
        const int byteStyle = styleAtText(ed, "Byte;");
        QVERIFY(byteStyle != begin);
        QCOMPARE(lexer.color(byteStyle), QColor(0, 0x80, 0x80));
        const int bar = styleAtText(ed, "|| printer");
        QCOMPARE(lexer.color(bar), QColor(0, 0x80, 0));
        QVERIFY(lexer.font(bar).bold() && lexer.font(bar).italic());
        QCOMPARE(lexer.color(tkComment), QColor(0, 0, 0x80));
        QVERIFY(lexer.font(tkComment).italic());

        // The range at the end of each line is kept in the line state (beside the block nesting).
        const long commentLine = ed.text().left(ed.text().indexOf("(* a comment")).count('\n');
        auto rangeAt = [&](long line) {
            return editor::rangeOfLineState(int(send(ed, QsciScintillaBase::SCI_GETLINESTATE, line)));
        };
        QCOMPARE(rangeAt(commentLine), int(rsAnsi));
        QCOMPARE(rangeAt(commentLine + 1), int(rsUnknown));

        // Options reach the styles.
        m_scanner.ApplyOptions({0x0000FF, false, 0x00FF00, 0xFF0000});
        QCOMPARE(lexer.color(tkComment), QColor(0xFF, 0, 0));
        QVERIFY(!lexer.font(tkComment).italic());
        QCOMPARE(lexer.color(tkString), QColor(0, 0xFF, 0));
        m_scanner.ApplyOptions({});
    }

    void pageLookKeepsTheHighlighterStyles()
    {
        QsciScintilla ed;
        PascalLexer lexer(&m_scanner);
        ed.setLexer(&lexer);
        ed.setText(QStringLiteral("begin x end"));
        styleAll(ed);
        const int begin = styleAtText(ed, "begin");
        // What the main window does to any lexer of a page: one font, paper and text colour for all.
        QFont plain(QStringLiteral("Monospace"), 14);
        lexer.setDefaultFont(plain);
        lexer.setFont(plain, -1);
        lexer.setPaper(QColor(0xA6, 0xCA, 0xF0), -1);
        lexer.setDefaultColor(QColor(0x10, 0x20, 0x30));
        QCoreApplication::processEvents();
        QVERIFY(lexer.font(begin).bold());
        QCOMPARE(lexer.font(begin).pointSize(), 14);
        QCOMPARE(lexer.color(begin), QColor(0, 0, 0x80));
        QCOMPARE(lexer.color(tkIdentifier), QColor(0x10, 0x20, 0x30));
        QCOMPARE(lexer.paper(tkIdentifier), QColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(lexer.paper(begin), QColor(0xA6, 0xCA, 0xF0));
        QVERIFY(lexer.font(tkComment).italic());
        // The editor's style follows (QScintilla keeps a font's own weight as a negative value).
        QVERIFY(std::abs(send(ed, QsciScintillaBase::SCI_STYLEGETWEIGHT, begin)) >= QFont::DemiBold);
    }

    void editsRestyleOnlyWhereTheRangeChanges()
    {
        QByteArray text;
        for (int i = 0; i < 200; ++i)
            text += sampleText();
        QsciScintilla ed;
        PascalLexer lexer(&m_scanner);
        ed.setLexer(&lexer);
        ed.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text.constData());
        styleAll(ed);
        const long lines = send(ed, QsciScintillaBase::SCI_GETLINECOUNT);
        QVERIFY(lines > 6000);

        auto restyleCost = [&](auto edit) {
            const qint64 before = lexer.linesStyled();
            edit();
            styleAll(ed);
            return lexer.linesStyled() - before;
        };
        const long middle = send(ed, QsciScintillaBase::SCI_POSITIONFROMLINE, lines / 2 + 5);
        // Typing inside a line that keeps its range restyles that line and the one after it (the
        // first line whose stored range is surely its own).
        QCOMPARE(restyleCost([&] { ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, middle, "x"); }), 2);
        QCOMPARE(restyleCost([&] { ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, middle, "a;\nb := 1;\n"); }), 4);
        // Opening a comment changes the ranges up to its close; closing it again likewise.
        const qint64 open = restyleCost([&] { ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, middle, "(*"); });
        QVERIFY2(open > 1 && open < 100, QByteArray::number(open));
        restyleCost([&] { ed.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, middle, 2L); });

        // A run of edits, each followed by styling only a screenful after it (as painting does),
        // with state-changing texts: comment openers, an assembler block, line joins.
        const char* inserts[] = {"{ open\n", "asm\n  ldi r16, 1\n", "(*", "x := 'a\n", "endasm;\n", "}", "\n\n"};
        for (int i = 0; i < 40; ++i) {
            const long line = (i * 7919) % (lines - 100) + 20;
            const long pos = send(ed, QsciScintillaBase::SCI_POSITIONFROMLINE, line) + (i % 3);
            if (i % 4 == 3)
                ed.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, pos, long(5 + i % 30));
            else
                ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, pos, inserts[i % std::size(inserts)]);
            const long screenEnd = send(ed, QsciScintillaBase::SCI_POSITIONFROMLINE, line + 40);
            send(ed, QsciScintillaBase::SCI_COLOURISE, send(ed, QsciScintillaBase::SCI_GETENDSTYLED), screenEnd);
        }
        styleAll(ed);

        // Whatever was skipped is styled as a fresh pass would style it.
        QCOMPARE(allStyles(ed), freshStyles(ed.text()));
    }

    // A line past the length limit is not scanned: its words take the identifier style, the
    // range of the line before it carries over it, folding sees no block in it, and edits in it
    // restyle it as a fresh pass would.
    void longLinesAreSplitIntoWordsWithoutScanning()
    {
        QByteArray longLine;
        while (longLine.size() <= editor::kLongLineLength)
            longLine += "begin x := 'a'; end; ";
        const QByteArray text = "{ open\n" + longLine + "\nstill open }\nbegin\n  x := 1;\nend.";
        QsciScintilla ed;
        PascalLexer lexer(&m_scanner);
        ed.setLexer(&lexer);
        ed.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text.constData());
        styleAll(ed);

        const long lines = send(ed, QsciScintillaBase::SCI_GETLINECOUNT);
        QCOMPARE(lexer.linesStyled(), lines - 1); // every line but the long one went through the scanner
        const long from = send(ed, QsciScintillaBase::SCI_POSITIONFROMLINE, 1);
        const QByteArray styles = allStyles(ed);
        for (long i = 0; i < longLine.size(); ++i) {
            const char c = longLine[int(i)];
            const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            QCOMPARE(int(styles[int(from + i)]), int(word ? tkIdentifier : tkSpace));
        }
        QCOMPARE(styleAtText(ed, "still"), int(tkComment));
        QVERIFY(styleAtText(ed, "begin\n") >= PascalLexer::FirstLookStyle); // a reserved word again
        QVERIFY(!(send(ed, QsciScintillaBase::SCI_GETFOLDLEVEL, 1) & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG));
        QVERIFY(send(ed, QsciScintillaBase::SCI_GETFOLDLEVEL, 3) & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG);

        ed.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, from + 1000, "}");
        ed.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 2L); // the comment opener goes
        styleAll(ed);
        QCOMPARE(allStyles(ed), freshStyles(ed.text()));
        QVERIFY(styleAtText(ed, "still") != int(tkComment));
    }

    void markUnderlinesWithAnIndicator()
    {
        QsciScintilla ed;
        PascalLexer lexer(&m_scanner);
        ed.setLexer(&lexer);
        ed.setText(QStringLiteral("begin\n  counter := counter + 1;\nend.\n"));
        styleAll(ed);
        auto marked = [&](long pos) {
            return send(ed, QsciScintillaBase::SCI_INDICATORVALUEAT, PascalLexer::MarkIndicator, pos) != 0;
        };
        QVERIFY(!marked(2));

        m_scanner.MarkWord(QStringLiteral("COUNTER"), 2, 0);
        styleAll(ed);
        QVERIFY(marked(8));   // counter
        QVERIFY(!marked(16)); // :=
        QVERIFY(marked(19));  // counter
        QCOMPARE(send(ed, QsciScintillaBase::SCI_INDICATORVALUEAT, PascalLexer::MarkIndicator, 8),
                 long(TSynPasSyn::MarkWordColor | QsciScintillaBase::SC_INDICVALUEBIT));

        m_scanner.MarkWord(QString(), 1, -1);
        styleAll(ed);
        QVERIFY(!marked(8));
        QVERIFY(marked(2)); // "begin" on the marked line
        m_scanner.MarkWord(QString(), 0, 0);
        styleAll(ed);
        QVERIFY(!marked(2));
    }

private:
    TDictionary m_dict;
    TSynPasSyn m_scanner;
};

QTEST_MAIN(TestPascalLexer)
#include "tst_pascal_lexer.moc"
