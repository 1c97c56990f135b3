#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <QCoroTask>

// Microsoft Office's own conversion of Word, Excel and PowerPoint files, driven through its
// automation interface. This platform has neither PowerShell nor Office automation: the probe
// answers false at once and nothing is started, so LibreOffice does the work. Never throws.
class MsOfficeConverterService {
public:
    enum class Program { word, excel, powerPoint };

    // The Office program for the file's extension: Word for ".doc", ".docx", ".rtf" and ".odt",
    // Excel for ".xls", ".xlsx" and ".ods", PowerPoint for ".ppt", ".pptx" and ".odp"; none for
    // any other, which no converter takes.
    static std::optional<Program> programFor(const QString& path);
    // The program's automation identifier ("Word.Application", …).
    static QString programId(Program program);

    // Whether Office can convert the file.
    static QCoro::Task<bool> isAvailable(QString path);
    // The PDF's bytes, or none.
    static QCoro::Task<std::optional<QByteArray>> convertToPdf(QString path);

    // An Office installation for tests of its callers; asked only for files that have a
    // program. None restores this platform's answer.
    struct StandIn {
        std::function<bool(const QString& path)> available;
        std::function<std::optional<QByteArray>(const QString& path)> convert;
    };
    static void setStandInForTesting(std::optional<StandIn> standIn);
};
