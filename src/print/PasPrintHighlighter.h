#pragma once
// The Pascal highlighter seen through the print engine's highlighter interface. The scanner
// works on bytes; lines are handed over as Latin-1 so byte offsets are character columns.
#include "print/TPrintHighlighter.h"

#include <QByteArray>

class TSynPasSyn;

namespace print {

class PasPrintHighlighter : public TPrintHighlighter {
public:
    explicit PasPrintHighlighter(TSynPasSyn* scanner) : m_syn(scanner) {}

    void ResetRange() override;
    int GetRange() const override;
    void SetRange(int range) override;
    void SetLine(const QString& text, int lineIndex) override;
    bool GetEol() const override;
    void Next() override;
    QString GetToken() const override;
    int GetTokenPos() const override;
    bool GetTokenAttribute(TokenStyle* style) const override;

private:
    TSynPasSyn* m_syn;
    QString m_text;
    QByteArray m_bytes; // the scanner keeps a view into it
};

} // namespace print
