/*
 * Declares the base that answers method calls from a table and sends events to one listener.
 * Subclasses add their handlers, normally while being constructed, and invoke then looks them up
 * by name.
 */
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include "app_entry.h"

// Base of the host's plug-ins: a named channel with a table of methods and one listener.
class NativePlugin : public OrvantaNativeChannel {
public:
    explicit NativePlugin(QString name);

    QString name() const override { return m_name; }
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override;
    void setListener(OrvantaChannelListener listener) override;

    QStringList methods() const { return m_order; }

protected:
    using Handler = std::function<OrvantaChannelReply(const QVariantMap&)>;

    void addMethod(const QString& method, Handler handler);
    void emitEvent(const QString& event, const QVariantMap& arguments = {}) const;

    static OrvantaChannelReply notAvailable(const QString& message);
    static OrvantaChannelReply badArgument(const QString& message);

private:
    QString m_name;
    // Looked up by invoke; QHash keeps no order of its own, which is why the names are also listed
    // in m_order.
    QHash<QString, Handler> m_methods;
    QStringList m_order;
    // Empty until setListener is called; a later call replaces it.
    OrvantaChannelListener m_listener;
};
