/*
 * Gathers stored texts, logo path and current time in one value.
 */
#include "engine/report_letterhead.h"

#include "utils/clock.h"

ReportLetterhead ReportLetterhead::current()
{
    return {CompanyInfo::loadTexts(), CompanyInfo::logoFile(), Clock::now()};
}
