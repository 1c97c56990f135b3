#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include "app_entry.h"

// The host's printing channel as a test sees it: no printer list, so a direct print asks the
// platform's picker, which answers "Ofis"; every job of the print dialog and every direct print
// is kept with its arguments.
class RecordingPrintChannel : public OrvantaNativeChannel {
public:
    QList<QVariantMap> dialogJobs;
    QList<QVariantMap> directJobs;

    // The PDF bytes of the jobs, in order.
    QList<QByteArray> dialogPrints() const { return bytesOf(dialogJobs); }
    QList<QByteArray> directPrints() const { return bytesOf(directJobs); }

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kPrinting); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        if (method == QStringLiteral("listPrinters")) {
            return OrvantaChannelReply::success(QVariantList());
        }
        if (method == QStringLiteral("pickPrinter")) {
            return OrvantaChannelReply::success(QVariantMap{{QStringLiteral("name"), "Ofis"}});
        }
        if (method == QStringLiteral("printPdf")) {
            directJobs.append(arguments);
            return OrvantaChannelReply::success(true);
        }
        if (method == QStringLiteral("layoutPdf")) {
            dialogJobs.append(arguments);
            return OrvantaChannelReply::success(true);
        }
        return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotImplemented),
                                            method);
    }

private:
    static QList<QByteArray> bytesOf(const QList<QVariantMap>& jobs)
    {
        QList<QByteArray> bytes;
        for (const QVariantMap& job : jobs) {
            bytes.append(job.value(QStringLiteral("bytes")).toByteArray());
        }
        return bytes;
    }
};
