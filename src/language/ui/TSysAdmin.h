#pragma once
// "System Administration": a notebook of pages ("Controls", "Tools", "Syntax"). Each page may
// take part in showing and closing the dialog: pages start in page order when the dialog is
// shown, and are closed in the reverse order (so the language is offered for saving before the
// control file is).
#include <QDialog>
#include <functional>
#include <vector>

class QTabWidget;
class SyntaxPage;
class TIniEditor;
struct MaskDlgData;
namespace build {
struct ControlPageData;
}

class TSysAdmin : public QDialog {
    Q_OBJECT
public:
    TSysAdmin(TIniEditor* settings, const QString& programDir, QWidget* parent = nullptr);

    // Inserts a page at `index` (-1: at the end). `onShow` runs each time the dialog is shown,
    // `onClose` each time it closes, by whatever way.
    int addPage(QWidget* page, const QString& caption, int index = -1, std::function<void()> onShow = {},
                std::function<void()> onClose = {});

    SyntaxPage* syntaxPage() const { return m_syntax; }
    QTabWidget* NoteBook;

    // "Define Syntax and File Masks" for the control file's language row, offering the registered
    // languages; true on "OK" with `data` updated.
    bool EditLanguage(MaskDlgData& data);
    // The same for the "Controls" page: its "  Language" row, file masks and comment delimiters.
    bool EditControlLanguage(build::ControlPageData& data);

    // Shows the dialog modally on its first page.
    int execOnFirstPage();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PageHooks {
        QWidget* page;
        std::function<void()> onShow;
        std::function<void()> onClose;
    };
    std::vector<PageHooks> orderedHooks() const;

    std::vector<PageHooks> m_hooks;
    SyntaxPage* m_syntax;
    TIniEditor* m_settings;
    bool m_closing = false;
};
