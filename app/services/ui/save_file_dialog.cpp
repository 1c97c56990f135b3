/*
 * Gets a save path from a replaceable source and tidies the answer. ask goes through a seam that
 * starts out with systemDialog and that replace can point elsewhere; systemDialog prefers the
 * host's file selector channel and falls back to Qt's dialog where that channel does not exist.
 * The extension is completed in ask, after the seam, so the same rule holds for each source. Only
 * a path is chosen here; no file is written.
 */
#include "services/ui/save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app_entry.h"
#include "services/native_channel.h"
#include "utils/app_paths.h"
#include "widgets/picker_seam.h"

namespace {

QString filterOf(const QString& name)
{
    // suffix() takes what follows the last dot: "rapor.v2.xlsx" gives "XLSX (*.xlsx)".
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty()) {
        return {};
    }
    return QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix.toLower());
}

std::optional<QString> systemDialog(QWidget* parent, const SaveFileDialog::Request& request)
{
    const QString folder = AppPaths::documentsDir();
    const NativeChannel channel(QString::fromLatin1(OrvantaChannels::kFileSelector));
    QString path;
    if (channel.exists()) {
        const OrvantaChannelReply reply = channel.tryCall(
            QStringLiteral("getSavePath"),
            {{QStringLiteral("title"), request.title},
             {QStringLiteral("initialDirectory"), folder},
             {QStringLiteral("suggestedName"), request.suggestedName},
             {QStringLiteral("filters"), QStringList{filterOf(request.suggestedName)}}});
        // A failed call counts as a cancel; Qt's dialog is not shown as a second try.
        path = reply.ok ? reply.value.toString() : QString();
    } else {
        path = QFileDialog::getSaveFileName(parent, request.title,
                                            folder + QLatin1Char('/') + request.suggestedName,
                                            filterOf(request.suggestedName));
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

PickerSeam<QString, const SaveFileDialog::Request&>& seam()
{
    static PickerSeam<QString, const SaveFileDialog::Request&> dialog(systemDialog);
    return dialog;
}

}  // namespace

std::optional<QString> SaveFileDialog::ask(QWidget* parent, const Request& request)
{
    std::optional<QString> path = seam().pick(parent, request);
    // systemDialog turns an empty path into nullopt itself, but a replacement may still answer
    // with an empty string.
    if (!path || path->isEmpty()) {
        return std::nullopt;
    }
    // Offered "rapor.pdf", the answer "liste" becomes "liste.pdf", while "liste.txt" keeps the
    // extension the user typed.
    const QString suffix = QFileInfo(request.suggestedName).suffix();
    if (!suffix.isEmpty() && QFileInfo(*path).suffix().isEmpty()) {
        *path += QLatin1Char('.') + suffix;
    }
    return path;
}

void SaveFileDialog::replace(Answer answer)
{
    seam().replace(std::move(answer));
}
