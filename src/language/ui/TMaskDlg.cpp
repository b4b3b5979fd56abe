/*
 * Builds and runs the dialog that edits a control file's language, its file masks and its four
 * comment delimiters. setValues fills the widgets from a MaskDlgData, values reads them back, and
 * Execute wraps exec between the two, so the caller's data changes only on OK. Each delimiter has
 * a one-character field and a three-digit code field that are kept in step both ways: typing a
 * character rewrites its code, and a finished code is turned into a character and shown again in
 * its normal form. m_delimChars holds the character that values hands back.
 */
#include "language/ui/TMaskDlg.h"

#include "kit/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace language;

namespace {

// Both tables share indexes 0 to 3 in the order left 1, right 1, left 2, right 2, the same order
// as MaskDlgData::delimiters.
const char* const DelimCaptions[4] = {"1. Comment Delim L", "1. Comment Delim R", "2. Comment Delim L",
                                      "2. Comment Delim R"};
const char* const DelimNames[4] = {"ComDel1L", "ComDel1R", "ComDel2L", "ComDel2R"};

} // namespace

TMaskDlg::TMaskDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Define Syntax and File Masks"));
    auto* top = new QVBoxLayout(this);

    auto* langRow = new QHBoxLayout;
    LangPick = new QListWidget(this);
    LangPick->setObjectName(QStringLiteral("LangPick"));
    LangPick->setMaximumHeight(120);
    LangField = new QLineEdit(this);
    LangField->setObjectName(QStringLiteral("LangField"));
    auto* langCol = new QVBoxLayout;
    langCol->addWidget(new QLabel(QStringLiteral("Language"), this));
    langCol->addWidget(LangField);
    langCol->addStretch();
    langRow->addWidget(LangPick);
    langRow->addLayout(langCol);
    top->addLayout(langRow);
    // A double-click copies a registered language into LangField; the field itself stays free
    // text.
    connect(LangPick, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LangField->setText(item->text()); });

    auto* masks = new QGridLayout;
    masks->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 1);
    masks->addWidget(new QLabel(QStringLiteral("File mask"), this), 0, 2);
    // Field index is pair * 2 + k, so the fields alternate Desc and Mask: pair 2 with k 1 is index
    // 5, named "Mask3", at grid row 3, column 2.
    for (int pair = 0; pair < FileMaskFields / 2; ++pair) {
        masks->addWidget(new QLabel(QString::number(pair + 1), this), pair + 1, 0);
        for (int k = 0; k < 2; ++k) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("%1%2").arg(k == 0 ? "Desc" : "Mask").arg(pair + 1));
            edit->setMaxLength(k == 0 ? MaxDescLength : MaxMaskLength);
            m_fields[size_t(pair * 2 + k)] = edit;
            masks->addWidget(edit, pair + 1, k + 1);
        }
    }
    top->addLayout(masks);

    auto* delims = new QGridLayout;
    // One validator serves all four code fields and accepts zero to three digits, the empty text
    // included.
    const auto* threeDigits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (int i = 0; i < 4; ++i) {
        auto* delim = new QLineEdit(this);
        delim->setObjectName(QString::fromLatin1(DelimNames[i]));
        delim->setMaxLength(1);
        delim->setFixedWidth(40);
        auto* code = new QLineEdit(this);
        code->setObjectName(QString::fromLatin1(DelimNames[i]) + QStringLiteral("Code"));
        code->setMaxLength(3);
        code->setFixedWidth(50);
        code->setValidator(threeDigits);
        // The tooltip goes only on the right-hand delimiters, the odd indexes.
        if (i % 2 == 1)
            code->setToolTip(kit::displayText(QStringLiteral("250 -> 1 char\r255 -> eol")));
        m_delims[size_t(i)] = delim;
        m_codes[size_t(i)] = code;
        // Two delimiters per row, three columns each: index 3 lands on row 1, with its label in
        // column 3, its character in column 4 and its code in column 5.
        const int row = i / 2;
        const int col = (i % 2) * 3;
        delims->addWidget(new QLabel(QString::fromLatin1(DelimCaptions[i]), this), row, col);
        delims->addWidget(delim, row, col + 1);
        delims->addWidget(code, row, col + 2);
        connect(delim, &QLineEdit::textEdited, this, [this, i] { delimiterEdited(i); });
        // A code converts as soon as its third digit is typed; shorter codes wait for
        // editingFinished.
        connect(code, &QLineEdit::textEdited, this, [this, i] {
            if (m_codes[size_t(i)]->text().size() == 3)
                codeEdited(i);
        });
        // textEdited fires only on user edits, never on the setText calls inside the handlers, so
        // the two fields do not update each other in a loop.
        connect(code, &QLineEdit::editingFinished, this, [this, i] { codeEdited(i); });
    }
    top->addLayout(delims);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(box);
}

void TMaskDlg::setDelimiter(int index, QChar ch)
{
    // Only the character field and the stored character change here; the caller sets the code
    // field.
    m_delimChars[size_t(index)] = ch;
    // Character 0 stands for "no delimiter" in the field.
    m_delims[size_t(index)]->setText(ch.unicode() ? QString(ch) : QString());
}

void TMaskDlg::delimiterEdited(int index)
{
    const QString text = m_delims[size_t(index)]->text();
    // An empty field stores the null character, read by values as no delimiter.
    m_delimChars[size_t(index)] = text.isEmpty() ? QChar() : text.at(0);
    m_codes[size_t(index)]->setText(delimiterCodeDigits(text));
}

void TMaskDlg::codeEdited(int index)
{
    // The typed code is parsed into a character, stored, and written back from that character, so
    // the code field ends up showing the digits of what will be saved; a code that resolves to
    // character 0 clears both fields.
    const QChar ch = delimiterFromCode(m_codes[size_t(index)]->text());
    setDelimiter(index, ch);
    m_codes[size_t(index)]->setText(delimiterCodeDigits(ch.unicode() ? QString(ch) : QString()));
}

void TMaskDlg::setValues(const MaskDlgData& data)
{
    // Kept so that values returns the same language list it was given.
    m_languages = data.languages;
    LangPick->clear();
    LangPick->addItems(data.languages);
    LangField->setText(data.language);
    const FileMaskFieldArray fields = splitFileMasks(data.fileMasks);
    for (int i = 0; i < FileMaskFields; ++i)
        m_fields[size_t(i)]->setText(fields[size_t(i)]);
    for (int i = 0; i < 4; ++i) {
        const QString& d = data.delimiters[size_t(i)];
        setDelimiter(i, d.isEmpty() ? QChar() : d.at(0));
        // The code is derived from the incoming delimiter string itself, not from the single
        // character kept above.
        m_codes[size_t(i)]->setText(delimiterCodeText(d));
    }
}

MaskDlgData TMaskDlg::values() const
{
    MaskDlgData data;
    data.languages = m_languages;
    data.language = LangField->text();
    FileMaskFieldArray fields;
    for (int i = 0; i < FileMaskFields; ++i)
        fields[size_t(i)] = m_fields[size_t(i)]->text();
    data.fileMasks = joinFileMasks(fields);
    for (int i = 0; i < 4; ++i) {
        // Code 0 means no delimiter: a NUL character has no place in the control file's text.
        const QChar ch = m_delimChars[size_t(i)];
        data.delimiters[size_t(i)] = ch.isNull() ? QString() : QString(ch);
    }
    return data;
}

bool TMaskDlg::Execute(MaskDlgData& data)
{
    setValues(data);
    // On Cancel or on closing the window, `data` is left untouched.
    if (exec() != QDialog::Accepted)
        return false;
    data = values();
    return true;
}
