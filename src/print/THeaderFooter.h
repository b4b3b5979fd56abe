#pragma once
// Header and footer bands: items on rows with their own fonts, the stored item form
// ("text/charset/colour/height/name/pitch/resolution/size/style/row/alignment") and macros.
#include <QList>
#include <QString>

namespace print {

// A font as the bands store it; colours are 0x00BBGGRR values.
struct PrintFont {
    enum Style { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    QString name = QStringLiteral("Arial");
    int color = 0;
    int height = -42; // negative: character height in dots at `resolution`
    int pitch = 0;
    int resolution = 300;
    int size = 10; // points; decides the size
    int style = 0;

    void setSize(int points); // keeps height in step with the size
    bool operator==(const PrintFont&) const = default;
};

enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

struct THeaderFooterItem {
    QString text;
    PrintFont font;
    int row = 1;
    int alignment = AlignLeft;
    int index = 0;
};

QString ItemToText(const THeaderFooterItem& item);
void ItemFromText(THeaderFooterItem& item, const QString& text);

// "\" is written "\\" and "/" is written "\." so fields can be split at "/".
QString encodeField(const QString& s);
QString decodeField(const QString& s);

enum FrameType { ftLine = 1, ftBox = 2, ftShaded = 4 };

class THeaderFooter {
public:
    enum Kind { HeaderKind, FooterKind };
    explicit THeaderFooter(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString sectionName() const;

    int FrameTypes = ftLine;
    int LineColor = 0;
    int ShadedColor = 12632256;
    PrintFont DefaultFont;
    bool MirrorPosition = false;

    const QList<THeaderFooterItem>& items() const { return m_items; }
    QList<THeaderFooterItem>& items() { return m_items; }
    int AddItem(const QString& text, const PrintFont* font, int row, int alignment);
    int AddItemFromText(const QString& stored);
    void ClearItems() { m_items.clear(); }

    // Rows renumbered 1, 2, 3 … in list order; returns the row count.
    int renumberRows();
    // Items sorted by row (stable) and renumbered, as before measuring; returns the row count.
    int sortAndRenumberRows();

    // The alignment an item is drawn with on `page` (left and right swap on even pages when
    // MirrorPosition is on).
    int alignmentOnPage(const THeaderFooterItem& item, int page) const;

    void setDefaults(); // the "default values" of the page setup

private:
    Kind m_kind;
    QList<THeaderFooterItem> m_items;
};

// Footer items that a settings file without them yields.
QString defaultFooterItem(int key);

struct MacroValues {
    int pageCount = 0;
    QString title, project, filePath, compRev, date, time;
};

QString expandMacros(const QString& text, int page, const MacroValues& values);

} // namespace print
