/*
 * Registers three channel methods that each open a modal Qt dialog and answer with the chosen path
 * or paths. The dialog calls return only once the user has closed the dialog, so the reply waits
 * for that.
 */
#include "file_selector_plugin.h"

#include <QFileDialog>
#include <QPointer>

namespace {

// Qt separates filters with two semicolons: "CSV (*.csv)" and "All (*)" become "CSV (*.csv);;All
// (*)". Without filters the result is empty.
QString filterOf(const QVariantMap& arguments)
{
    return arguments.value(QStringLiteral("filters")).toStringList().join(QStringLiteral(";;"));
}

// A missing key gives an empty text.
QString text(const QVariantMap& arguments, const char* key)
{
    return arguments.value(QString::fromLatin1(key)).toString();
}

}  // namespace

FileSelectorPlugin::FileSelectorPlugin(QWidget* parent)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kFileSelector))
{
    // The pointer turns null when the parent is destroyed; a later dialog then opens without a
    // parent.
    QPointer<QWidget> owner(parent);
    addMethod(QStringLiteral("openFile"), [owner](const QVariantMap& arguments) {
        const QString title = text(arguments, "title");
        const QString directory = text(arguments, "initialDirectory");
        if (arguments.value(QStringLiteral("multiple")).toBool()) {
            return OrvantaChannelReply::success(
                QFileDialog::getOpenFileNames(owner, title, directory, filterOf(arguments)));
        }
        const QString path =
            QFileDialog::getOpenFileName(owner, title, directory, filterOf(arguments));
        // One file still comes back as a list, so callers read the same shape with or without
        // "multiple".
        return OrvantaChannelReply::success(path.isEmpty() ? QStringList() : QStringList{path});
    });
    addMethod(QStringLiteral("getSavePath"), [owner](const QVariantMap& arguments) {
        QString start = text(arguments, "initialDirectory");
        const QString suggested = text(arguments, "suggestedName");
        if (!suggested.isEmpty()) {
            // "/tmp" and "a.csv" start the dialog at "/tmp/a.csv"; without a directory the name
            // stands alone.
            start = start.isEmpty() ? suggested : start + QLatin1Char('/') + suggested;
        }
        const QString path = QFileDialog::getSaveFileName(owner, text(arguments, "title"), start,
                                                          filterOf(arguments));
        return OrvantaChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    });
    addMethod(QStringLiteral("getDirectoryPath"), [owner](const QVariantMap& arguments) {
        const QString path = QFileDialog::getExistingDirectory(owner, text(arguments, "title"),
                                                               text(arguments, "initialDirectory"));
        return OrvantaChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    });
}
