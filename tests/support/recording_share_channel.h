#pragma once

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "app_entry.h"
#include "services/native_channel.h"

// The host's share channel as a test sees it: keeps what it was asked to share and answers
// like the host, also with its failure for a file that is not there. Installed as the only
// channel while it lives.
class RecordingShareChannel : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    RecordingShareChannel() { NativeChannel::setRegistry(this); }
    ~RecordingShareChannel() override { NativeChannel::setRegistry(nullptr); }

    QList<QVariantMap> shared;
    QStringList sharedTexts;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kShare); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        if (method == QStringLiteral("shareText")) {
            sharedTexts.append(arguments.value(QStringLiteral("text")).toString());
            return OrvantaChannelReply::success(QStringLiteral("success"));
        }
        if (method != QStringLiteral("shareFiles")) {
            return OrvantaChannelReply::failure(
                QString::fromLatin1(OrvantaChannels::kNotImplemented), method);
        }
        for (const QString& path : arguments.value(QStringLiteral("paths")).toStringList()) {
            if (!QFileInfo::exists(path)) {
                return OrvantaChannelReply::failure(QStringLiteral("file_not_found"),
                                                    QStringLiteral("Dosya yok: ") + path);
            }
        }
        shared.append(arguments);
        return OrvantaChannelReply::success(QStringLiteral("success"));
    }

    OrvantaNativeChannel* channel(const QString& channelName) const override
    {
        return channelName == name() ? const_cast<RecordingShareChannel*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }
};
