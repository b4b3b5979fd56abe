#include "symbols/ui/TNavigation.h"

#include "editor/ui/TSourceEditor.h"
#include "kit/TIniEditor.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/DeclarationText.h"
#include "symbols/ui/TSymbolController.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

namespace {
constexpr int kNoEnumValue = 65535;

bool isPascalFile(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return ext == QLatin1String("PAS") || ext == QLatin1String("PPAS") || ext == QLatin1String("INC");
}
} // namespace

TNavigation::TNavigation(TIdeMainForm* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("Navigation"));
    if (EditorPages* pages = EditorPages::instance())
        connect(pages, &EditorPages::editorCreated, this, &TNavigation::attach);
    form->onCommand(QStringLiteral("JumpBackBtn"), [this] { JumpBackBtnClick(); });
    form->onCommand(QStringLiteral("JumpToBtn"), [this] { JumpToBtnClick(); });
}

TNavigation* TNavigation::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TNavigation*>(QStringLiteral("Navigation"), Qt::FindDirectChildrenOnly) : nullptr;
}

void TNavigation::attach(TSourceEditor* editor, bool pascal)
{
    if (!editor)
        return;
    connect(editor, &TSourceEditor::OnJumpTo, this, [this](TSourceEditor*) { JumpBackBtnClick(); });
    if (pascal || isPascalFile(editor->FileName())) {
        editor->viewport()->installEventFilter(this);
        editor->viewport()->setMouseTracking(true);
    }
}

bool TNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* editor = qobject_cast<TSourceEditor*>(watched->parent());
    if (!editor)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers keys = mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QPointer<TSourceEditor> target(editor);
    if (event->type() == QEvent::MouseMove && keys != Qt::ShiftModifier && keys != Qt::ControlModifier) {
        // The editor takes the mouse text position in its own handler, which runs after this one.
        QTimer::singleShot(0, this, [this, target] {
            if (target)
                ShowHoverDeclaration(target);
        });
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
               && keys == Qt::ControlModifier) {
        QTimer::singleShot(0, this, [this, target] {
            if (target)
                JumpToDefinition(target->wordAtMouse());
        });
    }
    return false;
}

SymbolDatabase& TNavigation::database() const
{
    return TSymbolController::of(m_form)->CurrentSlotSymbols().database();
}

TSourceEditor* TNavigation::currentEditor() const
{
    EditorPages* pages = EditorPages::instance();
    return pages ? pages->currentEditor() : nullptr;
}

void TNavigation::ShowHoverDeclaration(TSourceEditor* editor)
{
    m_form->StatusText(QStringLiteral("Panel9"), QString());
    const QString word = editor ? editor->wordAtMouse() : QString();
    if (word.isEmpty())
        return;
    const HoverMatch match = FindHoverSymbol(database(), editor->FileName(), word);
    if (match.symbol) {
        m_form->StatusText(QStringLiteral("Panel9"), QLatin1Char(' ') + DeclarationText(*match.symbol));
        return;
    }
    if (match.found)
        return;
    const QString mainFile = m_form->CurrentProj().MainFile;
    if (mainFile.isEmpty())
        return;
    const QFileInfo main(mainFile);
    TIniEditor enums(main.absolutePath() + QLatin1Char('/') + main.completeBaseName() + QStringLiteral(".enu"),
                     TFileLocation::PathInFileName);
    const int value = enums.ReadInt(QFileInfo(editor->FileName()).completeBaseName(), word, kNoEnumValue);
    if (value != kNoEnumValue)
        m_form->StatusText(QStringLiteral("Panel9"), EnumHintText(word, value));
}

TJmpRec TNavigation::positionOf(const TSourceEditor* editor) const
{
    return {editor->FileName(), editor->caretColumn(), editor->caretLine()};
}

void TNavigation::centreOn(TSourceEditor* editor, int line)
{
    const int top = editor->topLine();
    const int visible = editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    if (line < top + 2 || line > top + visible - 3)
        editor->setTopLine(line - visible / 2);
}

bool TNavigation::openAtLine(const QString& file, int line)
{
    EditorPages* pages = EditorPages::instance();
    if (!pages || !pages->OpenFile(file, false))
        return false;
    TSourceEditor* editor = currentEditor();
    if (!editor)
        return false;
    centreOn(editor, line);
    editor->setCaret(line, 1);
    editor->setFocus();
    pages->setHighlightedLine(line);
    return true;
}

void TNavigation::JumpToDefinition(const QString& word)
{
    TSourceEditor* editor = currentEditor();
    if (word.isEmpty() || !editor)
        return;
    const SymbolDatabase& db = database();
    const QString own = QFileInfo(editor->FileName()).fileName();
    int u = -1;
    for (int k = 0; k < kUnitEntries && u < 0; ++k) {
        const QString unitFile = QFileInfo(db.unit(k).fileName).fileName();
        if (!unitFile.isEmpty() && unitFile.compare(own, Qt::CaseInsensitive) == 0)
            u = k;
    }
    const auto isPcu = [](const tSymbDef* s) {
        return QFileInfo(s->definingFile).suffix().toUpper() == QLatin1String("PCU");
    };
    const tSymbDef* target = nullptr;
    if (u >= 0) {
        const tSymbDef* s = db.unit(u).dictionary.find(word);
        if (s && !isPcu(s) && !s->exported && s->sourceLine != editor->caretLine()) {
            // A declaration of this unit: stay in the editor.
            m_history.StoreJmpRec(positionOf(editor));
            centreOn(editor, s->sourceLine);
            editor->setCaret(s->sourceLine, 1);
            editor->setFocus();
            EditorPages::instance()->setHighlightedLine(s->sourceLine);
            return;
        }
        target = db.unit(u).exports.find(word);
    } else {
        target = db.unit(0).dictionary.find(word);
    }
    if (!target)
        target = FindInExports(db, word);
    if (!target && u >= 0)
        target = db.unit(u).dictionary.find(word); // its own declaration line
    if (target && !isPcu(target) && target->definingFile != QLatin1String("SYSTEM")) {
        // One stored position per jump, so jump back stops once at the starting place.
        m_history.StoreJmpRec(positionOf(editor));
        openAtLine(QFileInfo(target->definingFile).absoluteFilePath(), target->sourceLine);
        return;
    }
    if (target && TSymbolController::of(m_form)->ShowDeclaration) {
        m_history.StoreJmpRec(positionOf(editor));
        if (TSymbolController::of(m_form)->ShowDeclaration(*target))
            return;
    }
    for (int n = 1; n <= kMaxFiles && !target; ++n) {
        const QString name = db.file(n).fileName;
        if (!name.isEmpty() && QFileInfo(name).completeBaseName().compare(word, Qt::CaseInsensitive) == 0) {
            EditorPages::instance()->OpenFile(QFileInfo(name).absoluteFilePath(), false);
            return;
        }
    }
    m_form->Beep();
}

void TNavigation::JumpToBtnClick()
{
    if (TSourceEditor* editor = currentEditor()) {
        const int line = editor->caretLine(), column = editor->caretColumn();
        editor->setCaret(line, column); // reading the word collapses a selection
        JumpToDefinition(editor->wordAtCaret());
    }
}

void TNavigation::JumpBackBtnClick()
{
    const std::optional<TJmpRec> rec = m_history.Back();
    EditorPages* pages = EditorPages::instance();
    if (!rec || !pages || !pages->OpenFile(rec->fileName, false)) {
        m_form->Beep();
        return;
    }
    if (TSourceEditor* editor = currentEditor()) {
        centreOn(editor, rec->line);
        editor->setCaret(rec->line, rec->column);
    }
}
