#pragma once
// Project bookkeeping times: date-times are stored as days since 30 December 1899 (the fraction
// is the time of day), durations as days; accounts are shown in hours.
#include <QDateTime>
#include <QString>

namespace projects {

double toDays(const QDateTime& t);
QDateTime fromDays(double days);
double nowDays();

// Days times 24 with two decimals and "h": twelve and a half hours read "12.50h".
QString formatAccount(double days);
// The user's short date and long time format.
QString formatAccess(double days);

struct AccessTimes {
    double firstAccess = 0;
    double lastAccess = 0;
    double curAccount = 0;
    double totAccount = 0;

    // What the administration shows: a first access of 0 or less is "now"; a last access before the
    // first one is shown equal to it.
    void normalizeForDisplay(double now);
    // "update": the current account goes into the total.
    void updateAccount();
    // "Clear": both dates become now and both accounts 0.
    void clearAccount(double now);
};

} // namespace projects
