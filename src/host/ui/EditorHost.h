#pragma once
// The open editors as subsystems see them: the current one, the pages of a slot, opening a file
// and saving the modified ones. The shell keeps the pages; this is its only way out to subsystems.
#include "editor/ui/TSourceEditor.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace host {

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // False when the slot has no page or files are being closed; otherwise makes the active
    // page's editor current and tells whether there is one.
    virtual bool HaveEditor() = 0;
    // The editor made current last (by HaveEditor or an activated page), or null.
    virtual TSourceEditor* CurrentEditor() const = 0;
    virtual void SetCurrentEditor(QsciScintilla* editor) = 0;
    // The active page's editor of the current slot (null while files are closed); changes nothing.
    virtual TSourceEditor* ActiveEditor() const = 0;
    // Page `index` of the current slot's page control, or null.
    virtual QsciScintilla* EditorOfPage(int index) const = 0;
    virtual QList<TSourceEditor*> slotEditors(int slot) const = 0;

    // Opens `path` in a page of the current slot or activates its tab, making it current.
    virtual bool OpenFile(const QString& path) = 0;
    // Saves the current slot's modified pages; returns the files whose save failed (each failure
    // has been reported, those pages keep their text).
    virtual QStringList SaveModified() = 0;
    // Reloads pages whose files changed on disk (silently: no question).
    virtual void CheckFilesChanged(bool silent) = 0;
    // The line a jump went to is highlighted until the caret moves; -1: none.
    virtual void setHighlightedLine(int line) = 0;
    // Applies the editor options to one editor.
    virtual void ConfigureEditor(QsciScintilla* editor, bool newPage) = 0;

    // The file shown by an editor (its "FileName" property, set by whoever opens the page).
    static QString EditorFileName(const QsciScintilla* editor);
};

} // namespace host
