#pragma once
// The "Syntax" page of the system administration: registered languages and the items of one
// language file with their colour, style and "Case" flag.
#include "language/LanguageEditor.h"

#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TIniEditor;

class SyntaxPage : public QWidget {
    Q_OBJECT
public:
    // The 16 standard colours of the colour grid, 0x00BBGGRR, black to white.
    static const std::array<qint32, 16> GridColors;

    // `settings` holds the registered languages ("Languages") and the editor look ("Editor").
    SyntaxPage(TIniEditor* settings, const QString& programDir, QWidget* parent = nullptr);

    // The start when the dialog is shown: lists cleared, the control file's language loaded.
    void PageShown();
    // Offer to save pending changes; called when the dialog closes.
    void OfferSave();
    // Fills `LangSelect` from the section "Languages".
    void ReloadLanguages();

    // Seams for tests: ask a Yes/No question, show a message.
    std::function<bool(const QString&)> confirm;
    std::function<void(const QString&)> inform;

    const LanguageEditor& model() const { return m_model; }

signals:
    void exitRequested();

private:
    void LngLoadBtnClick();
    void LngNewBtnClick();
    void LngDelBtnClick();
    void LngNameEditExit();
    void ColorGridClick(int index);
    void NormBtnClick();
    void SyntaxBoxDblClick();
    void SyntStoreBtnClick();
    void SyntDelBtnClick();
    void SyntSaveBtnClick();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void showNewLanguageFields(bool visible);
    void fillSyntaxBox(int selectRow);
    void updatePreview();
    qint32 currentAttribute() const;
    void report(const Result& result);

    TIniEditor* m_settings;
    QString m_programDir;
    LanguageEditor m_model;
    qint32 m_previewColor = 0;

    QComboBox* LangSelect;
    QPushButton* LngLoadBtn;
    QPushButton* LngNewBtn;
    QPushButton* LngDelBtn;
    QLineEdit* LngNameEdit;
    QLineEdit* ExtEdit;
    QList<QLabel*> m_newCaptions;
    QList<QPushButton*> ColorGrid;
    QLineEdit* SyntaxEdit;
    QPushButton* SyntStoreBtn;
    QRadioButton* NormBtn;
    QRadioButton* BoldBtn;
    QRadioButton* ItalicBtn;
    QCheckBox* CaseBtn;
    QListWidget* SyntaxBox;
    QPushButton* SyntEditBtn;
    QPushButton* SyntDelBtn;
    QPushButton* SyntSaveBtn;
    QPushButton* SyntCancelBtn;
};
