/*
 * Clears a read-only memo, fills it with the lines DeclarationListing gives for a symbol and, when
 * asked, shows it modally centred on its owner.
 */
#include "symbols/ui/TParamDlg.h"

#include "symbols/RecordItems.h"
#include "symbols/ui/ReadOnlyMemo.h"

TParamDlg::TParamDlg(QWidget* parent) : QDialog(parent, Qt::Tool), m_memo(makeReadOnlyMemo(this, 12))
{
    setObjectName(QStringLiteral("ParamDlg"));
    setWindowTitle(QStringLiteral("Declarations"));
    resize(420, 260);
}

bool TParamDlg::ShowDeclaration(const tSymbDef& symbol, bool show)
{
    m_memo->clear();
    const QStringList lines = DeclarationListing(symbol);
    // An empty listing returns false with the memo left empty, so no text from the previous symbol
    // remains.
    if (lines.isEmpty())
        return false;
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    if (show) {
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        exec();
    }
    return true;
}
