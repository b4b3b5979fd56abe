#pragma once
// The source editor control of every editor page: QScintilla plus the file binding with backup
// generations, ten numbered error marks with their own glyphs and colours, ten bookmarks, the
// workspace's keystrokes (tab switching, jump-to, user commands), column and line selection modes,
// the mouse text position and words with identifier characters.
//
// Lines and columns of this interface are 1-based, as in the error list and the status bar.
#include "editor/EditorFileText.h"
#include "editor/FileState.h"
#include "editor/Keystrokes.h"
#include "editor/WordChars.h"
#include "kit/Result.h"
#include "kit/TextCodec.h"

#include <Qsci/qsciscintilla.h>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class TSynErrorImage;

class TSourceEditor : public QsciScintilla {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(bool MakeBackup READ MakeBackup WRITE setMakeBackup)
    Q_PROPERTY(QString BackupExt READ BackupExt WRITE setBackupExt)
    Q_PROPERTY(bool SmartTabs READ smartTabs WRITE setSmartTabs)
    Q_PROPERTY(QColor ErrorColor READ errorTextColor WRITE setErrorTextColor)
    Q_PROPERTY(QColor ErrLineColor READ errorLineColor WRITE setErrorLineColor)
public:
    enum class SelectionMode { Normal, Column, Line };

    struct ErrorMark {
        int number = 0;   // 0..9: its slot and its glyph
        int line = 0;     // where the mark is now (it follows inserted and removed lines)
        int column = 0;
        bool warning = false;
        bool edited = false; // its line was edited since the mark was set: drawn grey
    };

    static constexpr int kMarkCount = 10;
    static constexpr QRgb kSpecialLineBack = qRgb(0xC0, 0xDC, 0xC0);

    explicit TSourceEditor(QWidget* parent = nullptr);
    ~TSourceEditor() override;

    // ---- file binding
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }
    bool MakeBackup() const { return m_makeBackup; }
    void setMakeBackup(bool on) { m_makeBackup = on; }
    QString BackupExt() const { return m_backupExt; }
    void setBackupExt(const QString& ext) { m_backupExt = ext; }
    kit::TextEncoding encoding() const { return m_encoding; }
    // The line ends the file is saved with: those it was read with; for a new file the option
    // "Line ends for new files" (SetNewFileLineEnd, for every editor made afterwards).
    editor::LineEnd lineEnd() const { return m_lineEnd; }
    static void SetNewFileLineEnd(editor::LineEnd end);
    static editor::LineEnd NewFileLineEnd();

    // Loads FileName in one call; keeps marks and bookmarks at their line numbers.
    Result loadFile();
    // Saves to FileName with backup generations and the "END" rule. On failure the file on disk
    // and the text stay as they were.
    Result saveFile();
    // Writes the text to `path` as it stands: no backups, no "END" rule.
    Result saveToFile(const QString& path);

    // ---- a page that reads its file only when it is first needed
    // A page restored with the workspace shows its tab at once and reads its file when it is first
    // shown or its text is first asked for (materialize). `load` returns false to stay deferred
    // (asked again next time); until then the control is empty and not modified.
    void deferLoading(std::function<bool(TSourceEditor*)> load) { m_deferredLoad = std::move(load); }
    bool isDeferred() const { return bool(m_deferredLoad); }
    void materialize();

    editor::FileStamp fileStamp() const { return m_stamp; }
    void setFileStamp(const editor::FileStamp& s) { m_stamp = s; }
    void storeFileStamp() { m_stamp = editor::FileStamp::of(m_fileName); }

    // The whole text as stored by the editor (UTF-8) and replaced in one step.
    QByteArray documentBytes() const;
    void setDocumentBytes(const QByteArray& utf8);
    bool isEmptyText() const { return length() == 0; }
    // Characters of the whole text as QString counts them, kept up to date with every edit, so
    // the status line does not convert the text on every key.
    qsizetype characterCount();
    // A line longer than editor::kLongLineLength, which is shown without highlighting.
    bool hasLongLine() const;

    // ---- appearance
    void setTextColors(const QColor& text, const QColor& back);
    QColor textBack() const { return m_textBack; }
    QColor textFore() const { return m_textFore; }
    void setErrorLineColor(const QColor& c);
    void setErrorTextColor(const QColor& c);
    QColor errorLineColor() const { return m_errorLineColor; }
    QColor errorTextColor() const { return m_errorTextColor; }
    void setBookmarkOffset(int px) { m_bookmarkOffset = px; }
    int bookmarkOffset() const { return m_bookmarkOffset; }
    void setSmartTabs(bool on) { m_smartTabs = on; }
    bool smartTabs() const { return m_smartTabs; }
    void setEditPopup(QMenu* menu) { m_popup = menu; }
    // Attaches (or with nullptr detaches) the syntax highlighter; its identifier characters
    // become the word characters.
    void setHighlighter(QsciLexer* lexer);
    void setIdentifierChars(const QString& chars);
    int errorCount() const { return m_errorCount; }

    // One special line (the workspace's highlighted line), -1 for none.
    void setSpecialLine(int line);
    int specialLine() const { return m_specialLine; }

    // ---- error marks
    void setErrorMark(int number, int column, bool warning, int line);
    void setErrorMarkAtCaret(int number, bool warning);
    void gotoErrorMark(int number);
    void clearErrorMark(int number);
    void clearWarningMarks();
    void clearAllErrorMarks();
    std::optional<ErrorMark> errorMark(int number) const;
    QList<ErrorMark> errorMarks() const; // in the order they were set

    // Line anchors: invisible markers that follow edits like the error marks do, so that a later
    // build can tell where an earlier build's entries have moved. anchorLine: 1-based, 0 when gone.
    int addLineAnchor(int line);
    int anchorLine(int handle) const;
    void removeLineAnchor(int handle);
    int lowestErrorNumberOnLine(int line) const; // -1 without

    // ---- bookmarks 0..9
    void setBookmark(int number, int line, int column);
    bool getBookmark(int number, int* line, int* column) const;
    void toggleBookmarkAtCaret(int number);
    void gotoBookmark(int number);
    void clearBookmark(int number);
    void clearAllBookmarks();
    int bookmarkOnLine(int line) const; // -1 without

    // ---- lines (1-based, without their line break)
    QString lineAt(int line) const { return lineText(line - 1); }
    // Replaces the text of one line, keeping its line break and the marks on it (one undo step).
    void replaceLineText(int line, const QString& text);
    // All lines; a final line break does not open another line.
    QStringList allLines() const;

    // ---- caret, view, words
    int caretLine() const;
    int caretColumn() const;
    // Line and character index (0-based) of a position or of the caret, as QScintilla's
    // lineIndexFromPosition gives them, but counted in one pass instead of a call per character
    // (which takes seconds far out on a long line).
    void lineIndexAt(long position, int* line0, int* index) const;
    void caretLineIndex(int* line0, int* index) const;
    void setCaret(int line, int column);
    // The first key of a two-key command was typed; the next key completes it.
    bool chordPending() const { return m_pendingKey != 0; }
    int topLine() const { return firstVisibleLine() + 1; }
    void setTopLine(int line) { setFirstVisibleLine(std::max(0, line - 1)); }
    // Column (tabs expanded) and line under the mouse, updated on every mouse move.
    QPoint mouseTextPos() const { return m_mousePos; }
    QString wordAtMouse() const;
    QString wordAtCaret() const;
    QString wordAtTextPos(int line, int column) const; // column with tabs expanded

    // ---- selection mode
    SelectionMode selectionMode() const { return m_selMode; }
    void setSelectionMode(SelectionMode mode);

    // ---- keystrokes
    const editor::EditorKeystrokes& keystrokes() const { return m_keys; }
    void resetKeystrokes() { m_keys.resetDefaults(); }
    // Refused with "Shortcut already exists" when the shortcut is bound, also by the editing
    // keys of the component (Ctrl+C and the like).
    Result addKeystroke(const editor::Keystroke& k);
    // Runs a command as its keystroke would (events first).
    void executeCommand(int command);

    // ---- comforts (TSourceEditorComforts.cpp)
    // Folding in a margin with box markers; on while a highlighter sets fold levels.
    bool foldingEnabled() const { return m_folding; }
    static constexpr int kFoldMargin = 3;
    // The dark colour scheme: page and text colours given to the control are carried over to a
    // dark page, and margins, caret, fold boxes and matching highlights get dark colours.
    void setDarkScheme(bool on);
    bool darkScheme() const { return m_dark; }
    // Alt+click: another caret at a text position (0-based line and index); typing then goes to
    // every caret. Escape or a plain click leaves the main one.
    void addCaret(int line0, int index);
    int caretCount() const;
    // The keyword pair (begin/end, case, try, record, repeat/until, asm/endasm ...) at the
    // caret is marked with this indicator; ranges of the current marks, in text order.
    static constexpr int kBlockMatchIndicator = 26;
    QList<QPair<int, int>> blockMatchRanges() const { return m_blockMatch; }

signals:
    void OnClearErrormark(TSourceEditor* sender, const TSourceEditor::ErrorMark& mark);
    void OnJumpTo(TSourceEditor* sender);
    // line 1-based; bookmark at the clicked spot or -1; the lowest error number on the line or -1.
    void OnGutterClick(TSourceEditor* sender, int x, int y, int line, int bookmark, int errorNumber);
    // Every command of the keystroke list and every typed character (command ecChar with the
    // character; Ctrl+letter gives its control character, Escape 27). Setting *handled cancels it.
    void OnProcessCommand(TSourceEditor* sender, int command, QChar ch, bool* handled);
    void OnProcessUserCommand(TSourceEditor* sender, int command, bool* handled);
    // Caret, selection, text, modified flag or insert mode changed.
    void OnStatusChange(TSourceEditor* sender);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void setupComforts();
    void enableFolding(bool on);
    void applyComfortColors();
    void updateBlockMatch();
    void showCaretLine();
    bool altClickPress(QMouseEvent* e);
    bool altClickMove(QMouseEvent* e);
    bool altClickRelease(QMouseEvent* e);
    bool dropExtraCarets(QKeyEvent* e);

    // Markers 0..9 are the bookmarks, 10..19 hold the error marks' lines.
    static constexpr int kErrorMarker0 = kMarkCount;
    static constexpr int kSpecialMarker = 20;
    static constexpr int kErrorLineMarker = 21; // a higher marker's background wins
    static constexpr int kAnchorMarker = 22;    // line anchors, invisible
    static constexpr int kErrorTextIndicator = 25;

    struct MarkSlot {
        int handle = -1; // marker handle; -1: empty
        int column = 0;
        bool warning = false;
        bool edited = false;
    };

    void setupMargins();
    void scheduleStatusChange();
    void applyTextColors();
    bool handleKeystroke(QKeyEvent* e);
    bool handleColumnModeKey(QKeyEvent* e);
    bool handleTypedCharacter(QKeyEvent* e);
    bool smartTab();
    QMouseEvent withColumnModifier(QMouseEvent* e) const;
    int docLineAtY(int y) const;
    QString lineText(int line0) const;
    QString wordAtIndex(int line0, int index) const;

    void onModified(int position, int type, const char* text, int length, int linesAdded, int line,
                    int foldNow, int foldPrev, int token, int annotationLines);
    void refreshErrorDecorations();
    void removeErrorMark(int number, bool fireEvent);
    void trackCharacterCount(long position, int modificationType, const char* inserted, long length);
    void markEditedLine(int line0);
    void paintErrorGlyphs();
    void applyLineEnd(editor::LineEnd end);

    QString m_fileName;
    std::function<bool(TSourceEditor*)> m_deferredLoad;
    bool m_makeBackup = true;
    QString m_backupExt = QStringLiteral(".bak");
    kit::TextEncoding m_encoding = kit::TextEncoding::Utf8;
    editor::LineEnd m_lineEnd = editor::LineEnd::CrLf;
    editor::FileStamp m_stamp;

    QColor m_textFore = Qt::black;
    QColor m_textBack = Qt::white;
    QColor m_errorLineColor = QColor(0xFF, 0xFF, 0x00);
    QColor m_errorTextColor = QColor(0xFF, 0x00, 0x00);
    int m_bookmarkOffset = 8;
    bool m_smartTabs = true;
    int m_errorCount = 0;
    int m_specialLine = -1;
    int m_specialHandle = -1;
    QMenu* m_popup = nullptr;
    QString m_identifierChars; // set explicitly; otherwise the highlighter's or the default set
    editor::WordCharTest m_wordChar = editor::isDefaultWordChar;

    MarkSlot m_errors[kMarkCount];
    QList<int> m_errorOrder;
    QList<int> m_linesBeingDeleted; // error numbers whose lines a pending deletion removes
    bool m_loading = false;
    qsizetype m_characterCount = -1; // -1: counted again when next asked
    std::unique_ptr<TSynErrorImage> m_errorImage; // made on the first paint that needs it

    int m_bookmarks[kMarkCount];
    int m_bookmarkColumns[kMarkCount];

    QPoint m_mousePos;
    bool m_statusPending = false;
    SelectionMode m_selMode = SelectionMode::Normal;
    editor::EditorKeystrokes m_keys;
    int m_pendingKey = 0;
    Qt::KeyboardModifiers m_pendingMods;

    bool m_folding = false;
    bool m_dark = false;
    QList<QPair<int, int>> m_blockMatch; // start, length
    std::optional<QPointF> m_altPress; // an Alt+press not yet known as click or drag
};

Q_DECLARE_METATYPE(TSourceEditor::ErrorMark)
