#pragma once
// "Search" → "Find in files" and "Replace in files": asks for the text and the place, searches the
// project's files (or a folder) on a worker thread while the results window shows the progress,
// opens a match that is clicked, and writes replacements after the user has seen them.
#include "search/FileReplace.h"
#include "search/FileSearch.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

class QThread;
class TFindInFilesDlg;
class TFindInFilesResults;
namespace host {
class IdeServices;
}

class TFindInFilesController : public QObject {
    Q_OBJECT
public:
    explicit TFindInFilesController(host::IdeServices& ide);
    ~TFindInFilesController() override;

    void FindInFilesClick();
    void ReplaceInFilesClick();
    void Cancel();
    bool Running() const { return m_thread != nullptr; }

    TFindInFilesDlg* Dialog() const { return m_dlg; }
    TFindInFilesResults* ResultsWindow() const { return m_results; }

    // An information or warning box (tests answer it).
    std::function<void(QMessageBox::Icon icon, const QString& text)> tell;

private:
    // The files the dialog's choice covers, open pages with their current text.
    QList<search::SearchFile> chosenFiles() const;
    bool askDialog(bool replace);
    void startSearch(const QList<search::SearchFile>& files, const search::FileQuery& query);
    void searchDone();
    void jump(const QString& file, const search::FileHit& hit);
    void writeChanges(const QList<search::FileChange>& changes);

    host::IdeServices& m_ide;
    TFindInFilesDlg* m_dlg;
    TFindInFilesResults* m_results;
    QThread* m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<search::FindReport> m_report;
};
