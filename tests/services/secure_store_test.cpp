/*
 * Holds two secret stores, one in memory and one that talks to the host's keyring, to the same
 * behaviour. ChannelSecureStore finds its channel through the registry set on NativeChannel; here
 * that registry leads to a fake keyring that keeps its values in a hash. A test therefore sets the
 * registry before it uses the store and clears it at the end.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "app_entry.h"
#include "services/channel_secure_store.h"
#include "services/memory_secure_store.h"
#include "services/native_channel.h"
#include "services/platform_error.h"
#include "support/one_channel_registry.h"

namespace {

// The host's keyring channel as it answers: an absent key reads as no value.
class KeyringChannel : public OrvantaNativeChannel {
public:
    QHash<QString, QString> values;
    // Looked at before the method name, so while it is set every call fails alike.
    bool broken = false;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kSecureStorage); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        if (broken) {
            return OrvantaChannelReply::failure(QStringLiteral("secure_storage_error"),
                                                QStringLiteral("Güvenli depo kullanılamadı: x"));
        }
        const QString key = arguments.value(QStringLiteral("key")).toString();
        if (method == QStringLiteral("write")) {
            values.insert(key, arguments.value(QStringLiteral("value")).toString());
            return OrvantaChannelReply::success();
        }
        if (method == QStringLiteral("read")) {
            // An absent key gets a success without a value, and a stored empty text a success with
            // one. Asking contains() keeps the two apart, as value() alone would give an empty
            // string for both.
            return values.contains(key) ? OrvantaChannelReply::success(values.value(key))
                                        : OrvantaChannelReply::success();
        }
        if (method == QStringLiteral("delete")) {
            values.remove(key);
            return OrvantaChannelReply::success();
        }
        return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotImplemented),
                                            method);
    }
};

// Both stores keep the same promises: absent reads as none, an empty secret is a secret,
// removing an absent key is fine.
template <class Store>
void checkStore(Store& store)
{
    // The store must come in without this key, so each caller passes a fresh one.
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), std::nullopt);
    store.write(QStringLiteral("smtp_password"), QStringLiteral("gizli şifre"));
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), QStringLiteral("gizli şifre"));
    store.write(QStringLiteral("smtp_password"), QString());
    // An empty optional does not equal an empty string, so a store that drops empty secrets fails
    // here.
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), QString());
    store.remove(QStringLiteral("smtp_password"));
    store.remove(QStringLiteral("smtp_password"));
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), std::nullopt);
}

}  // namespace

TEST(SecureStore, MemoryAndChannelStoresKeepTheSamePromises)
{
    MemorySecureStore memory;
    checkStore(memory);

    KeyringChannel keyring;
    OneChannelRegistry registry(&keyring);
    NativeChannel::setRegistry(&registry);
    ChannelSecureStore channel;
    checkStore(channel);
    // The registry and the channel are locals; clearing the pointer keeps later tests from
    // reaching them after they are gone.
    NativeChannel::setRegistry(nullptr);
}

TEST(SecureStore, AFailingKeyringIsAnErrorNotAnEmptySecret)
{
    KeyringChannel keyring;
    keyring.broken = true;
    OneChannelRegistry registry(&keyring);
    NativeChannel::setRegistry(&registry);
    ChannelSecureStore store;
    // The read must throw rather than give back no value, or a caller would take a broken keyring
    // for a secret that was not set.
    EXPECT_THROW(store.read(QStringLiteral("network_auth_token")), PlatformError);
    EXPECT_THROW(store.write(QStringLiteral("network_auth_token"), QStringLiteral("t")),
                 PlatformError);
    NativeChannel::setRegistry(nullptr);
}
