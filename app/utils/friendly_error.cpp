#include "utils/friendly_error.h"

#include "utils/app_error.h"
#include "utils/error_kind.h"

QString friendlyError(const QString& errorText)
{
    for (const ErrorKind kind :
         {ErrorKind::exception, ErrorKind::formatException, ErrorKind::stateError}) {
        const QString prefix = errorKindName(kind) + QStringLiteral(": ");
        if (errorText.startsWith(prefix)) {
            return errorText.mid(prefix.size());
        }
    }
    return errorText;
}

QString friendlyError(const std::exception& error)
{
    if (const auto* appError = dynamic_cast<const AppError*>(&error)) {
        return friendlyError(appError->toString());
    }
    return friendlyError(QString::fromUtf8(error.what()));
}

QString friendlyError(const std::exception_ptr& error)
{
    if (!error) {
        return QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return friendlyError(e);
    } catch (...) {
        return QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
}

QString fullErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return friendlyError(error);
    }
}
