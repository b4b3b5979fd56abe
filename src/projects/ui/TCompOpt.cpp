/*
 * Project options dialog: conditional defines, unit search paths, hex output path and the
 * precompiled-unit path mode. load reads them from the project file, and save writes them back
 * only through "save changes". The two lists live in m_condList and m_pathList; only each group's
 * Add and Delete buttons change them, while the combo boxes mirror them. The two PCU check boxes
 * exclude each other but may both be off, and the path edit is enabled only under "another
 * directory". The hex Delete button writes an empty hex path to the file at once, even if the
 * dialog is then discarded.
 */
#include "projects/ui/TCompOpt.h"

#include "projects/ProjectPaths.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TDirEditDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace projects;

namespace {
QPushButton* smallButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

QComboBox* editableCombo(const char* objectName, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(objectName));
    c->setEditable(true);
    // NoInsert keeps Enter from adding the edit text, so the combo changes only with Add and stays
    // in step with its list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}
} // namespace

TCompOpt::TCompOpt(ui::ProjectHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_cond(editableCombo("CondCombo", this)),
      m_unitPaths(editableCombo("UnitPathCombo", this)), m_hex(new QLineEdit(this)), m_pcu(new QLineEdit(this)),
      m_pcuSystem(new QCheckBox(QStringLiteral("Torvex System directory"), this)),
      m_pcuOther(new QCheckBox(QStringLiteral("another directory"), this))
{
    setObjectName(QStringLiteral("TCompOpt"));
    m_hex->setObjectName(QStringLiteral("HexPathEdit"));
    m_pcu->setObjectName(QStringLiteral("PcuPathEdit"));
    m_pcuSystem->setObjectName(QStringLiteral("PcuSystemBox"));
    m_pcuOther->setObjectName(QStringLiteral("PcuOtherBox"));

    // Add and Delete of a list group: the edit text against the list, ignoring case.
    auto listGroup = [this](const QString& title, QComboBox* combo, QStringList* list, const char* prefix,
                            QPushButton* browse) {
        auto* box = new QGroupBox(title, this);
        auto* h = new QHBoxLayout(box);
        h->addWidget(combo, 1);
        if (browse)
            h->addWidget(browse);
        auto* add = smallButton(QStringLiteral("Add"), (QByteArray(prefix) + "AddBtn").constData(), box);
        auto* del = smallButton(QStringLiteral("Delete"), (QByteArray(prefix) + "DelBtn").constData(), box);
        h->addWidget(add);
        h->addWidget(del);
        connect(add, &QPushButton::clicked, this, [combo, list] {
            // The combo gets the entry only when addEntry reports it added, so list and combo hold
            // the same items.
            if (options::addEntry(*list, combo->currentText()))
                combo->addItem(combo->currentText());
        });
        connect(del, &QPushButton::clicked, this, [combo, list] {
            const QString text = combo->currentText();
            if (options::removeEntry(*list, text))
                combo->removeItem(combo->findText(text, Qt::MatchFixedString));
            combo->setEditText(QString());
        });
        return box;
    };
    auto* unitBrowse = smallButton(QStringLiteral("..."), "UnitPathBtn", this);
    auto* condBox = listGroup(QStringLiteral("actual conditional compile"), m_cond, &m_condList, "Cond", nullptr);
    auto* pathBox = listGroup(QStringLiteral("Search path for Units"), m_unitPaths, &m_pathList, "UnitPath", unitBrowse);

    auto* hexBox = new QGroupBox(QStringLiteral("Output path for Hexfiles"), this);
    auto* hh = new QHBoxLayout(hexBox);
    auto* hexBrowse = smallButton(QStringLiteral("..."), "HexPathBtn", hexBox);
    auto* hexDel = smallButton(QStringLiteral("Delete"), "HexDelBtn", hexBox);
    hh->addWidget(m_hex, 1);
    hh->addWidget(hexBrowse);
    hh->addWidget(hexDel);

    auto* pcuBox = new QGroupBox(QStringLiteral("Precompiled Units"), this);
    auto* pg = new QGridLayout(pcuBox);
    auto* pcuBrowse = smallButton(QStringLiteral("..."), "PcuPathBtn", pcuBox);
    // Kept so the browse button is enabled and disabled together with the PCU path edit.
    m_pcuBrowse = pcuBrowse;
    pg->addWidget(m_pcuSystem, 0, 0, 1, 2);
    pg->addWidget(m_pcuOther, 1, 0, 1, 2);
    pg->addWidget(m_pcu, 2, 0);
    pg->addWidget(pcuBrowse, 2, 1);

    auto* ok = smallButton(QStringLiteral("save changes"), "OkBtn", this);
    auto* cancel = smallButton(QStringLiteral("discard changes"), "CancelBtn", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* v = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(condBox), static_cast<QWidget*>(pathBox), static_cast<QWidget*>(hexBox),
                       static_cast<QWidget*>(pcuBox)})
        v->addWidget(w);
    v->addLayout(buttons);

    // Checking one box unchecks the other; unchecking either leaves both off, which saves as mode
    // 0.
    connect(m_pcuSystem, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_pcuOther->setChecked(false);
        updatePcuEnabling();
    });
    connect(m_pcuOther, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_pcuSystem->setChecked(false);
        updatePcuEnabling();
    });
    connect(unitBrowse, &QPushButton::clicked, this, [this] {
        const QString f = chooseFolder(QStringLiteral("Unit Paths"), QStringLiteral("Units"),
                                       QStringLiteral("*.pas;*.pcu"), m_unitPaths->currentText());
        if (!f.isEmpty())
            m_unitPaths->setEditText(f);
    });
    connect(hexBrowse, &QPushButton::clicked, this, [this] {
        const QString f = chooseFolder(QStringLiteral("Hex Paths"), QStringLiteral("Hex Output"),
                                       QStringLiteral("*.pas;*.hex"), m_hex->text());
        if (!f.isEmpty())
            m_hex->setText(f);
    });
    connect(pcuBrowse, &QPushButton::clicked, this, [this] {
        const QString f = chooseFolder(QStringLiteral("PCU Paths"), QStringLiteral("Units"),
                                       QStringLiteral("*.ppro"), m_pcu->text());
        if (!f.isEmpty())
            m_pcu->setText(f);
    });
    connect(hexDel, &QPushButton::clicked, this, [this] {
        m_hex->clear();
        // Written at once through its own editor, apart from save and even when the dialog is then
        // discarded.
        TIniEditor(m_ctx.projectFile, TFileLocation::PathInFileName)
            .WriteStr(sect::OutputPaths, QStringLiteral("HexPath"), QString());
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // save runs before accept; "discard changes" only rejects, and the file keeps its old
        // options.
        save();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TCompOpt::showFor()
{
    // With no project the dialog beeps and returns Rejected without showing.
    m_ctx = m_host.currentProject ? m_host.currentProject() : host::ProjectContext{};
    if (!m_ctx.isOpen()) {
        ui::beep();
        return QDialog::Rejected;
    }
    setWindowTitle(QStringLiteral("Project Options [") + m_ctx.name + QLatin1Char(']'));
    load();
    return exec();
}

void TCompOpt::load()
{
    // load is also usable without showFor, fetching the context when none is held.
    if (!m_ctx.isOpen() && m_host.currentProject)
        m_ctx = m_host.currentProject();
    TIniEditor ini(m_ctx.projectFile, TFileLocation::PathInFileName);
    const ProjectOptions o = ProjectOptions::read(ProjectFile(ini));
    m_condList = options::forShowing(o.conditionals);
    m_pathList = options::forShowing(o.unitPaths);
    m_cond->clear();
    m_cond->addItems(m_condList);
    // The first entry fills the edit text; value(0) gives an empty string for an empty list.
    m_cond->setEditText(m_condList.value(0));
    m_unitPaths->clear();
    m_unitPaths->addItems(m_pathList);
    m_unitPaths->setEditText(m_pathList.value(0));
    m_hex->setText(o.hexPath);
    m_pcu->setText(o.pcuPath);
    // Mode 1 checks the system box and 2 the other box; any other value leaves both unchecked.
    m_pcuSystem->setChecked(o.pcuPathMode == 1);
    m_pcuOther->setChecked(o.pcuPathMode == 2);
    updatePcuEnabling();
}

void TCompOpt::save()
{
    TIniEditor ini(m_ctx.projectFile, TFileLocation::PathInFileName);
    ProjectFile project(ini);
    ProjectOptions o;
    // Unlike unit paths, conditionals take the current edit text into account through
    // conditionalsForSaving.
    o.conditionals = options::conditionalsForSaving(m_condList, m_cond->currentText());
    o.unitPaths = m_pathList; // the edit text counts only once it was added
    o.hexPath = m_hex->text().trimmed();
    o.pcuPath = m_pcu->text().trimmed();
    // The check boxes map back to 1, 2 or 0; both cannot be on because of the toggle handlers.
    o.pcuPathMode = m_pcuSystem->isChecked() ? 1 : (m_pcuOther->isChecked() ? 2 : 0);
    o.write(project);
}

void TCompOpt::updatePcuEnabling()
{
    m_pcu->setEnabled(m_pcuOther->isChecked());
    m_pcuBrowse->setEnabled(m_pcuOther->isChecked());
}

QString TCompOpt::chooseFolder(const QString& caption, const QString& label, const QString& mask, const QString& start)
{
    TDirEditDlg dlg(this);
    dlg.setup(caption, label, mask, false);
    // An empty start opens the project folder, and a relative start is resolved against it.
    const QString from = start.isEmpty() ? folderOf(m_ctx.projectFile) : resolveAgainst(folderOf(m_ctx.projectFile), start);
    // If the start folder cannot be set, the dialog beeps but still opens.
    if (!dlg.setFolder(from))
        ui::beep();
    if (dlg.exec() != QDialog::Accepted || dlg.folder().isEmpty())
        return QString();
    // Results use forward slashes and end with one: "/work/units" becomes "/work/units/".
    QString folder = QDir::fromNativeSeparators(dlg.folder());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // A missing folder is created only after confirmation, but it is returned even when declined.
    if (!QDir(folder).exists() && ui::confirm(this, QStringLiteral("Create new directory?")))
        QDir().mkpath(folder);
    return folder;
}
