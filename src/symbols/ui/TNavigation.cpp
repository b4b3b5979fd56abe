/*
 * Watches key and mouse events of the Pascal editors and turns them into hover hints, underlined
 * links and jumps. Mouse moves and clicks are handled on a zero-delay timer, so the editor's own
 * handler has taken the mouse text position first. mouseMoved then chooses hover, link or
 * code-line marking by the keys held. Lookups go to the current slot's SymbolDatabase, underlines
 * go through the shared scanner's MarkWord, and each jump pushes the current position onto
 * m_history. m_listingLine carries the listing line from MarkCodeLine to the Shift+click that runs
 * OpenListing.
 */
#include "symbols/ui/TNavigation.h"

#include "commands/CommandIds.h"
#include "editor/TSynPasSyn.h"
#include "editor/ui/TSourceEditor.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/TIniEditor.h"
#include "kit/ui/MessageBox.h"
#include "symbols/DeclarationText.h"
#include "symbols/ui/TParamDlg.h"
#include "symbols/ui/TSymbolController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

namespace {
// Default returned by the enum-file lookup when the key is absent, so a stored value equal to it
// reads as no entry.
constexpr int kNoEnumValue = 65535;
const QString kPanel = QStringLiteral("Panel9");

// A compiled unit is recognised only by its defining file's extension, compared without case, so
// "x.pcu" and "X.PCU" both count.
bool isPcu(const tSymbDef& s)
{
    return QFileInfo(s.definingFile).suffix().compare(QLatin1String("PCU"), Qt::CaseInsensitive) == 0;
}
} // namespace

TNavigation::TNavigation(host::IdeServices& ide, TSymbolController& symbols, TSynPasSyn& scanner)
    : QObject(ide.window()), m_ide(ide), m_symbols(symbols), m_scanner(scanner), m_paramDlg(new TParamDlg(ide.window()))
{
    setObjectName(QStringLiteral("Navigation"));
    // Every new editor goes to attach. Its jump-back signal is hooked for all editors, but the
    // mouse filters only for Pascal ones.
    connect(&ide.events(), &host::IdeEvents::editorCreated, this, &TNavigation::attach);
    // A change of page takes the underline away.
    connect(&ide.events(), &host::IdeEvents::currentEditorChanged, this, [this](TSourceEditor* editor) {
        if (editor)
            clearMark(editor);
    });
    ide.onCommand(QLatin1String(commands::JumpBackBtn), [this] { JumpBackBtnClick(); });
    ide.onCommand(QLatin1String(commands::JumpToBtn), [this] { JumpToBtnClick(); });
    // A double-click on a tree: a symbol with a source opens there, a system symbol lists its
    // declaration; one that leads nowhere beeps.
    connect(&symbols, &TSymbolController::declarationJumpWanted, this, &TNavigation::JumpToDeclaration);
    connect(&symbols, &TSymbolController::declarationWanted, this, [this](const tSymbDef& symbol) {
        if (!ShowDeclaration(symbol, true))
            QApplication::beep();
    });
}

void TNavigation::JumpToDeclaration(const SymbolJump& jump)
{
    // The current position is pushed so that "Jump back" returns here. It is stored even if
    // opening the target file then fails.
    m_ide.editors().setHighlightedLine(-1);
    if (TSourceEditor* editor = currentEditor())
        m_history.StoreJmpRec(positionOf(editor));
    // The line is applied only when the file opened and an editor is active afterwards.
    if (m_ide.editors().OpenFile(fullPath(jump.file)))
        if (TSourceEditor* editor = currentEditor())
            goToLine(editor, jump.line);
}

void TNavigation::attach(TSourceEditor* editor, bool pascal)
{
    if (!editor)
        return;
    connect(editor, &TSourceEditor::OnJumpTo, this, [this](TSourceEditor*) { JumpBackBtnClick(); });
    if (pascal) {
        // Keys arrive at the editor and mouse events at its viewport, so both are filtered. Mouse
        // tracking makes moves arrive with no button held.
        editor->installEventFilter(this);
        editor->viewport()->installEventFilter(this);
        editor->viewport()->setMouseTracking(true);
    }
}

bool TNavigation::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease) {
        // Releasing Ctrl or Shift (or any key) takes the underline away at once.
        if (auto* editor = qobject_cast<TSourceEditor*>(watched))
            clearMark(editor);
        // Every branch returns false, so the editor still receives every event.
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    // Mouse events come from the viewport, whose parent is the editor. Mouse events sent to the
    // editor object itself fail this cast and pass through.
    auto* editor = qobject_cast<TSourceEditor*>(watched->parent());
    if (!editor)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only Shift, Ctrl and Alt are kept. A click with Ctrl+Alt equals neither ControlModifier nor
    // ShiftModifier and starts nothing.
    const Qt::KeyboardModifiers keys = mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (type == QEvent::MouseButtonPress) {
        // The selection mode follows the tool button again; a line mode chosen by key lasts till here.
        const QAbstractButton* hor = m_ide.toolButton(QLatin1String(commands::SelHorBtn));
        // With no SelHorBtn button, or with it checked, the mode is Normal. Unchecked gives
        // Column.
        const auto mode = !hor || hor->isChecked() ? TSourceEditor::SelectionMode::Normal
                                                   : TSourceEditor::SelectionMode::Column;
        if (editor->selectionMode() != mode)
            editor->setSelectionMode(mode);
        return false;
    }
    // The editor takes the mouse text position in its own handler, which runs after this one.
    QPointer<TSourceEditor> target(editor);
    if (type == QEvent::MouseMove) {
        const Qt::MouseButtons buttons = mouse->buttons();
        // Keys and buttons are captured now because the event object no longer exists when the
        // timer fires.
        QTimer::singleShot(0, this, [this, target, keys, buttons] {
            if (target)
                mouseMoved(target, keys, buttons);
        });
    } else if (mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::NoButton) {
        if (keys == Qt::ControlModifier) {
            QTimer::singleShot(0, this, [this, target] {
                if (target)
                    JumpToDefinition(target->wordAtMouse());
            });
        } else if (keys == Qt::ShiftModifier) {
            // OpenListing uses the line stored by the last Shift move, so it needs no editor.
            QTimer::singleShot(0, this, [this] { OpenListing(); });
        }
    }
    return false;
}

void TNavigation::mouseMoved(TSourceEditor* editor, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons)
{
    // Example: Ctrl alone with no button marks a link. Ctrl+Shift, or Ctrl while dragging, falls
    // through to the hover hint.
    if (buttons == Qt::NoButton && keys == Qt::ControlModifier)
        MarkLink(editor);
    else if (buttons == Qt::NoButton && keys == Qt::ShiftModifier)
        MarkCodeLine(editor);
    else
        ShowHoverDeclaration(editor);
}

SymbolDatabase& TNavigation::database() const
{
    return m_symbols.CurrentSlotSymbols().database();
}

TSynPasSyn* TNavigation::scanner() const
{
    return &m_scanner;
}

TSourceEditor* TNavigation::currentEditor() const
{
    return m_ide.editors().ActiveEditor();
}

QString TNavigation::projectFile(const QString& extension) const
{
    // Example: main file "/p/app.pas" with ".asm" gives "/p/app.asm"; completeBaseName keeps "a.b"
    // from "a.b.pas". With no main file the result is empty, and callers then skip opening.
    const QString mainFile = m_ide.CurrentProj().MainFile;
    if (mainFile.isEmpty())
        return {};
    const QFileInfo main(mainFile);
    return main.absolutePath() + QLatin1Char('/') + main.completeBaseName() + extension;
}

QString TNavigation::fullPath(const QString& fileName) const
{
    // Names the compiler wrote are relative to the project folder.
    if (fileName.isEmpty() || QFileInfo(fileName).isAbsolute())
        return fileName;
    const QString mainFile = m_ide.CurrentProj().MainFile;
    // Without a project, relative names resolve against the process's working directory.
    const QString dir = mainFile.isEmpty() ? QDir::currentPath() : QFileInfo(mainFile).absolutePath();
    return QDir(dir).absoluteFilePath(fileName);
}

int TNavigation::unitOfEditor(const TSourceEditor* editor) const
{
    const SymbolDatabase& db = database();
    // Units are matched by file name alone, ignoring folders and case, and the first match wins.
    // -1 means the editor's file is no unit of the database.
    const QString own = QFileInfo(editor->FileName()).fileName();
    for (int k = 0; k < db.unitCount(); ++k) {
        const QString unitFile = db.unit(k).fileName;
        if (!unitFile.isEmpty() && QFileInfo(unitFile).fileName().compare(own, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

// ---------------------------------------------------------------- hover and marks

void TNavigation::clearMark(TSourceEditor* editor)
{
    TSynPasSyn* syn = scanner();
    // MarkWord with an empty word clears the mark. A positive result means a mark was there, and
    // only then is the cursor reset to the I-beam.
    if (syn && syn->MarkWord(QString(), 0, 0) > 0 && editor)
        editor->viewport()->setCursor(Qt::IBeamCursor);
}

void TNavigation::markWord(TSourceEditor* editor, const QString& word, int line, int mode)
{
    TSynPasSyn* syn = scanner();
    if (!syn)
        return;
    // When clearing removed a previous mark, the viewport cursor becomes the arrow before the new
    // word is marked.
    if (syn->MarkWord(QString(), 0, 0) > 0)
        editor->viewport()->setCursor(Qt::ArrowCursor);
    syn->MarkWord(word, line, mode);
}

void TNavigation::ShowHoverDeclaration(TSourceEditor* editor)
{
    // The panel is emptied first so that a word without a declaration leaves no stale hint.
    m_ide.StatusText(kPanel, QString());
    const QString word = editor ? editor->wordAtMouse() : QString();
    if (word.isEmpty())
        return;
    const HoverMatch match = FindHoverSymbol(database(), editor->FileName(), word);
    // A match found through the exports clears any underline that is showing.
    if (match.fromExports) {
        if (TSynPasSyn* syn = scanner(); syn && syn->MarkWord(QString(), 0, 0) > 0)
            editor->viewport()->setCursor(Qt::IBeamCursor);
    }
    if (match.symbol) {
        const QString text = DeclarationText(*match.symbol);
        m_ide.StatusText(kPanel, text.isEmpty() ? QString() : QLatin1Char(' ') + text);
        return;
    }
    // Found without a symbol means the word was recognised, so the enum file is not consulted.
    if (match.found)
        return;
    const QString enumFile = projectFile(QStringLiteral(".enu"));
    if (enumFile.isEmpty())
        return;
    // Sections are source base names. Example: editor "main.pas" and word "Red" read key "Red" in
    // section "main".
    const TIniEditor enums(enumFile, TFileLocation::PathInFileName);
    const int value = enums.ReadInt(QFileInfo(editor->FileName()).completeBaseName(), word, kNoEnumValue);
    if (value != kNoEnumValue)
        m_ide.StatusText(kPanel, EnumHintText(word, value));
}

void TNavigation::ShowClocks()
{
    const TIniEditor report(projectFile(QStringLiteral(".rept")), TFileLocation::PathInFileName);
    const auto clock = [&](const char* key) {
        // A missing key reads as "0" before it is passed to ClockText.
        return ClockText(report.ReadStr(QStringLiteral("CPU"), QLatin1String(key), QStringLiteral("0")).toLongLong());
    };
    kit::messageBox(m_ide.window(), QMessageBox::Information,
                    QStringLiteral("ProcClock = ") + clock("Clock") + QStringLiteral("\r\nPeriphClock2 = ")
                        + clock("PeriphClock2") + QStringLiteral("\r\nPeriphClock4 = ") + clock("PeriphClock4"));
}

void TNavigation::MarkLink(TSourceEditor* editor)
{
    const QString word = editor->wordAtMouse();
    const QPoint pos = editor->mouseTextPos();
    const int line = pos.y(), column = pos.x();
    bool found = false;
    if (!word.isEmpty()) {
        // Once per stay on the word: the message would otherwise come back with every move.
        if (word.toUpper() == QLatin1String("OSCTYPE") && pos != m_clocksShownAt) {
            m_clocksShownAt = pos;
            ShowClocks();
        }
        const SymbolDatabase& db = database();
        const int u = unitOfEditor(editor);
        const tSymbDef* s = nullptr;
        // For a file outside the database, unit 0's dictionary and the exports are searched
        // without checking where a jump would lead.
        if (u < 0) {
            found = db.unit(0).dictionary.find(word) || FindInExports(db, word);
        } else if ((s = db.unit(u).dictionary.find(word)) || (s = db.unit(u).exports.find(word))) {
            // A symbol of a compiled unit leads somewhere only when it has a declaration listing.
            found = !isPcu(*s) || m_paramDlg->ShowDeclaration(*s, false);
            markWord(editor, word, line, column);
        } else {
            found = FindInExports(db, word) != nullptr;
        }
        if (!found)
            found = openFileOfBaseName(word, false);
        if (found)
            markWord(editor, word, line, column);
    }
    if (word.toUpper() != QLatin1String("OSCTYPE"))
        m_clocksShownAt = QPoint();
    // With nothing found the underline is cleared, so no stale link stays on screen.
    if (!found)
        clearMark(editor);
}

void TNavigation::MarkCodeLine(TSourceEditor* editor)
{
    const int line = editor->mouseTextPos().y();
    bool found = false;
    if (!editor->wordAtMouse().isEmpty()) {
        const SymbolDatabase& db = database();
        // Numbers above 0 are files with line pairs, each mapping a source line to a listing line.
        // The first pair for the mouse line wins.
        if (const int number = FileNumberOf(db, editor->FileName()); number > 0) {
            for (const auto& [source, listing] : db.file(number).lines) {
                if (source == line) {
                    found = true;
                    m_listingLine = listing;
                    // Mode -1 underlines the whole text of the line rather than one word.
                    markWord(editor, editor->lineAt(line), line, -1);
                    break;
                }
            }
        }
    }
    if (!found) {
        m_listingLine = -1;
        clearMark(editor);
    }
}

void TNavigation::OpenListing()
{
    // m_listingLine starts at 0 and becomes -1 after a miss, so a Shift+click with no underlined
    // line does nothing.
    if (m_listingLine <= 0)
        return;
    if (TSynPasSyn* syn = scanner())
        syn->MarkWord(QString(), 0, 0);
    const QString listing = projectFile(QStringLiteral(".asm"));
    if (!listing.isEmpty() && m_ide.editors().OpenFile(listing)) {
        if (TSourceEditor* editor = currentEditor()) {
            // Moves to the listing line, keeping the caret's column, and centres it.
            editor->setCaret(m_listingLine, editor->caretColumn());
            centreOn(editor, m_listingLine);
        }
    }
    // Reset even when opening failed, so another click does nothing until a new line is
    // underlined.
    m_listingLine = -1;
    m_ide.UpdateButtons();
}

bool TNavigation::ShowDeclaration(const tSymbDef& symbol, bool show)
{
    return m_paramDlg->ShowDeclaration(symbol, show);
}
