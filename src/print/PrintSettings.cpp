/*
 * Moves a PrintSetup to and from the settings file through TIniEditor. loadPrintSetup fills the
 * options, margins, preview size and printer font size, then each band through loadBand.
 * savePrintSetup writes them in the same order, stops at the first failed write and returns the
 * editor's last error. While loading, missing or out-of-range values fall back to defaults, so a
 * damaged file still yields a usable setup.
 */
#include "print/PrintSettings.h"

#include "kit/TIniEditor.h"

#include <algorithm>

namespace print {

namespace {

const QString kPrinter = QStringLiteral("Printer");
const QString kEditor = QStringLiteral("Editor");
// Band items are stored under the keys "0" to "100"; loading never reads past them.
constexpr int kMaxBandItems = 101;

} // namespace

void PrintSetup::resetToDefaults()
{
    // The printer font size and the preview size are left as they are.
    options = PrintOptions {};
    margins.resetToDefaults();
    header.setDefaults();
    footer.setDefaults();
}

int normalizedPrnFontSize(int size) { return size >= 6 && size <= 11 ? size : -1; }

void loadPrintSetup(const TIniEditor& ini, PrintSetup& s)
{
    PrintOptions& o = s.options;
    o.LineNumbers = ini.ReadBool(kPrinter, QStringLiteral("LineNumbers"), false);
    o.LineNumbersInMargin = ini.ReadBool(kPrinter, QStringLiteral("LineNumbersInMargin"), false);
    o.Highlight = ini.ReadBool(kPrinter, QStringLiteral("Highlight"), true);
    o.Colors = ini.ReadBool(kPrinter, QStringLiteral("Colors"), true);
    o.Wrap = ini.ReadBool(kPrinter, QStringLiteral("Wrap"), false);
    // A damaged count must not start a job of thousands of copies.
    o.Copies = std::clamp(ini.ReadInt(kPrinter, QStringLiteral("Copies"), 1), 1, 100);
    // Any stored value other than 1 loads as portrait.
    o.Orientation = ini.ReadInt(kPrinter, QStringLiteral("Orientation"), 0) == 1 ? 1 : 0;

    // Distances are stored in the stored unit, so the unit comes first.
    TPrintMargins& m = s.margins;
    m.SetUnitSystem(ini.ReadInt(kPrinter, QStringLiteral("UnitSystem"), 0));
    for (int f = 0; f < TPrintMargins::FieldCount; ++f) {
        const auto field = TPrintMargins::Field(f);
        // The default is converted into the stored unit because setValue reads its argument in
        // that unit; a missing key thus still yields the default millimetres.
        const double def = millimetresToUnit(TPrintMargins::defaultMillimetres(field), m.UnitSystem());
        m.setValue(field, ini.ReadReal(kPrinter, QString::fromLatin1(TPrintMargins::fieldName(field)), def));
    }
    m.MirrorMargins = ini.ReadBool(kPrinter, QStringLiteral("MirrorMargins"), false);
    const QSize preview(ini.ReadInt(kPrinter, QStringLiteral("PreviewWidth"), 0),
                        ini.ReadInt(kPrinter, QStringLiteral("PreviewHeight"), 0));
    // Both sides must be positive; otherwise the size stays invalid, which means the preview has
    // not been opened yet.
    s.previewSize = preview.width() > 0 && preview.height() > 0 ? preview : QSize();

    s.prnFontSize = normalizedPrnFontSize(ini.ReadInt(kEditor, QStringLiteral("PrnFontSize"), -1));
    loadBand(ini, s.header);
    loadBand(ini, s.footer);
}

Result savePrintSetup(TIniEditor& ini, const PrintSetup& s)
{
    const PrintOptions& o = s.options;
    const TPrintMargins& m = s.margins;
    bool ok = ini.WriteBool(kPrinter, QStringLiteral("LineNumbers"), o.LineNumbers)
        && ini.WriteBool(kPrinter, QStringLiteral("LineNumbersInMargin"), o.LineNumbersInMargin)
        && ini.WriteBool(kPrinter, QStringLiteral("Highlight"), o.Highlight)
        && ini.WriteBool(kPrinter, QStringLiteral("Colors"), o.Colors)
        && ini.WriteBool(kPrinter, QStringLiteral("Wrap"), o.Wrap)
        && ini.WriteInt(kPrinter, QStringLiteral("Copies"), o.Copies)
        && ini.WriteInt(kPrinter, QStringLiteral("Orientation"), o.Orientation)
        && ini.WriteInt(kPrinter, QStringLiteral("UnitSystem"), m.UnitSystem());
    for (int f = 0; ok && f < TPrintMargins::FieldCount; ++f) {
        const auto field = TPrintMargins::Field(f);
        ok = ini.WriteReal(kPrinter, QString::fromLatin1(TPrintMargins::fieldName(field)), m.value(field));
    }
    ok = ok && ini.WriteBool(kPrinter, QStringLiteral("MirrorMargins"), m.MirrorMargins);
    // An invalid or empty preview size writes nothing, so keys from an earlier save keep their
    // values.
    if (ok && s.previewSize.isValid() && !s.previewSize.isEmpty())
        ok = ini.WriteInt(kPrinter, QStringLiteral("PreviewWidth"), s.previewSize.width())
            && ini.WriteInt(kPrinter, QStringLiteral("PreviewHeight"), s.previewSize.height());
    ok = ok && ini.WriteInt(kEditor, QStringLiteral("PrnFontSize"), s.prnFontSize);
    if (!ok)
        return Result::failure(ini.LastError());
    if (Result r = saveBand(ini, s.header); !r)
        return r;
    return saveBand(ini, s.footer);
}

void loadBand(const TIniEditor& ini, THeaderFooter& band)
{
    const QString section = band.sectionName();
    const bool footer = band.kind() == THeaderFooter::FooterKind;
    band.ClearItems();
    for (int i = 0; i < kMaxBandItems; ++i) {
        const QString key = QString::number(i);
        QString stored = ini.ReadStr(section, key, QString());
        // Only footer keys 0 and 1 that are absent fall back to the built-in items. A key that is
        // present with an empty value ends the list, so a cleared footer stays cleared.
        if (footer && i <= 1 && !ini.ValueExists(section, key))
            stored = defaultFooterItem(i);
        // The first empty value ends the list, so items after a gap are never read.
        if (stored.isEmpty())
            break;
        band.AddItemFromText(stored);
    }
    const int frameDefault = footer ? ftLine : ftBox | ftShaded;
    // Bits other than the three frame types are dropped.
    band.FrameTypes = ini.ReadInt(section, QStringLiteral("FrameTypes"), frameDefault) & (ftLine | ftBox | ftShaded);
    band.LineColor = ini.ReadInt(section, QStringLiteral("LineColor"), 0);
    band.ShadedColor = ini.ReadInt(section, QStringLiteral("ShadedColor"), 12632256);
    band.MirrorPosition = ini.ReadBool(section, QStringLiteral("MirrorPosition"), false);
}

Result saveBand(TIniEditor& ini, const THeaderFooter& band)
{
    const QString section = band.sectionName();
    // The section is erased first because loadBand reads numbered keys until the first empty one.
    // Without this, items beyond the new count would survive from a longer earlier list and be
    // loaded again.
    bool ok = ini.EraseSection(section);
    for (int i = 0; ok && i < band.items().size(); ++i)
        ok = ini.WriteStr(section, QString::number(i), ItemToText(band.items().at(i)));
    ok = ok && ini.WriteInt(section, QStringLiteral("FrameTypes"), band.FrameTypes)
        && ini.WriteInt(section, QStringLiteral("LineColor"), band.LineColor)
        && ini.WriteInt(section, QStringLiteral("ShadedColor"), band.ShadedColor)
        && ini.WriteBool(section, QStringLiteral("MirrorPosition"), band.MirrorPosition);
    return ok ? Result::success() : Result::failure(ini.LastError());
}

} // namespace print
