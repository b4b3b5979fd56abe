#pragma once
// The "Header && Footer" page of the page setup: three rich-text fields per band, one line
// per item with its own font, macro buttons, frame options and colours.
#include "print/THeaderFooter.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QTextEdit;
class QToolButton;

class HeaderFooterPage : public QWidget {
    Q_OBJECT
public:
    explicit HeaderFooterPage(QWidget* parent = nullptr);
    ~HeaderFooterPage() override;

    // Shows the bands; they are not changed (a cancelled dialog leaves them as they were).
    void load(const print::THeaderFooter& header, const print::THeaderFooter& footer);
    void apply(print::THeaderFooter& header, print::THeaderFooter& footer) const;

    QTextEdit* currentField() const { return m_current; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Band {
        QTextEdit* fields[3] {}; // left, centre, right
        QCheckBox* line = nullptr;
        QCheckBox* box = nullptr;
        QCheckBox* shadow = nullptr;
        QCheckBox* mirror = nullptr;
        QFrame* lineSwatch = nullptr;
        QFrame* shadeSwatch = nullptr;
    };

    QWidget* buildBand(Band& band, const QString& kind);
    QWidget* buildToolBar();
    void loadBand(Band& band, const print::THeaderFooter& hf);
    void applyBand(const Band& band, print::THeaderFooter& hf) const;
    void focusChanged(QWidget* now);
    void setToolsEnabled(bool on);
    bool isField(QWidget* w) const;
    void insertMacro(const QString& macro);
    void changeLineFont(const std::function<void(QFont&)>& change);

    Band m_header, m_footer;
    QTextEdit* m_current = nullptr;
    QList<QToolButton*> m_tools;
    QMetaObject::Connection m_focusConnection;
};
