#pragma once
// The print settings kept in QUARN.ini: [Printer] options, margins and the preview window's
// size, the printer font size
// under [Editor] and the bands in [PrintHeader] / [PrintFooter].
#include "kit/Result.h"
#include "print/THeaderFooter.h"
#include "print/TPrintMargins.h"

#include <QSize>

class TIniEditor;

namespace print {

struct PrintOptions {
    int Copies = 1;
    int Orientation = 0; // 0 portrait, 1 landscape
    bool Wrap = false;
    bool Highlight = true;
    bool Colors = true;
    bool LineNumbers = false;
    bool LineNumbersInMargin = false;
    bool operator==(const PrintOptions&) const = default;
};

struct PrintSetup {
    PrintOptions options;
    TPrintMargins margins;
    THeaderFooter header {THeaderFooter::HeaderKind};
    THeaderFooter footer {THeaderFooter::FooterKind};
    int prnFontSize = -1; // 6..11, or -1: the editor's font size
    QSize previewSize;    // the size the user left the preview at; invalid: not yet opened

    // "default values": everything but the printer font size and the preview's size.
    void resetToDefaults();
};

// 6..11 stays, anything else means "the editor's size" (-1).
int normalizedPrnFontSize(int size);

void loadPrintSetup(const TIniEditor& ini, PrintSetup& setup);
Result savePrintSetup(TIniEditor& ini, const PrintSetup& setup);

void loadBand(const TIniEditor& ini, THeaderFooter& band);
Result saveBand(TIniEditor& ini, const THeaderFooter& band);

} // namespace print
