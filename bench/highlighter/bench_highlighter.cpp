// Times the Pascal highlighter on a generated 100,000-line file, against QScintilla's own Pascal
// lexer and a page without highlighting. Run it under a display (Xvfb); run.sh adds Geany.
//   bench_highlighter write FILE [LINES]   writes the generated file
//   bench_highlighter run FILE             timings, median of three, in ms
//   bench_highlighter memory FILE          peak memory with the file open, painted and styled
//   bench_highlighter open FILE            a page titled by the file, styled, running until killed
//                                          (measured from outside like any other editor)
#include "PascalGenerator.h"
#include "editor/TSynPasSyn.h"
#include "editor/ui/PascalLexer.h"
#include "language/TDictionary.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// None leaves the page without a lexer, Ours puts PascalLexer over the shared scanner, and Builtin
// uses QScintilla's QsciLexerPascal.
enum class Lexing { None, Ours, Builtin };

// Built once in main and shared by every Page. dict is declared before scanner, so it is
// constructed first and destroyed last, and the pointer given to SetDictionary stays valid for the
// scanner's whole life.
struct Fixture {
    TDictionary dict;
    TSynPasSyn scanner;
    Fixture()
    {
        dict.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
        scanner.SetDictionary(&dict);
    }
};

// One editor page per measurement. The lexer is created with the editor as its parent, so it goes
// away with the page when m_editor is destroyed.
class Page {
public:
    Page(Fixture& f, Lexing lexing)
    {
        m_editor = std::make_unique<QsciScintilla>();
        m_editor->resize(1200, 900);
        QFont font(QStringLiteral("Courier New"), 10);
        font.setStyleHint(QFont::TypeWriter);
        m_editor->setFont(font);
        if (lexing == Lexing::Ours) {
            auto* lexer = new PascalLexer(&f.scanner, m_editor.get());
            lexer->setEditorLook(font, Qt::black, Qt::white);
            m_editor->setLexer(lexer);
        } else if (lexing == Lexing::Builtin) {
            auto* lexer = new QsciLexerPascal(m_editor.get());
            lexer->setDefaultFont(font);
            m_editor->setLexer(lexer);
        }
    }
    QsciScintilla& editor() { return *m_editor; }
    // The whole file as bytes in one call, as the editor pages load it.
    void load(const QByteArray& bytes) { m_editor->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, bytes.constData()); }
    // Returns only after the viewport has received its first Paint event. Each pass processes
    // events for at most 5 ms, and the final processEvents call handles whatever that paint
    // queued. The filter is removed before the stack-held spy goes out of scope. The filter
    // returns false, so painting itself is never blocked.
    void showAndWaitForPaint()
    {
        struct PaintSpy : QObject {
            bool painted = false;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    painted = true;
                return false;
            }
        } spy;
        m_editor->viewport()->installEventFilter(&spy);
        m_editor->show();
        while (!spy.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
        m_editor->viewport()->removeEventFilter(&spy);
    }
    // An end position of -1 tells Scintilla to style through to the end of the document, so this
    // styles the whole text in one call.
    void styleAll() { m_editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); }

private:
    std::unique_ptr<QsciScintilla> m_editor;
};

// Takes a copy and sorts it. With the three runs used here it returns the middle value, v[1]. An
// empty vector must not be passed.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        // Ends the process with status 2, the same status as the usage error, so no mode continues
        // on missing input.
        std::exit(2);
    }
    return f.readAll();
}

// Parses a line such as "VmHWM:   123456 kB": mid(6) and trimmed give "123456 kB", and the first
// field gives 123456. If the file cannot be read or has no such line, the result is -1.
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s write|run|memory FILE [LINES]\n", argv[0]);
        return 2;
    }
    const QString mode = args[1];
    const QString file = args[2];
    if (mode == QLatin1String("write")) {
        // The line count defaults to 100,000. The write check only catches a failed write, not a
        // short one.
        const int lines = args.size() > 3 ? args[3].toInt() : 100000;
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(generatePascal(lines)) < 0)
            return 1;
        return 0;
    }

    // Created after the write mode has returned, so writing a file never loads the language
    // dictionary.
    Fixture fixture;
    const QByteArray text = readFile(file);
    if (mode == QLatin1String("memory")) {
        Page page(fixture, Lexing::Ours);
        page.load(text);
        page.showAndWaitForPaint();
        page.styleAll();
        QCoreApplication::processEvents();
        std::printf("peak_kib_ours %ld\n", peakKiB());
        return 0;
    }

    if (mode == QLatin1String("open")) {
        Page page(fixture, Lexing::Ours);
        page.editor().setWindowTitle(QFileInfo(file).fileName() + QStringLiteral(" - QUARN page"));
        page.load(text);
        page.showAndWaitForPaint();
        // Styled the rest in the background of the event loop, as an idle editor would.
        QTimer::singleShot(0, [&page] { page.styleAll(); });
        return app.exec();
    }

    // The timing covers building the page, loading the text and the first paint, so it includes
    // whatever styling the first visible screen needs.
    auto paintTime = [&](Lexing lexing) {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            Page page(fixture, lexing);
            page.load(text);
            page.showAndWaitForPaint();
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(runs);
    };
    auto fullyStyled = [&] {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            Page page(fixture, Lexing::Ours);
            page.load(text);
            page.showAndWaitForPaint();
            // Styles from SCI_GETENDSTYLED, the point the paint already reached, to the end. The
            // figure is therefore paint time plus the rest of the document.
            page.editor().SendScintilla(QsciScintillaBase::SCI_COLOURISE,
                                        page.editor().SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), -1L);
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(runs);
    };
    auto fullPass = [&](Lexing lexing) {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i) {
            Page page(fixture, lexing);
            page.load(text);
            // The timer starts after the load, and the page is never shown, so this measures only
            // one styling pass over the whole text.
            QElapsedTimer t;
            t.start();
            page.styleAll();
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(runs);
    };

    // Its result is discarded, so the one-off start-up cost does not fall on the bare figure.
    paintTime(Lexing::None); // warm-up: fonts and the first window of the process
    const double barePaint = paintTime(Lexing::None);
    const double ourPaint = paintTime(Lexing::Ours);
    const double ourStyled = fullyStyled();
    const double ourPass = fullPass(Lexing::Ours);
    const double builtinPass = fullPass(Lexing::Builtin);
    // Counts '\n' bytes. The generator ends every line with CR LF, so this equals the number of
    // generated lines.
    std::printf("lines %lld\n", static_cast<long long>(text.count('\n')));
    std::printf("bare_paint_ms %.1f\n", barePaint);
    std::printf("ours_paint_ms %.1f\n", ourPaint);
    std::printf("ours_fully_styled_ms %.1f\n", ourStyled);
    std::printf("ours_full_pass_ms %.1f\n", ourPass);
    std::printf("qscilexerpascal_full_pass_ms %.1f\n", builtinPass);
    std::printf("ratio_full_pass_ours_vs_qscilexerpascal %.2f\n", ourPass / builtinPass);
    std::printf("ratio_paint_ours_vs_bare %.2f\n", ourPaint / barePaint);
    return 0;
}
