#pragma once
// The find dialog ("Find Text" / "Replace Text"): the search text and replacement with their
// histories, the options of the page "current file" or "all files", and the file types.
#include "search/FileTypeFilter.h"
#include "search/SearchOptions.h"
#include "search/SearchProposal.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TSearchDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSearchDlg(QWidget* parent = nullptr);

    // Before showing: the proposal of the Find or Replace command.
    void Prepare(const search::Proposal& proposal);

    QString SearchText() const { return m_searchText; }
    QString ReplaceText() const { return m_replaceText; }
    search::SearchOptions Options() const { return m_options; }
    bool AllFiles() const { return m_allFiles; }
    void ClearAllFiles() { m_allFiles = false; }
    search::FileTypeFilter FileTypes() const { return m_fileTypes; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool on);

    QStringList FindHistory() const;
    QStringList ReplaceHistory() const;
    void SetHistories(const QStringList& find, const QStringList& replace);

    // What the dialog shows now, before it is accepted: the typed text and the options of the
    // page in front; liveSearchChanged() tells when either changes.
    QString LiveSearchText() const;
    search::SearchOptions LiveOptions() const;
    bool LiveWrap() const;
    // "n of m" for the matches of the live search text in the current page.
    void SetMatchCount(const QString& text);
    QLabel* MatchCountLabel() const { return m_matchCount; }

    QComboBox* FindCombo() const { return m_findCombo; }
    QComboBox* ReplCombo() const { return m_replCombo; }

    void accept() override;

signals:
    void liveSearchChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildCurrentFilePage();
    QWidget* buildAllFilesPage();
    void showOptions();
    void setReplaceControlsEnabled(bool on);
    void updateOkButton();
    void showAllFilesPage(bool visible);
    void setFileTypeBoxes(const search::FileTypeFilter& f);
    void fileTypeToggled(search::FileTypeFilter::Box box, bool checked);
    static QStringList items(const QComboBox* combo);
    static void addToCombo(QComboBox* combo, const QString& text);

    QString m_searchText;
    QString m_replaceText;
    search::SearchOptions m_options = search::kInitialOptions;
    bool m_wrap = true;
    bool m_allFiles = false;
    bool m_selectedOnlyEnabled = false;
    search::FileTypeFilter m_fileTypes;

    QComboBox* m_findCombo = nullptr;
    QComboBox* m_replCombo = nullptr;
    QLabel* m_replLabel = nullptr;
    QLabel* m_matchCount = nullptr;
    QTabWidget* m_pages = nullptr;
    QCheckBox* m_caseBox = nullptr;
    QCheckBox* m_wordBox = nullptr;
    QCheckBox* m_promptBox = nullptr;
    QRadioButton* m_forwardBtn = nullptr;
    QRadioButton* m_backwardBtn = nullptr;
    QCheckBox* m_wrapBox = nullptr;
    QRadioButton* m_areaGlobalBtn = nullptr;
    QRadioButton* m_areaSelectedBtn = nullptr;
    QRadioButton* m_beginGlobalBtn = nullptr;
    QRadioButton* m_beginCursorBtn = nullptr;
    QCheckBox* m_allCaseBox = nullptr;
    QCheckBox* m_allWordBox = nullptr;
    QCheckBox* m_allPromptBox = nullptr;
    QCheckBox* m_pasBox = nullptr;
    QCheckBox* m_incBox = nullptr;
    QCheckBox* m_anyBox = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_replaceAllBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    bool m_settingBoxes = false;
};
