#include "app_entry.h"

#include <QLabel>
#include <QMainWindow>

#include "db/database_helper.h"
#include "services/native_channel.h"
#include "utils/app_error.h"

extern "C" Q_DECL_EXPORT int orvantaMain(OrvantaHostContext* context) {
    if (!context || context->apiVersion != kOrvantaHostApiVersion || !context->window) {
        return 1;
    }
    NativeChannel::setRegistry(context->channels);
    QString status = QStringLiteral("Orvanta");
    try {
        DatabaseHelper::instance().database();
    } catch (const AppError& error) {
        status = QStringLiteral("Veritabanı açılamadı: ") + error.message();
    }
    auto* label = new QLabel(status, context->window);
    label->setObjectName(QStringLiteral("startLabel"));
    label->setAlignment(Qt::AlignCenter);
    context->window->setCentralWidget(label);
    if (context->firstFrameReady) {
        context->firstFrameReady();
    }
    return 0;
}
