/*
 * Converts between QDateTime and the stored day count, formats accounts and access times for
 * display, and applies the administration's display, update and clear rules to an AccessTimes
 * record.
 */
#include "projects/ProjectTime.h"

#include <QLocale>
#include <cmath>

namespace projects {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDays(const QDateTime& t)
{
    // Example: 31 December 1899 at 06:00 gives 1 + 21600000 / 86400000 = 1.25.
    const double whole = double(kEpoch.daysTo(t.date()));
    return whole + t.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime fromDays(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3e6) // beyond the year 9999: treat as unset
        days = 0;
    // floor keeps negative values on the right day: -0.25 becomes 29 December 1899 at 18:00.
    const double whole = std::floor(days);
    const double frac = days - whole;
    // Rounding can reach a full day, and the clamp keeps the time at 23:59:59.999 rather than
    // producing an invalid time.
    const int ms = qBound(0, int(std::llround(frac * kMsPerDay)), int(kMsPerDay) - 1);
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(ms));
}

double nowDays() { return toDays(QDateTime::currentDateTime()); }

QString formatAccount(double days)
{
    if (!std::isfinite(days))
        days = 0;
    // Example: 0.5 days gives "12.00h", with the decimal separator of the user's locale.
    return QLocale().toString(days * 24.0, 'f', 2) + QLatin1Char('h');
}

QString formatAccess(double days)
{
    const QDateTime t = fromDays(days);
    const QLocale loc;
    return loc.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + loc.toString(t.time(), QLocale::LongFormat);
}

void AccessTimes::normalizeForDisplay(double now)
{
    // The negated comparison also treats NaN as unset.
    if (!(firstAccess > 0))
        firstAccess = now;
    if (firstAccess > lastAccess)
        lastAccess = firstAccess;
}

void AccessTimes::updateAccount()
{
    totAccount += curAccount;
    curAccount = 0;
}

void AccessTimes::clearAccount(double now)
{
    firstAccess = now;
    lastAccess = now;
    curAccount = 0;
    totAccount = 0;
}

} // namespace projects
