/*
 * Adapts the Pascal scanner to the print engine's highlighter interface by passing range, line and
 * token calls through; SetLine must come before the token calls for each line.
 */
#include "print/PasPrintHighlighter.h"

#include "editor/TSynPasSyn.h"
#include "print/THeaderFooter.h"

namespace print {

void PasPrintHighlighter::ResetRange() { m_syn->ResetRange(); }
int PasPrintHighlighter::GetRange() const { return m_syn->GetRange(); }
void PasPrintHighlighter::SetRange(int range) { m_syn->SetRange(range); }

void PasPrintHighlighter::SetLine(const QString& text, int lineIndex)
{
    m_text = text;
    // The byte copy lives in a member because the scanner reads from it until the next SetLine.
    m_bytes = text.toLatin1();
    m_syn->SetLine(m_bytes, lineIndex);
}

bool PasPrintHighlighter::GetEol() const { return m_syn->GetEol(); }
void PasPrintHighlighter::Next() { m_syn->Next(); }
int PasPrintHighlighter::GetTokenPos() const { return m_syn->GetTokenPos(); }

QString PasPrintHighlighter::GetToken() const
{
    // The token is cut from the original text at the scanner's position and length, so characters
    // toLatin1 cannot hold are printed as written.
    return m_text.mid(m_syn->GetTokenPos(), m_syn->GetToken().size());
}

bool PasPrintHighlighter::GetTokenAttribute(TokenStyle* style) const
{
    const TSynHighlighterAttributes* a = m_syn->GetTokenAttribute();
    if (!a)
        return false;
    style->foreground = a->Foreground;
    style->background = a->Background;
    style->style = (a->Bold ? PrintFont::Bold : 0) | (a->Italic ? PrintFont::Italic : 0)
        | (a->Underline ? PrintFont::Underline : 0);
    return true;
}

} // namespace print
