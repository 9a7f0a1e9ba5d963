/*
 * Makes the value functions that table and block reports use for their columns. Each function
 * reads one named column from a row and formats it through the shared Formats. Most of the
 * functions give an empty string for a null column rather than a formatted zero or default. The
 * returned lambdas keep the column-name pointer and a reference to the Formats, not copies of
 * them.
 */
#pragma once

#include "common/Formats.h"
#include "reports/ReportBands.h"
#include "reports/ReportFormat.h"

namespace hb::reports {

// Value functions for the columns of a row, in the reports' display formats.
struct Values
{
    // Referenced by the returned functions, so the Formats object must outlive every function made
    // here.
    const Formats& f;

    ValueFn text(const char* c) const
    {
        // Only the pointer `c` is captured, so the column name must stay valid for as long as the
        // function is used, as string literals do.
        return [c](const Ref& r) { return r.text(QLatin1String(c)); };
    }
    ValueFn whole(const char* c) const
    {
        return [c](const Ref& r) {
            // Checks for null first so an empty cell prints blank instead of "0".
            return r.isNull(QLatin1String(c)) ? QString()
                                              : QString::number(r.integer(QLatin1String(c)));
        };
    }
    ValueFn blankZero(const char* c) const
    {
        return [c](const Ref& r) { return reports::blankZero(r.integer(QLatin1String(c))); };
    }
    // A decimal number in its plain form ("12.5").
    ValueFn number(const char* c) const
    {
        // Binds `f` to the Formats object itself rather than to this Values, so a temporary Values
        // may be destroyed once the function is made.
        return [c, &f = f](const Ref& r) {
            return r.isNull(QLatin1String(c))
                       ? QString()
                       : f.number(r.number(QLatin1String(c)), QStringLiteral("0.##"));
        };
    }
    ValueFn fixed(const char* c) const
    {
        return [c, &f = f](const Ref& r) {
            return r.isNull(QLatin1String(c)) ? QString()
                                              : fixedText(r.number(QLatin1String(c)), f);
        };
    }
    ValueFn grouped(const char* c) const
    {
        return [c, &f = f](const Ref& r) {
            return r.isNull(QLatin1String(c)) ? QString()
                                              : groupedText(r.number(QLatin1String(c)), f);
        };
    }
    ValueFn money(const char* c) const
    {
        return [c, &f = f](const Ref& r) {
            return r.isNull(QLatin1String(c)) ? QString() : moneyText(r.money(QLatin1String(c)), f);
        };
    }
    // A money amount kept as a decimal number.
    ValueFn moneyNumber(const char* c) const
    {
        return [c, &f = f](const Ref& r) {
            // The stored decimal is converted with Money::fromDouble so it prints in the same
            // money format as money columns.
            return r.isNull(QLatin1String(c))
                       ? QString()
                       : moneyText(Money::fromDouble(r.number(QLatin1String(c))), f);
        };
    }
    ValueFn date(const char* c) const
    {
        return [c, &f = f](const Ref& r) { return dateText(r.date(QLatin1String(c)), f); };
    }
    ValueFn time12(const char* c) const
    {
        return [c, &f = f](const Ref& r) { return time12Text(r.time(QLatin1String(c)), f); };
    }
    ValueFn hhmm(const char* c) const
    {
        return [c](const Ref& r) { return hhmmText(r.integer(QLatin1String(c))); };
    }
    ValueFn yesNo(const char* c) const
    {
        // Always prints "Yes" or "No" and never a blank.
        return [c](const Ref& r) {
            return r.boolean(QLatin1String(c)) ? QStringLiteral("Yes") : QStringLiteral("No");
        };
    }
};

} // namespace hb::reports
