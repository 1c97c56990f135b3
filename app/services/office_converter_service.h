#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

#include <QCoroTask>

// Word, Excel and PowerPoint files (and their OpenDocument and RTF relatives) turned into PDF
// by LibreOffice's soffice in headless mode. Each conversion works in a private folder of its
// own, "orvanta_office_convert_…", with a throw-away LibreOffice profile inside it, so a
// LibreOffice the user has open neither takes the job nor is touched; the folder goes in every
// outcome. Never throws: anything that goes wrong gives none.
class OfficeConverterService {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{90'000};
    static inline const QString kFolderPrefix = QStringLiteral("orvanta_office_convert_");

    // Where soffice is looked for, in this order.
    static QStringList defaultLocations();
    // The remembered soffice while its file is still there, else the first location that holds
    // one, remembered for the rest of the run; none when LibreOffice is not installed.
    static std::optional<QString> findSoffice();
    // The PDF's bytes, or none: for a file without an office program, without LibreOffice,
    // when soffice fails, writes nothing or runs past the limit (then its whole process group
    // is killed, as soffice starts children).
    static QCoro::Task<std::optional<QByteArray>> convertToPdf(QString path);

    // Other places to look for soffice (none restores the usual ones); forgets the remembered
    // path either way.
    static void setLocationsForTesting(std::optional<QStringList> locations);
    static void setTimeLimitForTesting(std::optional<std::chrono::milliseconds> limit);
};
