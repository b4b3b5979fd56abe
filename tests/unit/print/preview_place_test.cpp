/*
 * Tests previewWindowSize. Without a valid remembered size it takes 90% of the available area. A
 * remembered size is kept but clamped to the screen, and a height that is too short is raised, as
 * 238 is raised to 360 on a screen 1000 high.
 */
#include "print/PreviewPlace.h"

#include <gtest/gtest.h>

using namespace print;

TEST(PreviewPlace, OpensOnMostOfTheScreenOrAtTheUsersSizeKeptOnIt)
{
    struct Case {
        const char* what;
        QSize remembered, available, expected;
    };
    const Case cases[] = {
        {"first opening", QSize(), QSize(1600, 1000), QSize(1440, 900)},
        {"damaged width", QSize(-5, 700), QSize(1600, 1000), QSize(1440, 900)},
        {"user's size", QSize(1000, 700), QSize(1600, 1000), QSize(1000, 700)},
        {"larger than this screen", QSize(2500, 1400), QSize(1280, 800), QSize(1280, 800)},
        {"a thin strip", QSize(1115, 238), QSize(1600, 1000), QSize(1115, 360)},
        {"tiny screen", QSize(), QSize(400, 300), QSize(400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(previewWindowSize(c.remembered, c.available), c.expected);
    }
}
