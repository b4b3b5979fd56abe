// The dark colour scheme's carry-over of light colours, and the editor look built from it.
#include "editor/ColorScheme.h"
#include "shell/EditorLook.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {
int red(quint32 c) { return int(c & 0xFF); }
int green(quint32 c) { return int((c >> 8) & 0xFF); }
int blue(quint32 c) { return int((c >> 16) & 0xFF); }
} // namespace

TEST(ColorSchemeTest, DarkTextKeepsItsHueAndBecomesReadable)
{
    const quint32 navy = 0x800000, black = 0, pureBlue = 0xFF0000, pureRed = 0x0000FF, teal = 0x808000;
    for (quint32 c : {navy, black, pureBlue, pureRed, teal}) {
        const quint32 d = darkForeground(c);
        EXPECT_GE(luminance(d), 0.40) << std::hex << c;
        EXPECT_EQ(darkForeground(d), d) << "applied twice changes nothing: " << std::hex << c;
    }
    const quint32 n = darkForeground(navy); // light blue: blue strongest, red and green equal
    EXPECT_GT(blue(n), red(n));
    EXPECT_EQ(red(n), green(n));
    const quint32 k = darkForeground(black); // a grey, near white
    EXPECT_EQ(red(k), green(k));
    EXPECT_EQ(green(k), blue(k));
    EXPECT_GE(red(k), 200);
    const quint32 t = darkForeground(teal); // teal stays green and blue alike, red lowest
    EXPECT_EQ(green(t), blue(t));
    EXPECT_LT(red(t), green(t));
    // Colours already readable on a dark page stay.
    for (quint32 c : {0xFFFFFFu, 0x00FFFFu, 0x00FF00u, 0xC0C0C0u})
        EXPECT_EQ(darkForeground(c), c) << std::hex << c;
}

TEST(ColorSchemeTest, LightBackgroundsBecomeDarkOfTheSameHue)
{
    const quint32 white = 0xFFFFFF, yellow = 0x00FFFF, skyBlue = 0xF0CAA6, silver = 0xC0C0C0;
    for (quint32 c : {white, yellow, skyBlue, silver}) {
        const quint32 d = darkBackground(c);
        EXPECT_LE(luminance(d), 0.22) << std::hex << c;
        EXPECT_EQ(darkBackground(d), d) << std::hex << c;
    }
    const quint32 w = darkBackground(white);
    EXPECT_EQ(red(w), blue(w));
    EXPECT_LT(red(w), 40);
    const quint32 y = darkBackground(yellow); // dark olive
    EXPECT_EQ(red(y), green(y));
    EXPECT_GT(red(y), blue(y));
    // Dark backgrounds (the navy selection) stay.
    for (quint32 c : {0x800000u, 0u, 0x202020u})
        EXPECT_EQ(darkBackground(c), c) << std::hex << c;
}

TEST(ColorSchemeTest, EditorLookChangesOnlyColoursAndOnlyInTheDarkScheme)
{
    EditorOptions e;
    e.CmtColor = 0x800000;
    EXPECT_EQ(EditorLook(e), e);

    e.DarkScheme = true;
    const EditorOptions look = EditorLook(e);
    EXPECT_EQ(look.TextBack, darkBackground(e.TextBack));
    EXPECT_EQ(look.TextColor, darkForeground(e.TextColor));
    EXPECT_EQ(look.CmtColor, darkForeground(e.CmtColor));
    EXPECT_EQ(look.ErrLineColor, darkBackground(e.ErrLineColor));
    EXPECT_EQ(look.ReadOnlyColor, darkBackground(e.ReadOnlyColor));
    EXPECT_EQ(look.HighLightBack, e.HighLightBack); // navy already suits a dark page
    EXPECT_LT(luminance(look.TextBack), luminance(look.TextColor));
    // Everything that is not a colour stays.
    EditorOptions same = look;
    for (auto c : {&EditorOptions::TextColor, &EditorOptions::TextBack, &EditorOptions::HighLightCol,
                   &EditorOptions::HighLightBack, &EditorOptions::ErrorColor, &EditorOptions::ErrLineColor,
                   &EditorOptions::CmtColor, &EditorOptions::StringColor, &EditorOptions::NumberColor,
                   &EditorOptions::WrProtColor, &EditorOptions::ReadOnlyColor, &EditorOptions::RightEdgeColor})
        same.*c = e.*c;
    EXPECT_EQ(same, e);
}
