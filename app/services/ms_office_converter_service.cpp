#include "services/ms_office_converter_service.h"

#include "services/file_converter_router.h"

namespace {

// The slot is built on first use and returned by reference, so the setter and both helpers work on
// the same object.
std::optional<MsOfficeConverterService::StandIn>& msOfficeStandIn()
{
    static std::optional<MsOfficeConverterService::StandIn> standIn;
    return standIn;
}

// Only a stand-in answers on this platform, and only for a file that has an Office program;
// whatever goes wrong in it answers like a missing Office.
bool standInAvailable(const QString& path)
{
    const std::optional<MsOfficeConverterService::StandIn>& standIn = msOfficeStandIn();
    // The extension is tested first, so a callback is not asked about a ".txt" file. The callback
    // is tested as well, because calling an empty std::function throws.
    if (!MsOfficeConverterService::programFor(path) || !standIn || !standIn->available) {
        return false;
    }
    try {
        return standIn->available(path);
    } catch (...) {
        return false;
    }
}

std::optional<QByteArray> standInConvert(const QString& path)
{
    const std::optional<MsOfficeConverterService::StandIn>& standIn = msOfficeStandIn();
    if (!MsOfficeConverterService::programFor(path) || !standIn || !standIn->convert) {
        return std::nullopt;
    }
    try {
        return standIn->convert(path);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<MsOfficeConverterService::Program> MsOfficeConverterService::programFor(
    const QString& path)
{
    const QString extension = FileConverterRouter::extensionOf(path);
    static const QStringList word = {QStringLiteral(".doc"), QStringLiteral(".docx"),
                                     QStringLiteral(".rtf"), QStringLiteral(".odt")};
    static const QStringList excel = {QStringLiteral(".xls"), QStringLiteral(".xlsx"),
                                      QStringLiteral(".ods")};
    static const QStringList powerPoint = {QStringLiteral(".ppt"), QStringLiteral(".pptx"),
                                           QStringLiteral(".odp")};
    // The comparison is exact, dot and lower case included, so a match depends on extensionOf
    // returning that form.
    if (word.contains(extension)) {
        return Program::word;
    }
    if (excel.contains(extension)) {
        return Program::excel;
    }
    if (powerPoint.contains(extension)) {
        return Program::powerPoint;
    }
    return std::nullopt;
}

QString MsOfficeConverterService::programId(Program program)
{
    switch (program) {
    case Program::word:
        return QStringLiteral("Word.Application");
    case Program::excel:
        return QStringLiteral("Excel.Application");
    case Program::powerPoint:
        return QStringLiteral("PowerPoint.Application");
    }
    return {};
}

QCoro::Task<bool> MsOfficeConverterService::isAvailable(QString path)
{
    co_return standInAvailable(path);
}

QCoro::Task<std::optional<QByteArray>> MsOfficeConverterService::convertToPdf(QString path)
{
    co_return standInConvert(path);
}

void MsOfficeConverterService::setStandInForTesting(std::optional<StandIn> standIn)
{
    msOfficeStandIn() = std::move(standIn);
}
