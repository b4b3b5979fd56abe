#pragma once
// "Project Administration": create, edit, account, group, import, delete and load projects.
// The decisions live in ProjectAdminModel; this window shows it and asks the user.
#include "projects/ProjectAdminModel.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class GroupListBox;
class GroupTabStrip;
class TCmtEdit;
class TListDialog;

class TProjectAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TProjectAdmin(TIniEditor& settings, QWidget* parent = nullptr);
    ~TProjectAdmin() override;

    projects::ProjectAdminModel& model() { return *m_model; }
    // The main window's history list; read when shown, updated when a project changes group.
    void setHistory(QStringList* history) { m_model->setHistory(history); }

    // Shared state (see ProjectAdminModel).
    QString SelectedProject() const { return m_model->SelectedProject; }
    void setSelectedProject(const QString& name) { m_model->SelectedProject = name; }
    bool SampleMode() const { return m_model->SampleMode; }
    void setSampleMode(bool on) { m_model->SampleMode = on; }
    bool LoadRequested() const { return m_model->LoadRequested; }
    void setNewMode(bool on) { m_model->NewMode = on; }
    void setModified(bool on) { m_model->Modified = on; }

    QString ActiveGroup() const { return m_model->ActiveGroup(); }
    void SelectGroup(const QString& letter);
    void RefreshLists(const QString& name);
    // The next showing starts on the page of the bundled samples (a first start offers them).
    void ShowSamplesPageNext() { m_samplesNext = true; }
    QStringList groupCaptions() const;

    // Drag and drop between groups (also the drop handler of lists and tabs).
    void dropProject(int from, int to, const QString& name);

    // Colours of write-protected text (editor options) for the samples list.
    void setReadOnlyColours(const QColor& background, const QColor& text);

    void done(int r) override;

signals:
    // A project moved between groups: open slots holding `oldKey` take `newKey`.
    void projectKeyChanged(const QString& oldKey, const QString& newKey);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditPage(QWidget* page);
    void buildLoadPage(QWidget* page);
    void buildRecentPage(QWidget* page);
    void buildSamplesPage(QWidget* page);
    QPushButton* button(const char* objectName, const QString& text, QWidget* parent);
    void followCurrentItem(QListWidget* list, const std::function<void(const QString&)>& select);

    void showModel();      // model -> fields and lists
    void showDetails();    // model -> edit page only
    bool askSave();        // SaveProjectDefinition with "ask"; false when saving failed
    void pageChanged();
    GroupListBox* activeList() const;

    void ProjSaveBtnClick();
    void ProjNewBtnClick();
    void ProjDelBtnClick();
    void ProjAddBtnClick();
    void ProjLoadBtnClick();
    void ProjLoadBtn2Click();
    void ProjLoadBtnSClick();
    void DirBtnClick();
    void MainFileBtnClick();
    void PrintBtnClick();
    void EditTabCaption();
    void ShowComment(bool editable);
    void groupItemClicked(const QString& name);
    void recentItemClicked();
    void sampleItemClicked();

    std::unique_ptr<projects::ProjectAdminModel> m_model;
    TIniEditor& m_settings;

    QTabWidget* m_notebook = nullptr;
    QWidget* m_pageNew = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_dirEdit = nullptr;
    QLineEdit* m_mainFileEdit = nullptr;
    QLineEdit* m_buildEdit = nullptr;
    QLabel* m_totAcc = nullptr;
    QLabel* m_curAcc = nullptr;
    QLabel* m_firstAcc = nullptr;
    QLabel* m_lastAcc = nullptr;
    std::array<QPushButton*, 4> m_infoButtons{};
    GroupTabStrip* m_tabs = nullptr;
    QStackedWidget* m_groupStack = nullptr;
    std::array<GroupListBox*, projects::GroupCount> m_groupLists{};
    QListWidget* m_recent = nullptr;
    QListWidget* m_samples = nullptr;
    TCmtEdit* m_comment = nullptr;
    TListDialog* m_info = nullptr;
    bool m_filling = false;
    const QListWidgetItem* m_shownItem = nullptr; // the list item whose project the edit page shows
    bool m_samplesNext = false;
};
